// ADD_TO_FAVORITES against the favourites file as it stands on disk: every
// entry the owner had stays, or the file is left byte for byte and the log
// says why.
#include "catalogue/favorites.h"

#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "tests/navigation/navigationfixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using ::testing::HasSubstr;

namespace {

// Calls AddToFavorites directly rather than through an action, so its return value can be checked
// next to the file, the log and the list in memory.
class FavoritesOnDisk : public NavigationCatalogue {
protected:
    // Adds alpha's current game, g1.
    bool Add()
    {
        // The target is the list object alpha holds for the favourites, while the game comes from
        // alpha's current list. CurGame is dereferenced unchecked, so that list must have a
        // current game, as it has after SetUp.
        GameList* favorites = alpha()->FindFavorites();
        GameList* list = CurrentList(*alpha());
        return AddToFavorites(*favorites, *static_cast<GameEntry*>(list->CurGame->item));
    }
    // Rewriting the file with dir.Write does not touch this list, so it can differ from OnDisk: it
    // starts with fav1 whatever a test puts in the file.
    std::vector<std::string> InMemory() const { return GameNames(*alpha()->FindFavorites()); }
    std::vector<std::string> OnDisk() const
    {
        GameList list;
        list.Load(FavoritesFile());
        return GameNames(list);
    }
};

// The m_notes text differs for each name, so a changed or dropped field shows up in a byte
// comparison. The tag is a parameter because numbered lists use Entry_0, Entry_1 and so on.
std::string Entry(const char* name, const std::string& tag = "Entry")
{
    return "<" + tag + ">\r\n<m_gamename>" + name + "</m_gamename>\r\n<m_notes>kept " + name +
           "</m_notes>\r\n</" + tag + ">\r\n";
}

// The header goes between the category values and the entries, which lets a case leave out,
// reorder or falsify the count and the version without repeating the rest.
std::string List(const std::string& root, const std::string& header, const std::string& entries)
{
    return "<" + root + ">\r\n<Catagory_Name>Mine</Catagory_Name>\r\n<Catagory_Image/>\r\n" + header + entries +
           "</" + root + ">\r\n";
}

const std::string kThree = Entry("a") + Entry("b") + Entry("c");
// Numbering starts at 0, so three entries end with Entry_2 and the next free name is Entry_3.
const std::string kNumbered = Entry("a", "Entry_0") + Entry("b", "Entry_1") + Entry("c", "Entry_2");

TEST_F(FavoritesOnDisk, AFileWhoseEntriesAreNotAllReadIsLeftAsItIs)
{
    struct Case {
        const char* shape;
        std::string text;
        const char* reason;
    };
    // How the numbers in the reasons arise: a count of 1 ends the reading after a; with Entry_2
    // absent, numbered reading stops after Entry_1, which makes 2 of 3; version 2 looks for plain
    // Entry elements and finds 0 among numbered ones. When the version stands before the count it
    // is passed over, the list counts as unversioned, numbered names are looked for, and the plain
    // entries again give 0.
    const Case cases[] = {
        {"a count below the entries",
         List("GameList", "<Number_Of_Entries>1</Number_Of_Entries>\r\n<Version>2</Version>\r\n", kThree),
         "a reader would take 1 of its 3 entries"},
        {"no count", List("GameList", "<Version>2</Version>\r\n", kThree), "it has no Number_Of_Entries"},
        {"another root",
         List("Gamelist", "<Number_Of_Entries>3</Number_Of_Entries>\r\n<Version>2</Version>\r\n", kThree),
         "its root element is not GameList"},
        {"numbered entries with a gap",
         List("GameList", "<Number_Of_Entries>3</Number_Of_Entries>\r\n<Version>1</Version>\r\n",
              Entry("a", "Entry_0") + Entry("b", "Entry_1") + Entry("c", "Entry_3")),
         "a reader would take 2 of its 3 entries"},
        {"numbered entries in a list of version 2",
         List("GameList", "<Number_Of_Entries>3</Number_Of_Entries>\r\n<Version>2</Version>\r\n", kNumbered),
         "a reader would take 0 of its 3 entries"},
        // Another tool's order of the top-level elements: the reader, which
        // searches forward only, passes the count or the version.
        {"the count before the category values",
         "<GameList>\r\n<Number_Of_Entries>3</Number_Of_Entries>\r\n<Catagory_Name>Mine</Catagory_Name>\r\n"
         "<Catagory_Image/>\r\n<Version>2</Version>\r\n" + kThree + "</GameList>\r\n",
         "its Number_Of_Entries stands before its Catagory_Image, where the list reader does not look for it"},
        {"the version before the count",
         List("GameList", "<Version>2</Version>\r\n<Number_Of_Entries>3</Number_Of_Entries>\r\n", kThree),
         "a reader would take 0 of its 3 entries: its Version stands before its Number_Of_Entries, where the list "
         "reader does not look for it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        dir.Write("lists/favorite.xml", c.text);
        // Taken after the write but before the attempt, so the last check of the loop sees just
        // what Add did.
        const std::vector<std::string> before = InMemory();
        EXPECT_FALSE(Add());
        EXPECT_EQ(dir.Read("lists/favorite.xml"), c.text);
        // The expected text ends with the reason and no line end, so anything logged after it goes
        // unchecked.
        EXPECT_THAT(dir.Read("olvanti.log"),
                    HasSubstr("Left lists\\favorite.xml as it is, the game was not added to the favourites: " +
                              std::string(c.reason)));
        EXPECT_EQ(InMemory(), before);
    }
}

// What the reader would take whole is taken, whatever the order of what
// it does not read.
TEST_F(FavoritesOnDisk, ElementsTheReaderDoesNotNeedInPlaceMayStandAnywhere)
{
    // The version is passed over here too, but a list without one is read by numbered names, which
    // these entries have, so the reader still gets 3 of 3 and the addition goes ahead.
    const std::string text = "<GameList>\r\n<Version>1</Version>\r\n<Catagory_Image/>\r\n<Catagory_Name>Mine"
                             "</Catagory_Name>\r\n<Number_Of_Entries>3</Number_Of_Entries>\r\n" + kNumbered +
                             "</GameList>\r\n";
    dir.Write("lists/favorite.xml", text);
    ASSERT_TRUE(Add());
    EXPECT_EQ(OnDisk(), (std::vector<std::string>{"a", "b", "c", "g1"}));
    // The new entry continues the numbering: 0 to 2 are taken, so it must be Entry_3 for a
    // numbered reader to reach it.
    EXPECT_NE(dir.Read("lists/favorite.xml").find("<Entry_3>\r\n<m_gamename>g1</m_gamename>"), std::string::npos);
}

// A file that cannot be read at all is named as the program knows it and
// as the host does, with the reason, and left as it is.
TEST_F(FavoritesOnDisk, AnUnreadableFileIsLoggedWithItsHostPathAndReason)
{
    const std::string host = dir.path() + "/lists/favorite.xml";
    struct Case {
        const char* shape;
        // A function rather than a text, since a link cannot be made with dir.Write. It runs
        // inside the loop because the second shape deletes the file the first one left.
        std::function<void()> make;
        std::string reason;
    };
    const Case cases[] = {
        {"an empty file", [&] { dir.Write("lists/favorite.xml", ""); }, "empty"},
        {"a link to a directory",
         [&] {
             std::filesystem::remove(host);
             std::filesystem::create_directory(dir.path() + "/lists/elsewhere");
             std::filesystem::create_symlink("elsewhere", host);
         },
         "cannot be read: a directory, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        c.make();
        const std::vector<std::string> before = InMemory();
        EXPECT_FALSE(Add());
        // The line end after the reason makes sure that nothing follows it on the log line.
        EXPECT_THAT(dir.Read("olvanti.log"),
                    HasSubstr("Could not read lists\\favorite.xml (" + host +
                              "), the game was not added to the favourites: " + c.reason + "\n"));
        EXPECT_EQ(InMemory(), before);
    }
    // is_symlink looks at the link itself, so this fails if the link was replaced by a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(host));
}

TEST_F(FavoritesOnDisk, TheGameIsAppendedToWhatTheFileHoldsNow)
{
    struct Case {
        const char* shape;
        std::string text;
        // The new count is the number of entries present plus one, not the old count plus one: a
        // file that claims 9 but holds three ends up with 4.
        std::string counted;  // the text with the new count, before the new entry
        std::vector<std::string> read;  // the list afterwards
    };
    const std::string v2 = "<Version>2</Version>\r\n";
    const std::string v1 = "<Version>1</Version>\r\n";
    const Case cases[] = {
        {"version 2", List("GameList", "<Number_Of_Entries>3</Number_Of_Entries>\r\n" + v2, kThree),
         List("GameList", "<Number_Of_Entries>4</Number_Of_Entries>\r\n" + v2, kThree), {"a", "b", "c", "g1"}},
        {"version 1, numbered", List("GameList", "<Number_Of_Entries>3</Number_Of_Entries>\r\n" + v1, kNumbered),
         List("GameList", "<Number_Of_Entries>4</Number_Of_Entries>\r\n" + v1, kNumbered), {"a", "b", "c", "g1"}},
        {"no version, numbered", List("GameList", "<Number_Of_Entries>3</Number_Of_Entries>\r\n", kNumbered),
         List("GameList", "<Number_Of_Entries>4</Number_Of_Entries>\r\n", kNumbered), {"a", "b", "c", "g1"}},
        {"a count above the entries", List("GameList", "<Number_Of_Entries>9</Number_Of_Entries>\r\n" + v2, kThree),
         List("GameList", "<Number_Of_Entries>4</Number_Of_Entries>\r\n" + v2, kThree), {"a", "b", "c", "g1"}},
        {"no entries yet", List("GameList", "<Number_Of_Entries>0</Number_Of_Entries>\r\n" + v2, ""),
         List("GameList", "<Number_Of_Entries>1</Number_Of_Entries>\r\n" + v2, ""), {"g1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        dir.Write("lists/favorite.xml", c.text);
        const std::vector<std::string> before = InMemory();
        // Stops the test on failure, as the comparisons below assume that the entry was written.
        ASSERT_TRUE(Add());
        // Everything the file held stays as it was, unknown fields included;
        // the new entry comes last.
        const std::string after = dir.Read("lists/favorite.xml");
        // The closing root tag moves behind the new entry, so it is cut off the expected text and
        // the rest is compared as a prefix.
        const std::string kept = c.counted.substr(0, c.counted.size() - std::string("</GameList>\r\n").size());
        EXPECT_EQ(after.substr(0, kept.size()), kept);
        EXPECT_EQ(OnDisk(), c.read);
        // The list in memory gets the game too, whatever the file held.
        std::vector<std::string> memory = before;
        // The list in memory is not reloaded from the file. It grows by one g1 per case, from fav1
        // to fav1, g1 and then fav1, g1, g1, while the file is written anew each time.
        memory.push_back("g1");
        EXPECT_EQ(InMemory(), memory);
    }
}

TEST_F(FavoritesOnDisk, AFailedSaveIsLoggedWithBothFormsOfTheName)
{
    // A link into a directory that is not there: the save cannot be made.
    std::filesystem::remove(dir.path() + "/lists/favorite.xml");
    // The target is relative to the link's own directory, hence lists/../gone in the logged path.
    // A dangling link reads as a missing file, which is no reason to refuse, so the attempt gets
    // as far as saving.
    std::filesystem::create_symlink("../gone/favorite.xml", dir.path() + "/lists/favorite.xml");
    const std::vector<std::string> before = InMemory();
    EXPECT_FALSE(Add());
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("Could not save lists\\favorite.xml (" + dir.path() +
                                                   "/lists/../gone/favorite.xml): No such file or directory\n"));
    // A failed save must leave the list in memory alone too, or it would show a favourite that the
    // disk does not have.
    EXPECT_EQ(InMemory(), before);
}

}  // namespace
