// The controller's start-up and shutdown on a whole start directory: the
// main configuration, every emulator with its definition file and game
// lists, and the positions that carry the current emulator and games into
// the next run.
#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "catalogue/gamelist.h"
#include "tests/catalogue/catalogueprobe.h"
#include "tests/support/tempstartdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

namespace {

// The start directory of the end-to-end tests' catalogue scenario.
std::string CatalogueStartDir()
{
    // The path is relative to the unit tests' fixture directory and leads to the e2e data, so
    // changing that scenario's emulators or lists also changes the names and counts expected
    // below.
    return FixtureDir("../../e2e/data/catalogue");
}

// The cast has no run-time check, so index must lie within the list; the tests assert Count()
// before they rely on the entries.
Emulator* Emu(const OlvantiFE* fe, int index)
{
    return static_cast<Emulator*>(fe->EmulatorList.GetItem(index));
}

GameList* ListOf(const Emulator* emu, int index)
{
    return static_cast<GameList*>(emu->GameLists.GetItem(index));
}

// Each test runs the controller as a fresh process would see it.
class StartUpShutDown : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a test that stops halfway does not leave its controller
    // to the next one.
    void TearDown() override { OlvantiFE::DestroyInstance(); }

    // Destroying the old instance first means that nothing held in memory reaches the new one;
    // what a second run knows must come from the files. A pointer from before the call must be
    // replaced by the result.
    static OlvantiFE* FreshController()
    {
        OlvantiFE::DestroyInstance();
        return OlvantiFE::Instance();
    }

    // Asserts that lines holding these texts stand in the log in this order.
    static void ExpectInOrder(const std::string& log, const std::vector<std::string>& texts)
    {
        size_t from = 0;
        for (const std::string& text : texts) {
            size_t at = log.find(text, from);
            // ASSERT leaves this helper but not the calling test, which goes on with its own
            // checks.
            ASSERT_NE(at, std::string::npos) << "missing or out of order: " << text;
            // The next search starts behind this match. Other log lines may stand in between, and
            // a text listed twice would have to be logged twice.
            from = at + text.size();
        }
    }
};

TEST_F(StartUpShutDown, LoadsEveryEmulatorAndKeepsPositionsForTheNextRun)
{
    TempStartDir dir(CatalogueStartDir());
    OlvantiFE* fe = FreshController();
    ASSERT_TRUE(fe->StartUp(false));
    EXPECT_EQ(fe->BasePath, dir.path() + "\\");

    ExpectInOrder(dir.Read("olvanti.log"),
                  {"Current working directory is " + dir.path() + "\\\n", "Loading olvanti.ocf\n",
                   "EMU load 16 gamelist lists\\arcade.xml\n", "load gamelist lists\\arcade.xml 1\n",
                   "EMU load 16 gamelist lists\\classics.xml\n", "load gamelist lists\\classics.xml 1\n",
                   "Could not load emus\\missing.emu \n Please Run OlvantiConfig to configure.\n",
                   "EMU load 16 gamelist lists\\nes.xml\n", "load gamelist lists\\nes.xml 1\n",
                   "No game catagory files defined, generating from rom directories\n", "exit startup\n"});

    // The emulator whose definition file could not be loaded is counted as well: it keeps index 1
    // with no game lists, so nes stays at index 2.
    ASSERT_EQ(fe->EmulatorList.Count(), 4);
    EXPECT_EQ(fe->CurrentEmulator(), Emu(fe, 0));
    Emulator* mame = Emu(fe, 0);
    ASSERT_EQ(mame->GameLists.Count(), 2);
    EXPECT_THAT(GameNames(*ListOf(mame, 0)), ElementsAre("pacman", "galaga", "dkong"));
    EXPECT_THAT(GameNames(*ListOf(mame, 1)), ElementsAre("asteroid", "invaders"));
    EXPECT_EQ(Emu(fe, 1)->GameLists.Count(), 0);
    Emulator* nes = Emu(fe, 2);
    EXPECT_THAT(GameNames(*ListOf(nes, 0)), ElementsAre("smb", "zelda"));
    Emulator* dirlist = Emu(fe, 3);
    EXPECT_THAT(Strings(dirlist->GameCatagorys), ElementsAre("Directory List"));
    // This list is generated from the rom directories, so no order of the names is asserted,
    // unlike for the lists read from XML.
    EXPECT_THAT(GameNames(*ListOf(dirlist, 0)), UnorderedElementsAre("galaga", "pacman", "mk2"));

    // One step moves arcade from pacman to galaga, and the next line moves nes from smb to zelda.
    // The classics list is left alone, to show what happens to a list that never moved.
    ListOf(mame, 0)->MoveNext();
    ListOf(nes, 0)->MoveNext();
    ASSERT_TRUE(fe->MoveToEmulator(std::string("emus\\nes.emu")));
    EXPECT_TRUE(fe->ShutDown());
    // A second shutdown must succeed without doing the work again; the log check below proves
    // that.
    EXPECT_TRUE(fe->ShutDown());

    EXPECT_EQ(dir.Read("lists/ARCADE.nfo"), "<current_game>galaga</current_game>\r\n");
    EXPECT_EQ(dir.Read("lists/NES.nfo"), "<current_game>zelda</current_game>\r\n");
    EXPECT_EQ(dir.Read("lists/CLASSICS.nfo"), "");
    EXPECT_EQ(ReadHostBytes(dir.drive() + "/config/Olvanti.nfo"),
              "<CurrentEmulator>emus\\nes.emu</CurrentEmulator>\r\n");
    std::string log = dir.Read("olvanti.log");
    // Equal first and last positions mean at most one line. They are also equal when the text is
    // missing, as both are npos, so the next check is needed as well.
    EXPECT_EQ(log.find("shutting down"), log.rfind("shutting down"));
    EXPECT_NE(log.find("shutting down"), std::string::npos);
    // The emulators have left the list, so mame, nes and dirlist are not used from here on.
    EXPECT_EQ(fe->EmulatorList.Count(), 0);
    EXPECT_EQ(fe->CurEmu, nullptr);

    fe = FreshController();
    fe->StartUp(false);
    ASSERT_EQ(fe->EmulatorList.Count(), 4);
    // The saved path emus\nes.emu is found again as index 2, not the default index 0 of the first
    // run.
    EXPECT_EQ(fe->CurrentEmulator(), Emu(fe, 2));
    EXPECT_EQ(CurrentName(*ListOf(Emu(fe, 0), 0)), "galaga");
    // Nothing was saved for classics, so it starts at its first game again.
    EXPECT_EQ(CurrentName(*ListOf(Emu(fe, 0), 1)), "asteroid");
    EXPECT_EQ(CurrentName(*ListOf(Emu(fe, 2), 0)), "zelda");
    fe->ShutDown();
}

TEST_F(StartUpShutDown, WithoutConfigurationTheStartGoesOnWithTheDefaults)
{
    TempStartDir dir;
    OlvantiFE* fe = FreshController();
    EXPECT_TRUE(fe->StartUp(false));
    ExpectInOrder(dir.Read("olvanti.log"),
                  {"Loading olvanti.ocf\n", "Looking for file " + dir.path() + "\\config\\olvanti.ocf\n",
                   "Olvanti.ocf file not found, Please Run OlvantiConfig to configure.\n", "exit startup\n"});
    EXPECT_EQ(fe->XRes, 640);
    EXPECT_EQ(fe->YRes, 480);
    EXPECT_EQ(fe->BPP, 16);
    EXPECT_EQ(fe->CurEmu, nullptr);
    EXPECT_TRUE(fe->ShutDown());
    // With no current emulator there is no position to keep, and the file reads as empty.
    EXPECT_EQ(ReadHostBytes(dir.drive() + "/config/Olvanti.nfo"), "");
}

TEST_F(StartUpShutDown, WithoutAnyDisplayModeTheStartFails)
{
    // The unit tests have no display driver: no mode can be set, so there
    // would be nothing to show and no key to leave by.
    TempStartDir dir;
    OlvantiFE* fe = FreshController();
    // Passing true makes the start depend on the display. The other tests pass false and reach the
    // end of the start under the same conditions.
    EXPECT_FALSE(fe->StartUp(true));
    ExpectInOrder(dir.Read("olvanti.log"),
                  {"no display mode could be set at all, not even 640 480 at 16 bits\n",
                   "the display could not be opened, stopping\n"});
    // The failed start must stop before its normal end, yet the shutdown after it must still
    // succeed.
    EXPECT_EQ(dir.Read("olvanti.log").find("exit startup"), std::string::npos);
    EXPECT_TRUE(fe->ShutDown());
}

}  // namespace
