/*
 * Keeps item pointers in a doubly linked list, appending at the tail and searching from the head.
 * Both Remove forms find a node and hand it to Unlink, which repairs the links and the count.
 * Items may be null or repeated; a search by item stops at the first match.
 */
#include "foundation/listitem.h"

#include <new>
#include <utility>

List::~List()
{
    Destroy();
}

bool List::Add(void* item)
{
    // A failed allocation returns false with the list unchanged, and the item stays with the
    // caller.
    ListItem* node = new (std::nothrow) ListItem;
    if (!node)
        return false;
    node->item = item;
    node->prev = tail;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
    ++count;
    return true;
}

ListItem* List::FindNode(void* item) const
{
    for (ListItem* node = head; node; node = node->next)
        if (node->item == item)
            return node;
    return nullptr;
}

// The node must belong to this list: a missing neighbour is taken to mean that it is the head or
// the tail.
void List::Unlink(ListItem* node)
{
    if (node->prev)
        node->prev->next = node->next;
    else
        head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        tail = node->prev;
    delete node;
    --count;
}

bool List::Remove(void* item)
{
    ListItem* node = FindNode(item);
    if (!node)
        return false;
    Unlink(node);
    return true;
}

// A literal 0 selects this overload and removes the first node, not a null item.
bool List::Remove(int index)
{
    ListItem* node = GetListitem(index);
    if (!node)
        return false;
    Unlink(node);
    return true;
}

void List::Destroy()
{
    while (head) {
        // Read before the delete, since the node's link is gone afterwards.
        ListItem* next = head->next;
        delete head;
        head = next;
    }
    tail = nullptr;
    count = 0;
}

ListItem* List::GetListitem(int index) const
{
    if (index < 0 || index >= count)
        return nullptr;
    ListItem* node = head;
    while (index-- > 0)
        node = node->next;
    return node;
}

void* List::GetItem(int index) const
{
    ListItem* node = GetListitem(index);
    // A null result means either an index out of range or a stored null item.
    return node ? node->item : nullptr;
}

int List::GetItemIndex(void* item) const
{
    int index = 0;
    for (ListItem* node = head; node; node = node->next, ++index)
        if (node->item == item)
            return index;
    return -1;
}

bool List::InList(void* item) const
{
    return FindNode(item) != nullptr;
}

bool List::MoveItemUp(void* item)
{
    ListItem* node = FindNode(item);
    if (!node || !node->prev)
        return false;
    // The items change places, not the nodes: a cursor held on this node now sees the neighbour's
    // item. Moving C up in A, B, C gives A, C, B.
    std::swap(node->item, node->prev->item);
    return true;
}

bool List::MoveItemDown(void* item)
{
    ListItem* node = FindNode(item);
    if (!node || !node->next)
        return false;
    std::swap(node->item, node->next->item);
    return true;
}
