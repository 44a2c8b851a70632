#include "catalogue/gamelist.h"

#include "catalogue/gameentry.h"
#include "core/olvantife.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "tests/catalogue/catalogueprobe.h"
#include "tests/support/tempstartdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace fs = std::filesystem;

const char kList[] = "lists\\arcade.xml";

// The directory cache reads each directory once per run; forgetting what
// it read stands for the next start of the program.
void NewRun()
{
    DirManager* dirs = DirManager::Instance();
    for (ListItem* node = dirs->entries.head; node; node = node->next)
        delete static_cast<DirEntry*>(node->item);
    dirs->entries.Destroy();
}

std::string Int32(int32_t value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
            static_cast<char>(bits >> 24)};
}

std::string Text(const std::string& text)
{
    return text + '\0';
}

class GameListCache : public ::testing::Test {
protected:
    TempStartDir dir{FixtureDir("cache")};

    std::string Host(const std::string& relative) const { return dir.path() + "/" + relative; }

    // A list file changed an hour ago: its cache can be written (a file
    // changed within the stamp's last tick gets none).
    void Age(const std::string& relative, std::chrono::hours by = std::chrono::hours(1)) const
    {
        fs::last_write_time(Host(relative), fs::file_time_type::clock::now() - by);
    }

    // Replaces a file's bytes and gives it back its modification time, so
    // that its stamp still matches a cache written for the old bytes.
    void SwapKeepingTime(const std::string& relative, const std::string& bytes) const
    {
        fs::file_time_type time = fs::last_write_time(Host(relative));
        dir.Write(relative, bytes);
        fs::last_write_time(Host(relative), time);
    }

    // lists\arcade.xml read once, so that it has a cache; then the file holds
    // the one game of other.xml under the same stamp. A load that yields
    // plimbo read the file, one that yields the three games read the cache.
    std::string PrepareCacheAndSwapList()
    {
        Age("lists/arcade.xml");
        GameList first;
        EXPECT_TRUE(first.Load(kList));
        SwapKeepingTime("lists/arcade.xml", dir.Read("lists/other.xml"));
        NewRun();
        return dir.Read("lists/arcade.bls");
    }

    std::string Stamp() const { return FileDateTime(kList); }
};

TEST_F(GameListCache, ParseWritesTheCacheAndTheNextRunReadsItWithEveryField)
{
    Age("lists/arcade.xml");
    GameList parsed;
    ASSERT_TRUE(parsed.Load(kList));
    EXPECT_FALSE(dir.Read("lists/arcade.bls").empty());
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("load gamelist 12"));

    SwapKeepingTime("lists/arcade.xml", dir.Read("lists/other.xml"));
    NewRun();
    GameList cached;
    ASSERT_TRUE(cached.Load(kList));
    EXPECT_EQ(cached.TITLE, "ARCADE");
    EXPECT_EQ(cached.Catagory_Name, "Shooters & More");
    EXPECT_EQ(cached.Catagory_Image, "images\\shooters.png");
    ASSERT_EQ(cached.Games.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AllFields(*Game(cached, i)), AllFields(*Game(parsed, i))) << "game " << i;
    EXPECT_EQ(Game(cached, 1)->ysize, INT32_MIN);
    EXPECT_EQ(Game(cached, 1)->MNOP, INT32_MAX);
    EXPECT_EQ(Game(cached, 2)->m_description, "Quarnix: The Latin-1 caf\xe9 run");
    EXPECT_EQ(cached.CurGame, cached.Games.head);
}

TEST_F(GameListCache, CacheWrittenThisRunIsNotSeenUntilTheNextRun)
{
    Age("lists/arcade.xml");
    GameList first;
    first.Load(kList);
    SwapKeepingTime("lists/arcade.xml", dir.Read("lists/other.xml"));
    // The directory was listed before the cache existed.
    GameList again;
    ASSERT_TRUE(again.Load(kList));
    EXPECT_THAT(GameNames(again), ElementsAre("plimbo"));
}

TEST_F(GameListCache, ChangedListFileMakesTheCacheStaleAndRewritesIt)
{
    PrepareCacheAndSwapList();
    Age("lists/arcade.xml", std::chrono::hours(2));  // touched: a new stamp
    GameList changed;
    ASSERT_TRUE(changed.Load(kList));
    EXPECT_THAT(GameNames(changed), ElementsAre("plimbo"));
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("is stale"));
    EXPECT_EQ(dir.Read("lists/arcade.bls").substr(0, Stamp().size() + 1), Text(Stamp()));

    // The rewritten cache now stands for the new file.
    SwapKeepingTime("lists/arcade.xml", "<GameList>\r\n<Number_Of_Entries>1</Number_Of_Entries>\r\n"
                                        "<Version>2</Version>\r\n<Entry>\r\n<m_gamename>snorv</m_gamename>\r\n"
                                        "</Entry>\r\n</GameList>\r\n");
    NewRun();
    GameList cached;
    ASSERT_TRUE(cached.Load(kList));
    EXPECT_THAT(GameNames(cached), ElementsAre("plimbo"));
    EXPECT_EQ(cached.Catagory_Name, "Other");
}

TEST_F(GameListCache, StoresTheLayoutByteForByteInLittleEndian)
{
    GameList list;
    list.Catagory_Name = "Cat";
    list.Catagory_Image = "img";
    GameEntry* entry = new GameEntry;
    entry->m_gamename = "zorblax";
    entry->year = 1985;
    list.Games.Add(entry);
    list.Games.Add(new GameEntry);
    list.CurGame = list.Games.tail;
    Age("lists/arcade.xml");
    const std::string cache = OlvantiFE::Instance()->BasePath + "lists\\arcade.bls";
    ASSERT_TRUE(list.SaveBin(cache, kList));

    auto record = [](const std::string& name, int year) {
        return Text(name) + std::string(4, '\0') + Int32(year) + std::string(2, '\0') + Int32(-1) + Int32(-1)
               + std::string(1, '\0') + Int32(-1) + Int32(-1) + std::string(5, '\0');
    };
    std::string expected = Text(Stamp()) + Text("Cat") + Text("img") + Int32(1) + Int32(2);
    expected += record("zorblax", 1985) + record("", -1);
    EXPECT_EQ(dir.Read("lists/arcade.bls"), expected);
    EXPECT_EQ(Int32(1985), std::string("\xC1\x07\x00\x00", 4));
    EXPECT_EQ(Int32(-1), "\xFF\xFF\xFF\xFF");

    // The stored index makes that game current; the position file, when
    // there is one, has the last word.
    NewRun();
    GameList read;
    read.TITLE = "ARCADE";
    ASSERT_TRUE(read.LoadBin(cache, kList));
    EXPECT_EQ(read.CurGame, read.Games.tail);
    EXPECT_EQ(AllFields(*Game(read, 0)), AllFields(*entry));
    dir.Write("lists/ARCADE.nfo", "<current_game>zorblax</current_game>\r\n");
    ASSERT_TRUE(read.LoadBin(cache, kList));
    EXPECT_EQ(CurrentName(read), "zorblax");
}

// Every cut of a whole cache falls back to the list file, whatever it cuts:
// the stamp, a text, a number, a record or the count.
TEST_F(GameListCache, CacheCutAtAnyLengthFallsBackToTheListFile)
{
    const std::string whole = PrepareCacheAndSwapList();
    ASSERT_GT(whole.size(), 100u);
    for (size_t length = 0; length < whole.size(); ++length) {
        dir.Write("lists/arcade.bls", whole.substr(0, length));
        NewRun();
        GameList list;
        ASSERT_TRUE(list.Load(kList)) << "cut at " << length;
        ASSERT_THAT(GameNames(list), ElementsAre("plimbo")) << "cut at " << length;
        ASSERT_EQ(list.Catagory_Name, "Other") << "cut at " << length;
    }
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("gamelist cache"));
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("arcade.bls is damaged"));

    dir.Write("lists/arcade.bls", whole);
    NewRun();
    GameList list;
    list.Load(kList);
    EXPECT_EQ(list.Games.Count(), 3);
}

struct HostileCase {
    const char* what;
    // The cache's bytes after the stamp.
    std::string body;
    bool fromCache;
    std::vector<std::string> games;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.what;
}

std::string Header(int index, int count)
{
    return Text("Cached") + Text("cached.png") + Int32(index) + Int32(count);
}

std::string Record(const std::string& name, int fields = 18)
{
    static const bool isNumber[18] = {false, false, false, false, false, true, false, false, true,
                                      true, false, true, true, false, false, false, false, false};
    std::string bytes = Text(name);
    for (int i = 1; i < fields; ++i)
        bytes += isNumber[i % 18] ? Int32(7) : Text("x");
    return bytes;
}

class GameListHostileCache : public GameListCache, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(GameListHostileCache, IsBelievedOnlyWhenItHoldsWhatItClaims)
{
    const HostileCase& c = GetParam();
    PrepareCacheAndSwapList();
    dir.Write("lists/arcade.bls", Text(Stamp()) + c.body);
    GameList list;
    EXPECT_EQ(list.Load(kList), c.fromCache || !c.games.empty());
    EXPECT_EQ(GameNames(list), c.games);
    if (!c.fromCache) {
        EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("arcade.bls is damaged"));
        EXPECT_EQ(list.Catagory_Name, "Other");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, GameListHostileCache,
    ::testing::Values(
        HostileCase{"Whole", Header(0, 2) + Record("one") + Record("two"), true, {"one", "two"}},
        HostileCase{"CountZero", Header(-1, 0), true, {}},
        HostileCase{"IndexOutOfRange", Header(9, 1) + Record("one"), true, {"one"}},
        HostileCase{"CountHuge", Header(0, INT32_MAX) + Record("one"), false, {"plimbo"}},
        HostileCase{"CountNegative", Header(0, -5) + Record("one"), false, {"plimbo"}},
        HostileCase{"CountOneMore", Header(0, 3) + Record("one") + Record("two"), false, {"plimbo"}},
        HostileCase{"CountOneLess", Header(0, 1) + Record("one") + Record("two"), false, {"plimbo"}},
        // Records of another layout: fewer or more values than this one.
        HostileCase{"ShorterRecords", Header(0, 2) + Record("one", 16) + Record("two", 16), false, {"plimbo"}},
        HostileCase{"LongerRecords", Header(0, 2) + Record("one", 20) + Record("two", 20), false, {"plimbo"}},
        HostileCase{"TextWithoutEnd", Header(0, 1) + std::string(5000, 'A'), false, {"plimbo"}},
        // A text holds at most 1023 bytes; a longer one, however long, is
        // refused without being read to its end.
        HostileCase{"TextAsLongAsACacheHolds", Header(0, 1) + Record(std::string(1023, 'A')), true,
                    {std::string(1023, 'A')}},
        HostileCase{"TextLongerThanACacheHolds", Header(0, 1) + Record(std::string(1024, 'A')), false, {"plimbo"}},
        HostileCase{"NameOfFiveMegabytes",
                    Text(std::string(5 << 20, 'N')) + Text("cached.png") + Int32(0) + Int32(1) + Record("one"),
                    false, {"plimbo"}},
        HostileCase{"HeaderOnlyNames", Text("Cached") + Text("cached.png"), false, {"plimbo"}}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.what); });

TEST_F(GameListCache, StampMustMatchExactly)
{
    PrepareCacheAndSwapList();
    std::string stamp = Stamp();
    ASSERT_EQ(stamp.back(), '\n');
    std::string upper = stamp;
    ToUpper(&upper);
    for (const std::string& stored : {stamp.substr(0, stamp.size() - 1), upper, stamp + " "}) {
        dir.Write("lists/arcade.bls", Text(stored) + Header(0, 1) + Record("one"));
        GameList list;
        ASSERT_TRUE(list.Load(kList));
        EXPECT_THAT(GameNames(list), ElementsAre("plimbo")) << stored;
    }
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("arcade.bls is stale"));
}

// A missing list file has an empty stamp; a cache that stores an empty
// stamp is still not taken for it.
TEST_F(GameListCache, MissingListFileIsNeverServedFromACache)
{
    dir.Write("lists/gone.bls", Text("") + Header(0, 1) + Record("ghost"));
    GameList list;
    EXPECT_FALSE(list.Load("lists\\gone.xml"));
    EXPECT_EQ(list.Games.Count(), 0);
}

TEST_F(GameListCache, CacheThatCannotBeWrittenStillGivesTheList)
{
    fs::create_directories(Host("lists/arcade.bls"));
    Age("lists/arcade.xml");
    GameList list;
    EXPECT_TRUE(list.Load(kList));
    EXPECT_EQ(list.Games.Count(), 3);
    EXPECT_FALSE(list.SaveBin(OlvantiFE::Instance()->BasePath + "lists\\arcade.bls", kList));
}

// Saved twice within one tick of the stamp, a list file keeps its stamp;
// a cache written between the two saves would then hide the second one, and
// the next save of the list (the favourites action) would lose its games.
TEST_F(GameListCache, ListSavedTwiceWithinOneStampKeepsBothChanges)
{
    Age("lists/arcade.xml");
    GameList list;
    list.Load(kList);
    NewRun();  // the cache is seen from now on

    GameEntry* added = new GameEntry;
    added->m_gamename = "snorv";
    list.Games.Add(added);
    ASSERT_TRUE(list.Save(kList));
    GameList reread;
    ASSERT_TRUE(reread.Load(kList));
    EXPECT_EQ(reread.Games.Count(), 4);
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("not written: the list file has just changed"));

    GameEntry* second = new GameEntry;
    second->m_gamename = "crindle";
    reread.Games.Add(second);
    ASSERT_TRUE(reread.Save(kList));
    GameList last;
    ASSERT_TRUE(last.Load(kList));
    EXPECT_THAT(GameNames(last), ElementsAre("zorblax", "zorblaxj", "quarnix", "snorv", "crindle"));
}

// Only a change within the stamp's last tick holds the cache back: a list
// dated ahead of the clock (written on a machine whose clock runs ahead)
// gets its cache, and the next run reads it.
TEST_F(GameListCache, ListDatedInTheFutureGetsItsCache)
{
    const fs::path list = Host("lists/arcade.xml");
    const std::string original = dir.Read("lists/arcade.xml");
    for (auto ahead : {std::chrono::seconds(5), std::chrono::seconds(24 * 3600)}) {
        dir.Write("lists/arcade.xml", original);
        fs::remove(Host("lists/arcade.bls"));
        fs::last_write_time(list, fs::file_time_type::clock::now() + ahead);
        NewRun();
        GameList parsed;
        ASSERT_TRUE(parsed.Load(kList));
        EXPECT_THAT(dir.Read("olvanti.log"), Not(HasSubstr("has just changed"))) << ahead.count();
        ASSERT_TRUE(fs::exists(Host("lists/arcade.bls"))) << ahead.count();

        SwapKeepingTime("lists/arcade.xml", dir.Read("lists/other.xml"));
        NewRun();
        GameList cached;
        ASSERT_TRUE(cached.Load(kList));
        EXPECT_EQ(cached.Games.Count(), 3) << ahead.count();
    }
}

// A cache far larger than any block a reader might take at once reads back
// whole: every record, the last one included.
TEST_F(GameListCache, LargeCacheReadsBackEveryRecord)
{
    constexpr int kGames = 5000;
    std::string body = Header(0, kGames);
    for (int i = 0; i < kGames; ++i)
        body += Record("game" + std::to_string(i));
    ASSERT_GT(body.size(), 256u * 1024u);
    PrepareCacheAndSwapList();
    dir.Write("lists/arcade.bls", Text(Stamp()) + body);
    GameList list;
    ASSERT_TRUE(list.Load(kList));
    ASSERT_EQ(list.Games.Count(), kGames);
    EXPECT_EQ(Game(list, kGames - 1)->m_gamename, "game4999");
    EXPECT_EQ(Game(list, kGames - 1)->NOSP, 7);
}

// A list whose texts a cache cannot hold gets none (it would be refused at
// every start): the log says why, and every load parses the list file and
// gives its texts whole.
TEST_F(GameListCache, ListWithATextLongerThanACacheHoldsWritesNoCache)
{
    const struct {
        const char* what;
        std::string name;
        std::string description;
        bool cached;
    } cases[] = {
        {"short texts", "Short", "Game", true},
        {"a name as long as a cache holds", std::string(1023, 'C'), std::string(1023, 'D'), true},
        {"a long name", std::string(1024, 'C'), "Game", false},
        {"a long description", "Short", std::string(10 << 20, 'D'), false},
    };
    for (const auto& c : cases) {
        fs::remove(Host("lists/long.bls"));
        dir.Write("lists/long.xml", "<GameList>\r\n<Catagory_Name>" + c.name +
                                        "</Catagory_Name>\r\n<Number_Of_Entries>1</Number_Of_Entries>\r\n"
                                        "<Version>2</Version>\r\n<Entry>\r\n<m_gamename>one</m_gamename>\r\n"
                                        "<m_description>" + c.description +
                                        "</m_description>\r\n</Entry>\r\n</GameList>\r\n");
        Age("lists/long.xml");
        const size_t logged = dir.Read("olvanti.log").size();
        GameList parsed;
        ASSERT_TRUE(parsed.Load("lists\\long.xml")) << c.what;
        EXPECT_EQ(fs::exists(Host("lists/long.bls")), c.cached) << c.what;
        EXPECT_EQ(dir.Read("olvanti.log").substr(logged).find(
                      "long.bls not written: a text is longer than the 1023 bytes a cache holds") != std::string::npos,
                  !c.cached)
            << c.what;

        NewRun();
        GameList again;
        ASSERT_TRUE(again.Load("lists\\long.xml")) << c.what;
        EXPECT_EQ(again.Catagory_Name, c.name) << c.what;
        EXPECT_EQ(Game(again, 0)->m_description, c.description) << c.what;
        EXPECT_EQ(dir.Read("olvanti.log").substr(logged).find("long.bls is damaged"), std::string::npos) << c.what;
    }
}

TEST_F(GameListCache, ListWithoutGamesWritesNoCache)
{
    dir.Write("lists/empty.xml", "<GameList>\r\n<Number_Of_Entries>0</Number_Of_Entries>\r\n</GameList>\r\n");
    Age("lists/empty.xml");
    GameList list;
    EXPECT_FALSE(list.Load("lists\\empty.xml"));
    EXPECT_FALSE(fs::exists(Host("lists/empty.bls")));
    EXPECT_THAT(dir.Read("olvanti.log"), Not(HasSubstr("load gamelist 12")));
}

}  // namespace
