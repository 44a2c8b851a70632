/*
 * Checks how an Emulator record is read from its definition file, saved, stopped and given its
 * game lists. The fixtures give each test a start directory of its own, and a test loads a
 * definition from there, some after rewriting its text, then compares the record's lists, the
 * files written and the log. Load's second argument decides whether the game lists are read too.
 * The damaged definitions pin down one rule above others: a missing element never takes the values
 * of a neighbour. The last test fills an Emulator by hand and needs no files.
 */
#include "catalogue/emulator.h"

#include "catalogue/gamelist.h"
#include "core/launchcommand.h"
#include "platform/hostfs/hostfs.h"
#include "tests/catalogue/catalogueprobe.h"
#include "tests/support/tempstartdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The emulator keeps the command. The tests assert the number of commands before they ask for one,
// so that a short list ends the test instead of giving a bad pointer.
LaunchCommand* Command(const Emulator& emu, int index)
{
    return static_cast<LaunchCommand*>(emu.LaunchCommands.GetItem(index));
}

// "type:text" of each argument part, for comparing a command at a glance.
std::vector<std::string> PartsOf(const LaunchCommand* command)
{
    // The type is printed as its number, so a literal "-c" reads "4:-c" and a part without text
    // "1:". Renumbering the LaunchPart types breaks these expectations.
    std::vector<std::string> out;
    for (ListItem* node = command->Parts.head; node; node = node->next) {
        const LaunchPart* part = static_cast<LaunchPart*>(node->item);
        out.push_back(std::to_string(part->Type) + ":" + part->Part);
    }
    return out;
}

// Within this namespace the plain name List now means this function and hides the list class,
// which has to be written ::List here.
GameList* List(const Emulator& emu, int index)
{
    return static_cast<GameList*>(emu.GameLists.GetItem(index));
}

class EmulatorFile : public ::testing::Test {
protected:
    // Built anew for each test and destroyed after the test body's locals, so an Emulator in the
    // body is gone before its directory is.
    TempStartDir dir{FixtureDir("definitions")};
};

TEST_F(EmulatorFile, ReadsEveryValueAndLaunchCommand)
{
    Emulator emu;
    emu.Load("full.emu", false);
    EXPECT_EQ(emu.DefinitionFile, "full.emu");
    EXPECT_THAT(Strings(emu.RomPaths), ElementsAre("roms\\mame", "C:\\ROMS"));
    // An empty extension is an item of its own and is not dropped.
    EXPECT_THAT(Strings(emu.RomExtensions), ElementsAre("zip", ""));
    EXPECT_THAT(Strings(emu.GameCatagorys), ElementsAre("lists\\arcade.xml", "lists\\classics.xml"));
    EXPECT_EQ(emu.SoundMap, "config\\soundmap.smp");
    EXPECT_EQ(emu.SnapsPath, "snaps\\snaps");
    EXPECT_EQ(emu.ControlPanelsPath, "snaps\\controlpanels");
    EXPECT_EQ(emu.Other3Path, "snaps\\other3");
    EXPECT_EQ(emu.EmulatorDisplayName, "MAME");
    EXPECT_EQ(emu.EmulatorLogoFile, "logos\\mame.png");
    EXPECT_EQ(emu.ExeName, "emus\\mame\\mame.exe");
    EXPECT_EQ(emu.Skinfile, "skins\\default\\olvanti.skn");
    EXPECT_EQ(emu.LastCatagoryFile, "LISTS\\OLD.XML");
    // These do not come from full.emu: the next test finds no "avi" in a saved file whose bytes
    // equal full.emu's.
    EXPECT_THAT(Strings(emu.MediaExtensions), ElementsAre("avi", "mpg", "png", "jpg", "tga", "bmp", "lbm", "gif"));

    ASSERT_EQ(emu.LaunchCommands.Count(), 2);
    const LaunchCommand* first = Command(emu, 0);
    EXPECT_EQ(first->Title, "MAME");
    EXPECT_EQ(first->ShowCommands, 1);
    EXPECT_TRUE(first->Wait);
    EXPECT_EQ(first->AppPart.Type, LaunchPart::EMUEXE);
    // The spaces around -rompath belong to the part's text, so the reader must not trim it.
    EXPECT_THAT(PartsOf(first), ElementsAre("1:", "4: -rompath ", "2:"));
    const LaunchCommand* second = Command(emu, 1);
    EXPECT_EQ(second->Title, "Cleanup");
    EXPECT_EQ(second->ShowCommands, 0);
    EXPECT_FALSE(second->Wait);
    EXPECT_EQ(second->AppPart.Type, LaunchPart::LITERAL);
    EXPECT_EQ(second->AppPart.Part, "tools\\cleanup.exe");
    EXPECT_THAT(PartsOf(second), ElementsAre("4:-c"));

    // Loaded without the catalogue: no game lists, no current list.
    EXPECT_EQ(emu.GameLists.Count(), 0);
    EXPECT_EQ(emu.CurGameList, nullptr);
}

TEST_F(EmulatorFile, SavingWritesTheFileAsItWasAndTwiceTheSameBytes)
{
    Emulator emu;
    emu.Load("full.emu", false);
    emu.Save("first.emu");
    // The second save shows that the first one left the record as it was. Saving also makes the
    // new path the record's DefinitionFile.
    emu.Save("second.emu");
    EXPECT_EQ(emu.DefinitionFile, "second.emu");
    EXPECT_EQ(dir.Read("first.emu"), dir.Read("second.emu"));
    EXPECT_EQ(dir.Read("first.emu"), dir.Read("full.emu"));
    EXPECT_THAT(dir.Read("first.emu"), ::testing::Not(HasSubstr("avi")));
}

TEST_F(EmulatorFile, FullLoadReadsEachCategoryAndStartsAtTheFirst)
{
    Emulator emu;
    emu.Load("full.emu", true);
    ASSERT_EQ(emu.GameLists.Count(), 2);
    // The current list and category are nodes of their lists, not the items in them. Both stand at
    // the head, so they name the same category.
    EXPECT_EQ(emu.CurGameList, emu.GameLists.head);
    EXPECT_EQ(emu.CurCatagory, emu.GameCatagorys.head);
    EXPECT_THAT(GameNames(*List(emu, 0)), ElementsAre("pacman", "galaga"));
    EXPECT_THAT(GameNames(*List(emu, 1)), ElementsAre("asteroid"));
    std::string log = dir.Read("olvanti.log");
    EXPECT_THAT(log, HasSubstr("EMU load 16 gamelist lists\\arcade.xml\n"));
    // The positions show the order of work: a list is announced, then read, before the next one is
    // announced.
    EXPECT_LT(log.find("EMU load 16 gamelist lists\\arcade.xml"), log.find("load gamelist lists\\arcade.xml 1"));
    EXPECT_LT(log.find("load gamelist lists\\arcade.xml 1"), log.find("EMU load 16 gamelist lists\\classics.xml"));
}

TEST_F(EmulatorFile, EmptySoundMapGivesTheDefault)
{
    Emulator emu;
    emu.Load("empty_soundmap.emu", false);
    EXPECT_EQ(emu.SoundMap, "config\\soundmap.smp");
}

// A command element that the count promises but the file lacks is skipped;
// it does not run another command's values a second time.
TEST_F(EmulatorFile, MissingCommandIsSkipped)
{
    Emulator emu;
    emu.Load("missing_command.emu", false);
    ASSERT_EQ(emu.LaunchCommands.Count(), 2);
    EXPECT_EQ(Command(emu, 0)->Title, "MAME");
    EXPECT_EQ(Command(emu, 1)->Title, "Cleanup");
}

TEST_F(EmulatorFile, AbsurdCommandCountReadsOnlyWhatIsThere)
{
    Emulator emu;
    emu.Load("huge_command_count.emu", false);
    // The count in the file is only a claim: no empty commands are added for elements that are not
    // there.
    EXPECT_EQ(emu.LaunchCommands.Count(), 1);
}

// Commands and launch parts named with the highest index a file can hold:
// each is read, at once, in one walk of its level.
TEST_F(EmulatorFile, HugeCommandAndPartIndicesAreReadAtOnce)
{
    std::string text = dir.Read("huge_command_count.emu");
    // The search goes on behind the inserted text, so a replacement that contains its own pattern
    // cannot loop. A pattern that is not found changes nothing and fails nothing; the fixture has
    // to keep these exact spellings.
    const auto replaceAll = [&text](const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    // Without the "<" the pattern matches the opening and the closing tag alike, which keeps the
    // file well formed.
    replaceAll("Command0>", "Command2147483646>");
    // 2147483647 is the largest int, so the highest index below that count is 2147483646. Trying
    // every index up to it would take some two billion lookups.
    replaceAll("<NumParts>3</NumParts>", "<NumParts>2147483647</NumParts>");
    replaceAll("Part2>", "Part2147483646>");
    dir.Write("huge_indices.emu", text);

    Emulator emu;
    emu.Load("huge_indices.emu", false);
    ASSERT_EQ(emu.LaunchCommands.Count(), 1);
    const LaunchCommand* command = Command(emu, 0);
    EXPECT_EQ(command->Title, "MAME");
    // Parts 0 and 1 and the renamed one: the gap between them adds no empty parts.
    EXPECT_EQ(PartsOf(command).size(), 3u);
    EXPECT_EQ(PartsOf(command).front(), "1:");
}

// A category list with a gap keeps the categories after it.
TEST_F(EmulatorFile, GappedStringListsKeepTheirLastItems)
{
    std::string text = dir.Read("huge_command_count.emu");
    const std::string from = "<RomPaths>\r\n<ListCount>1</ListCount>\r\n<RomPaths0>roms</RomPaths0>\r\n</RomPaths>";
    // Without a match, replace would be called at npos and throw; the assertion ends the test with
    // a clear failure instead.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(),
                 "<RomPaths>\r\n<ListCount>6</ListCount>\r\n<RomPaths0>roms</RomPaths0>\r\n"
                 "<RomPaths5>more\\roms</RomPaths5>\r\n</RomPaths>");
    dir.Write("gapped.emu", text);

    Emulator emu;
    emu.Load("gapped.emu", false);
    // A string list keeps its positions: items 0 and 5 of 6 are in the file, and 1 to 4 read as
    // "". Commands and launch parts close up over a gap instead.
    EXPECT_THAT(Strings(emu.RomPaths), ElementsAre("roms", "", "", "", "", "more\\roms"));
    EXPECT_THAT(Strings(emu.RomExtensions), ElementsAre("zip")) << "the reading goes on after the list";
}

TEST_F(EmulatorFile, MissingAppPartReadsAsTheEmulatorsExecutableAndShiftsNothing)
{
    Emulator emu;
    emu.Load("missing_apppart.emu", false);
    ASSERT_EQ(emu.LaunchCommands.Count(), 2);
    const LaunchCommand* first = Command(emu, 0);
    EXPECT_EQ(first->AppPart.Type, LaunchPart::EMUEXE);
    EXPECT_EQ(first->AppPart.Part, "");
    EXPECT_TRUE(first->Wait);
    EXPECT_THAT(PartsOf(first), ElementsAre("1:", "4: -rompath ", "2:"));
    // The second command still has its own program, so the first did not borrow it to fill its
    // gap.
    EXPECT_EQ(Command(emu, 1)->AppPart.Part, "tools\\cleanup.exe");
}

TEST_F(EmulatorFile, MissingLaunchPartsGivesNoArguments)
{
    Emulator emu;
    emu.Load("missing_launchparts.emu", false);
    ASSERT_EQ(emu.LaunchCommands.Count(), 2);
    EXPECT_THAT(PartsOf(Command(emu, 0)), ElementsAre("1:", "4: -rompath ", "2:"));
    // Empty, not the first command's three parts, which a search reaching beyond this command
    // would have found.
    EXPECT_THAT(PartsOf(Command(emu, 1)), IsEmpty());
    EXPECT_EQ(Command(emu, 1)->AppPart.Part, "tools\\cleanup.exe");
}

TEST_F(EmulatorFile, MissingPartTakesNoOtherPartsValues)
{
    Emulator emu;
    emu.Load("missing_part.emu", false);
    ASSERT_EQ(emu.LaunchCommands.Count(), 1);
    // The remaining parts close up, with no placeholder between them.
    EXPECT_THAT(PartsOf(Command(emu, 0)), ElementsAre("1:", "2:"));
}

TEST_F(EmulatorFile, RootWithAnotherNameReadsAsAllValuesMissing)
{
    Emulator emu;
    emu.Load("wrong_root.emu", true);
    // A missing element overwrites the constructor's value with "", here the default skin that the
    // next test sees. Of the values checked here, SoundMap alone falls back to a default.
    EXPECT_EQ(emu.Skinfile, "");
    EXPECT_EQ(emu.ExeName, "");
    EXPECT_EQ(emu.SoundMap, "config\\soundmap.smp");
    EXPECT_EQ(emu.LaunchCommands.Count(), 0);
    EXPECT_EQ(emu.RomPaths.Count(), 0);
}

TEST_F(EmulatorFile, MissingDefinitionIsLoggedAndLeavesTheConstructorValues)
{
    Emulator emu;
    // The %s in the name has to reach the log as written, which fails if the name is ever used as
    // part of a format string.
    emu.Load("emus\\100%s.emu", true);
    EXPECT_THAT(dir.Read("olvanti.log"),
                HasSubstr("Could not load emus\\100%s.emu \n Please Run OlvantiConfig to configure.\n"));
    // The name is recorded even though the load failed.
    EXPECT_EQ(emu.DefinitionFile, "emus\\100%s.emu");
    EXPECT_EQ(emu.Skinfile, "skins\\default\\olvanti.skn");
    EXPECT_EQ(emu.GameLists.Count(), 0);
    // A failed load does not generate a directory list either, unlike a definition that was read
    // and names no categories.
    EXPECT_EQ(emu.GameCatagorys.Count(), 0);
    EXPECT_EQ(emu.CurGameList, nullptr);
}

TEST_F(EmulatorFile, DamagedDefinitionIsLoggedWithItsReasonAndPlace)
{
    dir.Write("emus/damaged.emu", "<Emulator>\r\n<ExeName>a</Exe></Emulator>");
    Emulator emu;
    emu.Load("emus\\damaged.emu", true);
    EXPECT_THAT(dir.Read("olvanti.log"),
                HasSubstr("Could not load emus\\damaged.emu: not well formed: "));
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("at line 2, column "));
    // Nothing is kept from a damaged file, not even the "a" that stands before the error.
    EXPECT_EQ(emu.ExeName, "");
}

// A damaged category position file says so, with its name and reason, and
// the first category serves.
TEST_F(EmulatorFile, DamagedCategoryPositionIsLoggedWithItsReason)
{
    // The length is given because a plain C string would end at the zero byte: 17 characters of
    // opening tag, 1 zero byte and 18 of closing tag make 36. The zero byte is therefore byte 17
    // counted from 0, and column 18 counted from 1.
    dir.Write("config/FULL.nfo", std::string("<CurrentGameList>\0</CurrentGameList>", 36));
    Emulator emu;
    emu.Load("full.emu", true);
    EXPECT_EQ(emu.CurGameList, emu.GameLists.head);
    EXPECT_THAT(dir.Read("olvanti.log"),
                HasSubstr("Position file config\\FULL.nfo (" + dir.path() +
                          "/config/FULL.nfo) could not be read: not well formed: a zero byte inside the element "
                          "\"CurrentGameList\" at line 1, column 18 (byte 17)\n"));
}

TEST_F(EmulatorFile, StopSavesTheCurrentListsPositionAndEmptiesTheRecord)
{
    Emulator emu;
    emu.Load("full.emu", true);
    // Moves from pacman to galaga, so the saved position differs from the one a fresh list starts
    // with.
    List(emu, 0)->MoveNext();
    emu.Stop();
    EXPECT_EQ(dir.Read("lists/ARCADE.nfo"), "<current_game>galaga</current_game>\r\n");
    // The second list was not the current one, so no position is saved for it.
    EXPECT_EQ(dir.Read("lists/CLASSICS.nfo"), "");
    EXPECT_EQ(emu.GameLists.Count(), 0);
    EXPECT_EQ(emu.GameCatagorys.Count(), 0);
    EXPECT_EQ(emu.LaunchCommands.Count(), 0);
    EXPECT_EQ(emu.RomPaths.Count(), 0);
    EXPECT_EQ(emu.MediaExtensions.Count(), 0);
    // Both pointed at nodes of the lists just emptied, so they must not outlive them.
    EXPECT_EQ(emu.CurGameList, nullptr);
    EXPECT_EQ(emu.CurCatagory, nullptr);
}

class GeneratedList : public ::testing::Test {
protected:
    TempStartDir dir{FixtureDir("generated")};

    // The names a directory listing gives, in the host's listing order.
    static std::vector<std::string> Listing(const std::string& folder)
    {
        std::vector<std::string> names;
        // The order is the host's own and may differ between machines, so the tests compute the
        // expected order from this listing instead of spelling it out.
        hostfs::ListDir(folder, &names);
        return names;
    }
};

TEST_F(GeneratedList, RomDirectoriesGiveOneBrowsableDirectoryList)
{
    Emulator emu;
    emu.Load("dirlist.emu", true);
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("No game catagory files defined, generating from rom directories"));
    EXPECT_THAT(Strings(emu.GameCatagorys), ElementsAre("Directory List"));
    ASSERT_EQ(emu.GameLists.Count(), 1);
    EXPECT_EQ(emu.CurCatagory, emu.GameCatagorys.head);
    EXPECT_EQ(emu.CurGameList, emu.GameLists.head);

    // Directory order first, then each directory's own listing order; the
    // first dot ends a name.
    std::vector<std::string> expected;
    // For a name without a dot find gives npos, and substr then takes the whole name.
    for (const char* folder : {"roms1", "roms2"})
        for (const std::string& file : Listing(folder))
            expected.push_back(file.substr(0, file.find('.')));
    const GameList& list = *List(emu, 0);
    EXPECT_THAT(GameNames(list), ElementsAreArray(expected));
    // The computed list would also match if both listings came back empty; the fixed names rule
    // that out. They show too that two files with the same name up to the first dot stay two
    // games.
    EXPECT_THAT(GameNames(list), ::testing::UnorderedElementsAre("galaga", "pacman", "pacman", "mk2"));
    // roms2 gives mk2 alone, so it comes last whatever order the host lists roms1 in.
    EXPECT_EQ(GameNames(list).back(), "mk2");
    EXPECT_EQ(Game(list, 0)->m_description, Game(list, 0)->m_gamename);
    // A file name tells nothing but the game's name: the description repeats it and the year stays
    // -1.
    EXPECT_EQ(Game(list, 0)->year, -1);
    EXPECT_EQ(list.TITLE, "");
    EXPECT_EQ(list.Catagory_Name, "");

    // The list starts at its first game, so it can be browsed.
    EXPECT_EQ(list.CurGame, list.Games.head);
}

TEST_F(GeneratedList, NoRomDirectoriesGiveAnEmptyListWithoutCurrentGame)
{
    Emulator emu;
    emu.Load("noroms.emu", true);
    // The list is made even with no game to put in it, and its current game is then null.
    ASSERT_EQ(emu.GameLists.Count(), 1);
    EXPECT_EQ(List(emu, 0)->Games.Count(), 0);
    EXPECT_EQ(List(emu, 0)->CurGame, nullptr);
}

TEST_F(GeneratedList, DirectoriesAddUpInOneListAndANameWithoutDotIsTakenWhole)
{
    dir.Write("plain/dkong", "");
    GameList list;
    list.CreateFromDirectory("plain");
    list.CreateFromDirectory("roms2");
    // A folder that does not exist adds nothing and leaves the games already in the list alone.
    list.CreateFromDirectory("no_such_folder");
    EXPECT_THAT(GameNames(list), ElementsAre("dkong", "mk2"));
    // CreateFromDirectory picks no current game by itself; after a full load the list stands at
    // its first game.
    EXPECT_EQ(list.CurGame, nullptr);
}

}  // namespace

namespace {

// The favourites list is the category named lists\favorite.xml, in any
// letter case and written with either separator.
TEST(Favourites, AreFoundWhicheverSeparatorTheDefinitionUses)
{
    struct Case {
        const char* category;
        bool favourites;
    };
    // The false cases are near misses: a folder too deep, another folder, and an extension one
    // letter short.
    const Case cases[] = {
        {"lists\\favorite.xml", true},  {"lists/favorite.xml", true}, {"LISTS/Favorite.XML", true},
        {"lists\\sub/favorite.xml", false}, {"other/favorite.xml", false}, {"lists/favorite.xm", false},
    };
    for (const Case& c : cases) {
        Emulator emu;
        // Another category comes first, so the favourites are at index 1 and an answer that is
        // just the first list fails. Categories and game lists are matched by position and have to
        // be added in step.
        emu.GameCatagorys.Add(new std::string("lists\\arcade.xml"));
        emu.GameLists.Add(new GameList);
        emu.GameCatagorys.Add(new std::string(c.category));
        GameList* list = new GameList;
        emu.GameLists.Add(list);
        // Without a favourites category the answer is null, not some other list.
        EXPECT_EQ(emu.FindFavorites(), c.favourites ? list : nullptr) << c.category;
    }
}

}  // namespace
