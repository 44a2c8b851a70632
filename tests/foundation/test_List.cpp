/*
 * Checks a doubly linked list of untyped pointers, from empty through adding, removing, reordering
 * and destroying. After most changes the whole chain is walked in both directions, so a link left
 * wrong in one direction is caught even when the items look right. The list owns its nodes but not
 * the items, which here are mostly addresses of fixture members.
 */
#include "foundation/listitem.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Walks the links both ways and checks every invariant the callers rely
// on; returns the items from head to tail.
std::vector<void*> CheckedItems(const List& list)
{
    std::vector<void*> forward;
    const ListItem* last = nullptr;
    for (const ListItem* node = list.head; node; node = node->next) {
        // On the first node last is still null, so this also checks that the head has no
        // predecessor.
        EXPECT_EQ(node->prev, last);
        forward.push_back(node->item);
        last = node;
    }
    // For an empty list the loop never runs, and the tail must then be null as well.
    EXPECT_EQ(list.tail, last);
    EXPECT_EQ(static_cast<int>(forward.size()), list.count);
    EXPECT_EQ(list.head == nullptr, list.count == 0);
    std::vector<void*> backward;
    for (const ListItem* node = list.tail; node; node = node->prev)
        backward.insert(backward.begin(), node->item);
    EXPECT_EQ(backward, forward);
    return forward;
}

class ListTest : public ::testing::Test {
protected:
    int a = 1, b = 2, c = 3;
    List list;
};

TEST_F(ListTest, EmptyListAnswersNone)
{
    EXPECT_EQ(list.GetListitem(0), nullptr);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list.GetItemIndex(&a), -1);
    EXPECT_FALSE(list.InList(&a));
    EXPECT_FALSE(list.Remove(&a));
    // A literal 0 is an exact match for int, so this removes by index and is not a null item.
    EXPECT_FALSE(list.Remove(0));
    EXPECT_FALSE(list.MoveItemUp(&a));
    EXPECT_EQ(list.Count(), 0);
    CheckedItems(list);
}

TEST_F(ListTest, OutOfRangeIndexesChangeNothing)
{
    list.Add(&a);
    list.Add(&b);
    // With two items the valid indexes are 0 and 1, so 2 tests the first one past the end.
    for (int index : {-1, 2, 1000}) {
        EXPECT_EQ(list.GetItem(index), nullptr) << index;
        EXPECT_EQ(list.GetListitem(index), nullptr) << index;
        EXPECT_FALSE(list.Remove(index)) << index;
    }
    EXPECT_EQ(CheckedItems(list), (std::vector<void*>{&a, &b}));
}

TEST_F(ListTest, AddAppendsAndIndexesFromHead)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    EXPECT_EQ(CheckedItems(list), (std::vector<void*>{&a, &b, &c}));
    EXPECT_EQ(list.GetItem(2), &c);
    EXPECT_EQ(list.GetListitem(1)->item, &b);
    EXPECT_EQ(list.GetItemIndex(&c), 2);
    EXPECT_TRUE(list.InList(&b));
}

TEST_F(ListTest, RemovingTheOnlyNodeEmptiesTheList)
{
    list.Add(&a);
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    CheckedItems(list);
}

TEST_F(ListTest, RemovingHeadMiddleOrTailRelinks)
{
    // Each round removes one position from a fresh pair of lists. Index 1, for example, must leave
    // a and c linked to each other.
    void* all[] = {&a, &b, &c};
    for (int index = 0; index < 3; ++index) {
        std::vector<void*> expected(std::begin(all), std::end(all));
        expected.erase(expected.begin() + index);
        // Both forms remove the same node: by index and by item.
        List byIndex, byItem;
        for (void* item : all) {
            byIndex.Add(item);
            byItem.Add(item);
        }
        EXPECT_TRUE(byIndex.Remove(index));
        EXPECT_TRUE(byItem.Remove(all[index]));
        EXPECT_EQ(CheckedItems(byIndex), expected) << index;
        EXPECT_EQ(CheckedItems(byItem), expected) << index;
    }
}

TEST_F(ListTest, SamePointerTwiceGivesTwoNodesAndFirstIsFound)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    EXPECT_EQ(list.GetItemIndex(&a), 0);
    // Removal by item takes out only the first match, so b moves to the head and the second a is
    // now at index 1.
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_EQ(CheckedItems(list), (std::vector<void*>{&b, &a}));
    EXPECT_EQ(list.GetItemIndex(&a), 1);
}

TEST_F(ListTest, MovesExchangeItemsWhileNodesStay)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    // The cursor points at the node in position 1, not at its item, to show what a held node sees
    // after a move.
    ListItem* cursor = list.GetListitem(1);

    // The first item cannot go up, the last cannot go down, and an absent one cannot move; all
    // three return false and leave the order alone.
    EXPECT_FALSE(list.MoveItemUp(&a));
    EXPECT_FALSE(list.MoveItemDown(&c));
    int absent = 0;
    EXPECT_FALSE(list.MoveItemUp(&absent));
    EXPECT_EQ(CheckedItems(list), (std::vector<void*>{&a, &b, &c}));

    EXPECT_TRUE(list.MoveItemUp(&b));
    EXPECT_EQ(CheckedItems(list), (std::vector<void*>{&b, &a, &c}));
    // The node is still second, but it now carries a, because the two nodes swapped items. Code
    // holding a node across a move must expect its item to change.
    EXPECT_EQ(cursor, list.GetListitem(1));
    EXPECT_EQ(cursor->item, &a);

    EXPECT_TRUE(list.MoveItemDown(&a));
    EXPECT_EQ(CheckedItems(list), (std::vector<void*>{&b, &c, &a}));
}

TEST_F(ListTest, DestroyFreesNodesButNotItems)
{
    // The string is on the heap so that reading it after Destroy shows it was not deleted; the
    // test must delete it itself. The null item shows that such nodes are freed too.
    std::string* text = new std::string("kept");
    list.Add(text);
    list.Add(nullptr);
    list.Destroy();
    CheckedItems(list);
    EXPECT_EQ(*text, "kept");
    delete text;
    // The list is usable again after Destroy.
    list.Add(&a);
    EXPECT_EQ(CheckedItems(list), (std::vector<void*>{&a}));
}

}  // namespace
