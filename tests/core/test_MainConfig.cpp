/*
 * Checks how the front end's controller reads, saves and reports its main configuration, and how
 * it picks and remembers the current emulator. Fixture files are loaded through LoadFE, and the
 * controller's public fields are gathered into one comparable value. The first tests cover what
 * each file yields and what the log says about a missing or damaged one. The rest follow the
 * emulator records made by a load, the position file that is consulted during it, and the moves by
 * name or index afterwards.
 */
#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "tests/catalogue/catalogueprobe.h"
#include "tests/support/tempstartdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// The values a configuration gives the controller.
struct Settings {
    // The order of the fields matters: Of and the constants below fill this aggregate by position,
    // so a field added here must go to the same place in each of them.
    int XRes, YRes, BPP, Inputrepeatdelay, Screensaverdelay;
    bool HideTaskBar, USEWINDOWSSSAVER;
    std::string SSaverName, IntroVideoFilename, ExitVideoFilename, LaunchVideoFilename;
    bool UseIntroVideo, UseExitVideo, UseLaunchVideo, UseArcadeModes;
    std::vector<std::string> names;
};

// A field left out here is silently not compared. The tuple holds references into s, so with a
// temporary argument it must be used within the same full expression, as the assertions do.
auto Tied(const Settings& s)
{
    return std::tie(s.XRes, s.YRes, s.BPP, s.Inputrepeatdelay, s.Screensaverdelay, s.HideTaskBar, s.USEWINDOWSSSAVER,
                    s.SSaverName, s.IntroVideoFilename, s.ExitVideoFilename, s.LaunchVideoFilename, s.UseIntroVideo,
                    s.UseExitVideo, s.UseLaunchVideo, s.UseArcadeModes, s.names);
}

// Copies the values out, with the linked list of emulator names flattened into a vector so that it
// compares by content.
Settings Of(const OlvantiFE& fe)
{
    return {fe.XRes, fe.YRes, fe.BPP, fe.Inputrepeatdelay, fe.Screensaverdelay, fe.HideTaskBar, fe.USEWINDOWSSSAVER,
            fe.SSaverName, fe.IntroVideoFilename, fe.ExitVideoFilename, fe.LaunchVideoFilename, fe.UseIntroVideo,
            fe.UseExitVideo, fe.UseLaunchVideo, fe.UseArcadeModes, Strings(fe.EmulatorNames)};
}

const Settings kVersion2 = {800, 600, 32, 200, 60, true, true, "saver.exe /s", "intro.avi", "exit.avi", "launch.avi",
                            true, false, true, true, {"emus\\a.emu", "emus\\b.emu"}};
// Up to version 1 the screensaver pair is not read, even when present.
const Settings kVersion1 = {800, 600, 32, 200, 60, true, false, "", "intro.avi", "exit.avi", "launch.avi",
                            true, false, true, true, {"emus\\a.emu"}};
// The zeros are not the constructor's values, which are 640, 480, 16, 125 and 20. In a file that
// parses, a value that isn't found is overwritten with 0, false or empty text, and LoadFE still
// returns true.
const Settings kNothingRead = {0, 0, 0, 0, 0, false, false, "", "", "", "", false, false, false, false, {}};

struct ConfigCase {
    const char* file;
    Settings expected;
};

class MainConfigRead : public ::testing::TestWithParam<ConfigCase> {
protected:
    TempStartDir dir{FixtureDir("mainconfig")};
};

TEST_P(MainConfigRead, FollowsTheForwardOnlyReadingRules)
{
    OlvantiFE fe;
    // A locally built controller is given the base path of the shared instance. The path already
    // ends in a separator, since "config\\" is appended directly.
    fe.BasePath = OlvantiFE::Instance()->BasePath;
    EXPECT_TRUE(fe.LoadFE(fe.BasePath + "config\\" + GetParam().file));
    EXPECT_EQ(Tied(Of(fe)), Tied(GetParam().expected));
}

Settings YResBeforeXRes()
{
    Settings s = kVersion2;
    s.YRes = 0;  // it stands before "XRes", which was found first
    s.names.clear();
    return s;
}

Settings WithoutDelays()
{
    Settings s = kVersion2;
    s.XRes = 0;
    s.Inputrepeatdelay = 0;
    s.Screensaverdelay = 0;
    s.names.clear();
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MainConfigRead,
    ::testing::Values(ConfigCase{"v2.ocf", kVersion2}, ConfigCase{"v1.ocf", kVersion1},
                      ConfigCase{"no_version.ocf", kVersion1}, ConfigCase{"yres_before_xres.ocf", YResBeforeXRes()},
                      ConfigCase{"no_delays.ocf", WithoutDelays()}, ConfigCase{"wrong_root.ocf", kNothingRead}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) {
        // Test names may hold only letters, digits and underscores, so the name is cut at the dot:
        // "no_version.ocf" gives "no_version". File names must therefore differ before their first
        // dot.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

class MainConfig : public ::testing::Test {
protected:
    // Declared before the controller, so the directory is set up first and outlives it.
    TempStartDir dir{FixtureDir("mainconfig")};
    OlvantiFE fe;

    void SetUp() override { fe.BasePath = OlvantiFE::Instance()->BasePath; }
    // An index tells two records with the same definition file apart, which a comparison by name
    // could not.
    int CurrentIndex() const { return fe.EmulatorList.GetItemIndex(fe.CurrentEmulator()); }
};

TEST_F(MainConfig, MissingFileIsLoggedAndKeepsTheConstructorValues)
{
    std::string path = fe.BasePath + "config\\olvanti.ocf";
    EXPECT_FALSE(fe.LoadFE(path));
    std::string log = dir.Read("olvanti.log");
    EXPECT_THAT(log, HasSubstr("Looking for file " + path + "\n"));
    EXPECT_LT(log.find("Looking for file"), log.find("Olvanti.ocf file not found, Please Run OlvantiConfig to configure.\n"));
    // With no file to read nothing is overwritten, unlike a file with the wrong root, which zeroes
    // these fields.
    Settings defaults = {640, 480, 16, 125, 20, false, false, "", "", "", "", false, false, false, false, {}};
    EXPECT_EQ(Tied(Of(fe)), Tied(defaults));
    EXPECT_EQ(fe.CurEmu, nullptr);
}

// A file that is there but damaged is not "not found": the log says it
// could not be read, and why; the program goes on with the constructor's
// values and the owner's file stays as it was.
TEST_F(MainConfig, DamagedFileIsLoggedWithItsReason)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Columns count from 1 and bytes from 0. In the first case the two full lines take 11 and 22
    // bytes and "<XRes>800" takes 9, so the text ends at byte 42, column 10. The second needs an
    // explicit length because a string built from the bare literal would stop at the zero byte.
    const Case cases[] = {
        {"cut short", "<Olvanti>\r\n<Version>2</Version>\r\n<XRes>800",
         "not well formed: the end of the text inside the element \"XRes\" at line 3, column 10 (byte 42)"},
        {"a zero byte", std::string("<Olvanti>\r\n<Version>2\0</Version>\r\n</Olvanti>\r\n", 44),
         "not well formed: a zero byte inside the element \"Version\" at line 2, column 11 (byte 21)"},
        {"empty", "", "empty"},
    };
    for (const Case& c : cases) {
        dir.Write("config/olvanti.ocf", c.bytes);
        const std::string path = fe.BasePath + "config\\olvanti.ocf";
        // The log grows from case to case, so only the text added after this point is examined.
        size_t before = dir.Read("olvanti.log").size();
        EXPECT_FALSE(fe.LoadFE(path)) << c.what;
        const std::string log = dir.Read("olvanti.log").substr(before);
        EXPECT_THAT(log, HasSubstr("Olvanti.ocf could not be read (" + path + "): " + c.reason +
                                   ". Please Run OlvantiConfig to configure.\n"))
            << c.what;
        EXPECT_THAT(log, ::testing::Not(HasSubstr("not found"))) << c.what;
        EXPECT_EQ(dir.Read("config/olvanti.ocf"), c.bytes) << c.what;
        EXPECT_EQ(fe.XRes, 640) << c.what;
    }
}

TEST_F(MainConfig, SavingWritesVersion2AndEveryValueInTheFilesForm)
{
    fe.LoadFE(fe.BasePath + "config\\v2.ocf");
    fe.SaveFE("config\\saved.ocf");
    // The comparison is byte for byte, so v2.ocf must itself be kept in exactly the form the
    // writer produces.
    EXPECT_EQ(dir.Read("config/saved.ocf"), dir.Read("config/v2.ocf"));

    OlvantiFE old;
    old.BasePath = fe.BasePath;
    old.LoadFE(fe.BasePath + "config\\v1.ocf");
    old.SaveFE("config\\from_v1.ocf");
    std::string text = dir.Read("config/from_v1.ocf");
    EXPECT_THAT(text, HasSubstr("<Olvanti>\r\n<Version>2</Version>\r\n"));
    // The pair skipped on reading a version 1 file is still written, with the values the load
    // left: False and an empty element.
    EXPECT_THAT(text, HasSubstr("<USEWINDOWSSSAVER>False</USEWINDOWSSSAVER>\r\n<SSaverName/>\r\n"));
}

TEST_F(MainConfig, EveryNamedEmulatorGetsARecordEvenWhenItsFileIsMissing)
{
    fe.LoadFE(fe.BasePath + "config\\v2.ocf");
    ASSERT_EQ(fe.EmulatorList.Count(), 2);
    EXPECT_EQ(static_cast<Emulator*>(fe.EmulatorList.GetItem(1))->DefinitionFile, "emus\\b.emu");
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("Could not load emus\\b.emu \n Please Run OlvantiConfig to configure."));
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(fe.CurName, fe.EmulatorNames.head);
}

TEST_F(MainConfig, PositionFileMakesItsEmulatorCurrent)
{
    // Must be written before LoadFE, which chooses the current emulator. It lies under the drive's
    // root, where the rooted path \config\Olvanti.nfo leads.
    WriteHostBytes(dir.drive() + "/config/Olvanti.nfo", "<CurrentEmulator>emus\\b.emu</CurrentEmulator>\r\n");
    fe.LoadFE(fe.BasePath + "config\\v2.ocf");
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_EQ(fe.CurName, fe.EmulatorNames.tail);
}

// A damaged emulator position file says so, with its name and reason, and
// the first emulator serves.
TEST_F(MainConfig, DamagedPositionFileIsLoggedWithItsReason)
{
    // The opening tag takes 17 bytes and the name 10, so the text breaks off at byte 27, column
    // 28.
    WriteHostBytes(dir.drive() + "/config/Olvanti.nfo", "<CurrentEmulator>emus\\b.emu");
    fe.LoadFE(fe.BasePath + "config\\v2.ocf");
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_THAT(dir.Read("olvanti.log"),
                HasSubstr("Position file \\config\\Olvanti.nfo (" + dir.drive() +
                          "/config/Olvanti.nfo) could not be read: not well formed: the end of the "
                          "text inside the element \"CurrentEmulator\" at line 1, column 28 (byte 27)\n"));
}

TEST_F(MainConfig, PositionNamingNoConfiguredEmulatorGivesTheFirst)
{
    // Definition names are compared with regard to letter case, so this matches neither record.
    WriteHostBytes(dir.drive() + "/config/Olvanti.nfo", "<CurrentEmulator>EMUS\\B.EMU</CurrentEmulator>\r\n");
    fe.LoadFE(fe.BasePath + "config\\v2.ocf");
    EXPECT_EQ(CurrentIndex(), 0);
}

TEST_F(MainConfig, SavedPositionHoldsTheCurrentDefinitionFile)
{
    fe.LoadFE(fe.BasePath + "config\\v2.ocf");
    EXPECT_TRUE(fe.MoveToEmulator(std::string("emus\\b.emu")));
    fe.SavePosition();
    EXPECT_EQ(ReadHostBytes(dir.drive() + "/config/Olvanti.nfo"),
              "<CurrentEmulator>emus\\b.emu</CurrentEmulator>\r\n");
}

TEST_F(MainConfig, WithoutCurrentEmulatorNoPositionIsWritten)
{
    // Nothing has been loaded, so there is no current emulator and the earlier contents must
    // survive.
    WriteHostBytes(dir.drive() + "/config/Olvanti.nfo", "old");
    fe.SavePosition();
    EXPECT_EQ(ReadHostBytes(dir.drive() + "/config/Olvanti.nfo"), "old");
}

TEST_F(MainConfig, SameFileNamedTwiceGivesTwoRecordsAndNameLookupFindsTheFirst)
{
    fe.LoadFE(fe.BasePath + "config\\same_twice.ocf");
    ASSERT_EQ(fe.EmulatorList.Count(), 2);
    // Starting from the second record makes the lookup's effect visible: the index goes from 1 to
    // 0. The failed lookup after it leaves the current emulator alone.
    fe.MoveToEmulator(1);
    EXPECT_TRUE(fe.MoveToEmulator(std::string("emus\\a.emu")));
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_FALSE(fe.MoveToEmulator(std::string("emus\\A.emu")));
    EXPECT_EQ(CurrentIndex(), 0);
}

TEST_F(MainConfig, IndexOutsideTheListLeavesNoCurrentEmulator)
{
    fe.LoadFE(fe.BasePath + "config\\v2.ocf");
    // The load made record 0 current and valid indexes are 0 and 1. A failed move by index clears
    // both pointers, whereas a failed move by name keeps them.
    EXPECT_FALSE(fe.MoveToEmulator(2));
    EXPECT_EQ(fe.CurEmu, nullptr);
    EXPECT_EQ(fe.CurName, nullptr);
    EXPECT_FALSE(fe.MoveToEmulator(-1));
    EXPECT_EQ(fe.CurEmu, nullptr);
}

}  // namespace
