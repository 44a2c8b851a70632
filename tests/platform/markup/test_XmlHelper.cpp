/*
 * Drives the SaveXML and LoadXML functions through real CMarkupSTL documents, checking both the
 * exact text written and the values read back. Writing tests add elements inside a root "R" and
 * compare the whole document; reading tests enter "R" in a parsed text and load values by name. A
 * load searches forward from the document's current position, so values have to be asked for in
 * document order, and a miss leaves that position alone. A missing single value clears its target,
 * while a missing list leaves the target list as it was.
 */
#include "foundation/xmlhelper.h"

#include "foundation/fileutil.h"
#include "foundation/listitem.h"
#include "foundation/numberedelements.h"
#include "platform/markup/markupstl.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Parses the text and enters its root "R", ready for reading its values.
void Enter(CMarkupSTL& doc, const std::string& text)
{
    // A failed ASSERT returns from this helper alone; the calling test still runs on with whatever
    // state the document is in.
    ASSERT_TRUE(doc.SetDoc(text)) << text;
    ASSERT_TRUE(doc.FindElem("R"));
    ASSERT_TRUE(doc.IntoElem());
}

// The document that `write` produces inside a root "R".
template <typename Write>
std::string Written(Write write)
{
    CMarkupSTL doc;
    // The root has to be added and entered first: the document level takes a single element, so
    // several values can only be written as children of "R".
    doc.AddElem("R");
    doc.IntoElem();
    write(&doc);
    return doc.GetDoc();
}

std::vector<std::string> Strings(const List& list)
{
    // The strings are copied, so the result stays valid after the list is freed. The cast relies
    // on the items being std::string objects, as StringList::Add makes them.
    std::vector<std::string> strings;
    for (const ListItem* node = list.head; node; node = node->next)
        strings.push_back(*static_cast<const std::string*>(node->item));
    return strings;
}

// A string list owned by the test, freed the way every owner frees one.
struct StringList {
    List list;
    // The list holds plain pointers, so the strings that Add allocates are freed here, also when
    // an ASSERT leaves the test early. Lists filled by LoadXMLStringList are released the same
    // way.
    ~StringList() { DelStrList(list); }
    void Add(const std::string& text) { list.Add(new std::string(text)); }
};

}  // namespace

TEST(XmlHelper, ValuesAreWrittenOneElementPerLine)
{
    StringList emulators;
    emulators.Add("mame");
    emulators.Add("");
    // "After" is written last to show that saving a list steps back out of its element: it has to
    // land beside "Emulators", not inside it. The list holds an empty string to show that the item
    // keeps its number and is written as an empty element.
    const std::string doc = Written([&](CMarkupSTL* d) {
        SaveXMLString(d, "Title", "");
        SaveXMLString(d, "Text", "a<b&c>d");
        SaveXMLVar(d, "Int", -42);
        SaveXMLLongVar(d, "Long", 2147483647L);
        SaveXMLChar(d, "Char", 255);
        SaveXMLBool(d, "Yes", true);
        SaveXMLBool(d, "No", false);
        SaveXMLStringList(d, "Emulators", &emulators.list);
        SaveXMLString(d, "After", "x");
    });
    EXPECT_EQ(doc,
              "<R>\r\n"
              "<Title/>\r\n"
              "<Text>a&lt;b&amp;c&gt;d</Text>\r\n"
              "<Int>-42</Int>\r\n"
              "<Long>2147483647</Long>\r\n"
              "<Char>255</Char>\r\n"
              "<Yes>True</Yes>\r\n"
              "<No>False</No>\r\n"
              "<Emulators>\r\n"
              "<ListCount>2</ListCount>\r\n"
              "<Emulators0>mame</Emulators0>\r\n"
              "<Emulators1/>\r\n"
              "</Emulators>\r\n"
              "<After>x</After>\r\n"
              "</R>\r\n");
}

TEST(XmlHelper, WrittenValuesReadBack)
{
    StringList names;
    names.Add("a<b&c>d");
    names.Add("");
    names.Add("caf\xe9");
    CMarkupSTL doc;
    doc.AddElem("R");
    doc.IntoElem();
    SaveXMLString(&doc, "Title", "");
    SaveXMLString(&doc, "Text", "a<b&c>d");
    SaveXMLVar(&doc, "Int", INT_MIN);
    SaveXMLLongVar(&doc, "Long", -7L);
    SaveXMLChar(&doc, "Char", 200);
    SaveXMLBool(&doc, "Yes", true);
    SaveXMLStringList(&doc, "Names", &names.list);

    CMarkupSTL read;
    Enter(read, doc.GetDoc());
    // The targets start with values other than the expected ones, so a load that returns true
    // without storing anything is noticed. "old" in particular has to be replaced by the empty
    // title.
    std::string title = "old", text;
    int number = 1;
    long longNumber = 1;
    unsigned char small = 1;
    bool yes = false;
    StringList loaded;
    // The loads follow the order of the saves, because a search does not go back to elements
    // already passed.
    EXPECT_TRUE(LoadXMLString(&read, "Title", &title));
    EXPECT_EQ(title, "");
    EXPECT_TRUE(LoadXMLString(&read, "Text", &text));
    EXPECT_EQ(text, "a<b&c>d");
    EXPECT_TRUE(LoadXMLVar(&read, "Int", &number));
    EXPECT_EQ(number, INT_MIN);
    EXPECT_TRUE(LoadXMLLongVar(&read, "Long", &longNumber));
    EXPECT_EQ(longNumber, -7L);
    EXPECT_TRUE(LoadXMLChar(&read, "Char", &small));
    EXPECT_EQ(small, 200);
    EXPECT_TRUE(LoadXMLBool(&read, "Yes", &yes));
    EXPECT_TRUE(yes);
    EXPECT_TRUE(LoadXMLStringList(&read, "Names", &loaded.list));
    EXPECT_EQ(Strings(loaded.list), Strings(names.list));
}

TEST(XmlHelper, NumbersReadAsA32BitAtoi)
{
    struct Case {
        const char* text;
        int value;
    };
    // Reading skips leading blanks, takes one sign and stops at the first character that is no
    // digit: "12abc" gives 12, "0x1F" stops at the x and gives 0, and "- 3" gives 0 because a
    // blank follows the sign. Values out of range stop at the nearest end, so 2147483648 reads as
    // INT_MAX.
    const std::vector<Case> cases = {
        {"12abc", 12},       {"abc", 0},          {"", 0},
        {"  \t-7", -7},      {"+3", 3},           {"- 3", 0},
        {"0x1F", 0},         {"2147483647", INT_MAX}, {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN},
        {"99999999999999999999", INT_MAX},
    };
    for (const Case& c : cases) {
        CMarkupSTL doc;
        Enter(doc, std::string("<R><I>") + c.text + "</I><L>" + c.text + "</L></R>");
        int number = -1;
        long longNumber = -1;
        EXPECT_TRUE(LoadXMLVar(&doc, "I", &number)) << c.text;
        EXPECT_EQ(number, c.value) << c.text;
        // The long is held to the same 32-bit limits even where long has 64 bits, so both loads
        // share one expected value.
        EXPECT_TRUE(LoadXMLLongVar(&doc, "L", &longNumber)) << c.text;
        EXPECT_EQ(longNumber, c.value) << c.text;
    }
}

TEST(XmlHelper, SmallNumbersKeepTheLowEightBits)
{
    // The number is read first and then cut to its low byte: 300 is 256 + 44 and gives 44, 256
    // gives 0, and -1 has all low bits set and gives 255.
    const std::vector<std::pair<const char*, unsigned char>> cases = {
        {"0", 0}, {"255", 255}, {"256", 0}, {"300", 44}, {"-1", 255}, {"7x", 7},
    };
    for (const auto& [text, value] : cases) {
        CMarkupSTL doc;
        Enter(doc, std::string("<R><C>") + text + "</C></R>");
        unsigned char small = 99;
        EXPECT_TRUE(LoadXMLChar(&doc, "C", &small)) << text;
        EXPECT_EQ(small, value) << text;
    }
}

TEST(XmlHelper, OnlyTheExactTextTrueIsTrue)
{
    const std::vector<std::pair<const char*, bool>> cases = {
        {"True", true}, {"true", false}, {"TRUE", false}, {"1", false},
        {" True", false}, {"True ", false}, {"False", false}, {"", false},
    };
    for (const auto& [text, value] : cases) {
        CMarkupSTL doc;
        Enter(doc, std::string("<R><B>") + text + "</B></R>");
        // The flag starts as the opposite of the expected value, so each case proves a store. The
        // load returns true even for "False" or an empty element: the result tells that the
        // element was found, not what it holds.
        bool flag = !value;
        EXPECT_TRUE(LoadXMLBool(&doc, "B", &flag)) << text;
        EXPECT_EQ(flag, value) << text;
    }
}

TEST(XmlHelper, MissingElementsClearTheirTargets)
{
    // Forward only: after B, the A before it is out of reach.
    CMarkupSTL doc;
    Enter(doc, "<R><A>1</A><B>True</B><C>c</C></R>");
    bool b = false;
    ASSERT_TRUE(LoadXMLBool(&doc, "B", &b));
    EXPECT_TRUE(b);

    // Nonzero starting values make the clearing visible. A caller that wants to keep a default
    // when an element is missing has to set it after the failed load.
    std::string text = "kept?";
    int number = 5;
    long longNumber = 5;
    unsigned char small = 5;
    bool flag = true;
    EXPECT_FALSE(LoadXMLString(&doc, "A", &text));
    EXPECT_FALSE(LoadXMLVar(&doc, "A", &number));
    EXPECT_FALSE(LoadXMLLongVar(&doc, "A", &longNumber));
    EXPECT_FALSE(LoadXMLChar(&doc, "A", &small));
    EXPECT_FALSE(LoadXMLBool(&doc, "A", &flag));
    EXPECT_EQ(text, "");
    EXPECT_EQ(number, 0);
    EXPECT_EQ(longNumber, 0);
    EXPECT_EQ(small, 0);
    EXPECT_FALSE(flag);

    // The misses left the position: the next element is still found.
    EXPECT_TRUE(LoadXMLString(&doc, "C", &text));
    EXPECT_EQ(text, "c");
}

TEST(XmlHelper, ARepeatedNameIsReadInTurn)
{
    // The first load stops at V = 1, the second passes W and reaches V = 2, and the third finds no
    // further V, so it returns false and turns the 7 into 0.
    CMarkupSTL doc;
    Enter(doc, "<R><V>1</V><W>x</W><V>2</V></R>");
    int first = 0, second = 0, third = 7;
    EXPECT_TRUE(LoadXMLVar(&doc, "V", &first));
    EXPECT_TRUE(LoadXMLVar(&doc, "V", &second));
    EXPECT_FALSE(LoadXMLVar(&doc, "V", &third));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 0);
}

namespace {

// What a gap of billions of missing items reads as: as many "" as a read
// stands in for, then the item after the gap.
std::vector<std::string> HugeGap(const std::string& after)
{
    std::vector<std::string> items(kMaxMissingItems, "");
    items.push_back(after);
    return items;
}

std::vector<std::string> Prefixed(const std::string& first, std::vector<std::string> rest)
{
    rest.insert(rest.begin(), first);
    return rest;
}

}  // namespace

TEST(XmlHelper, StringListsReadNoFurtherThanTheItemsPresent)
{
    struct Case {
        const char* name;
        const char* content;
        std::vector<std::string> items;
    };
    // Items are sought by number from L0 up to the count, going forward only. With L1, L0, L2 the
    // search for L0 passes L1, which is then out of reach and reads as "", giving a, "", c.
    // Missing items are filled in only when a later one exists, so a count of 5 with two items
    // gives two strings. For the huge indexes the number of blanks stops at kMaxMissingItems,
    // which keeps a damaged count from filling memory.
    const std::vector<Case> cases = {
        {"complete", "<ListCount>2</ListCount><L0>a</L0><L1>b</L1>", {"a", "b"}},
        {"missing middle item", "<ListCount>3</ListCount><L0>a</L0><L2>c</L2>", {"a", "", "c"}},
        {"count beyond the items", "<ListCount>5</ListCount><L0>a</L0><L1>b</L1>", {"a", "b"}},
        {"absurd count", "<ListCount>2147483647</ListCount><L0>a</L0><L1>b</L1><L2>c</L2>", {"a", "b", "c"}},
        {"count below the items", "<ListCount>1</ListCount><L0>a</L0><L1>b</L1>", {"a"}},
        {"no count", "<L0>a</L0>", {}},
        {"negative count", "<ListCount>-4</ListCount><L0>a</L0>", {}},
        {"no items", "<ListCount>3</ListCount>", {}},
        {"items out of order", "<ListCount>3</ListCount><L1>b</L1><L0>a</L0><L2>c</L2>", {"a", "", "c"}},
        {"other names ignored", "<ListCount>9</ListCount><L0>a</L0><L01>x</L01><Lx>y</Lx><L>z</L>", {"a"}},
        {"gap before the last item", "<ListCount>6</ListCount><L0>a</L0><L5>f</L5>", {"a", "", "", "", "", "f"}},
        {"lone huge index", "<ListCount>2147483647</ListCount><L2147483646>x</L2147483646>", HugeGap("x")},
        {"huge gap between items", "<ListCount>2147483647</ListCount><L0>a</L0><L2000000000>x</L2000000000>",
         Prefixed("a", HugeGap("x"))},
    };
    for (const Case& c : cases) {
        CMarkupSTL doc;
        Enter(doc, std::string("<R><L>") + c.content + "</L><Next>n</Next></R>");
        StringList list;
        // The load succeeds even when the count is missing or negative: an element that is there
        // but yields no items is still a list that was found.
        EXPECT_TRUE(LoadXMLStringList(&doc, "L", &list.list)) << c.name;
        EXPECT_EQ(Strings(list.list), c.items) << c.name;
        std::string next;
        EXPECT_TRUE(LoadXMLString(&doc, "Next", &next)) << c.name << ": the list element was left";
    }
}

TEST(XmlHelper, StringListsAppendAndAMissingListChangesNothing)
{
    CMarkupSTL doc;
    Enter(doc, "<R><Other>o</Other><L><ListCount>1</ListCount><L0>new</L0></L></R>");
    // The list starts with an item to show that loading adds behind what is there. A caller that
    // loads twice into one list without emptying it gets the items of both loads.
    StringList list;
    list.Add("old");
    EXPECT_FALSE(LoadXMLStringList(&doc, "Missing", &list.list));
    EXPECT_EQ(Strings(list.list), std::vector<std::string>{"old"});
    std::string other;
    EXPECT_TRUE(LoadXMLString(&doc, "Other", &other)) << "the miss left the position";
    EXPECT_TRUE(LoadXMLStringList(&doc, "L", &list.list));
    EXPECT_EQ(Strings(list.list), (std::vector<std::string>{"old", "new"}));
}

TEST(XmlHelper, WritersAtTheDocumentLevelStopAfterTheFirstElement)
{
    StringList list;
    list.Add("x");
    CMarkupSTL doc;
    // A document has one root, so the first save succeeds and the later ones must report failure.
    // After a failed add the current element is still current_game; a list writer that entered it
    // regardless would put its ListCount there.
    EXPECT_TRUE(SaveXMLString(&doc, "current_game", "pacman"));
    EXPECT_FALSE(SaveXMLVar(&doc, "second", 1));
    EXPECT_FALSE(SaveXMLStringList(&doc, "List", &list.list));
    EXPECT_EQ(doc.GetDoc(), "<current_game>pacman</current_game>\r\n")
        << "a list that cannot be added writes nothing into the element before it";
}
