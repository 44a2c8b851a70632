// The artwork lookup: which directory a kind searches, the order of the
// media extensions, and the fall-back to the parent of a clone.
#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "core/olvantife.h"
#include "foundation/fileutil.h"
#include "skin/artwork.h"
#include "tests/support/skintestsupport.h"
#include "tests/support/tempstartdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets up one emulator with two artwork directories inside the "artwork" fixture. The members are
// built in the order they are declared: the start directory first, then the catalogue, and last
// the emulator pointer, which needs the catalogue to exist.
class ArtworkTest : public ::testing::Test {
protected:
    TempStartDir start{FixtureDir("artwork")};
    TestCatalogue catalogue;
    Emulator* emulator = catalogue.AddEmulator("arcade.emu");

    void SetUp() override
    {
        // These directories are given relative to the start directory, and the paths found keep
        // that form: directory, backslash, file name.
        emulator->SnapsPath = "snaps";
        emulator->BoxArtsPath = "boxarts";
    }

    GameEntry Game(const std::string& name, const std::string& cloneof = "")
    {
        GameEntry game;
        game.m_gamename = name;
        game.m_cloneof = cloneof;
        return game;
    }

    // The path found, or "(none)".
    std::string Resolve(const std::string& kind, const GameEntry& game, Emulator* emu = nullptr)
    {
        // "(none)" doubles as a marker: a failed lookup must leave the path untouched, and the
        // check below ties the returned flag to whether the path changed. A null emu is replaced
        // by the fixture's emulator, so this helper cannot test a lookup without one.
        std::string path = "(none)";
        const bool found = ResolveFile(kind, &game, &path, emu ? emu : emulator);
        EXPECT_EQ(found, path != "(none)");
        return path;
    }
};

TEST_F(ArtworkTest, MediaExtensionsAreTriedInTheirOrder)
{
    // "alpha" has both a video and a picture, so its case shows the order; a case such as e3 shows
    // that the search goes on until it reaches an extension that has a file.
    struct Case {
        const char* game;
        const char* path;
    } cases[] = {
        {"alpha", "snaps\\alpha.avi"},  // the video comes before the picture
        {"e1", "snaps\\e1.mpg"},        {"e2", "snaps\\e2.png"},
        {"e3", "snaps\\e3.jpg"},        {"e4", "snaps\\e4.tga"},
        {"e5", "snaps\\e5.bmp"},        {"e6", "snaps\\e6.lbm"},
        {"e7", "snaps\\e7.gif"},        {"mixed", "snaps\\mixed.png"},
        {"long", "(none)"},  // "jpeg" is no media extension
        {"nothing", "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolve("SNAPS", Game(c.game)), c.path) << c.game;
}

TEST_F(ArtworkTest, TheEmulatorsOwnExtensionOrderDecides)
{
    // The default extensions are freed before the new ones go in, otherwise "avi" would still be
    // found first. The new strings come from the heap because DelStrList frees them. With png
    // ahead of avi, alpha now gives its picture, and e3, which has just a jpg, gives nothing.
    DelStrList(emulator->MediaExtensions);
    for (const char* ext : {"png", "avi"})
        emulator->MediaExtensions.Add(new std::string(ext));
    EXPECT_EQ(Resolve("SNAPS", Game("alpha")), "snaps\\alpha.png");
    EXPECT_EQ(Resolve("SNAPS", Game("e3")), "(none)");
}

TEST_F(ArtworkTest, KindsInAnyCaseAndBoxArtUnderBothNames)
{
    EXPECT_EQ(Resolve("snaps", Game("e2")), "snaps\\e2.png");
    EXPECT_EQ(Resolve("Snaps", Game("e2")), "snaps\\e2.png");
    EXPECT_EQ(Resolve("BOXART", Game("gamma")), "boxarts\\gamma.png");
    EXPECT_EQ(Resolve("boxarts", Game("gamma")), "boxarts\\gamma.png");
    // An unknown or empty kind finds nothing, although alpha does exist in the snaps directory.
    EXPECT_EQ(Resolve("LOGOS", Game("alpha")), "(none)");
    EXPECT_EQ(Resolve("", Game("alpha")), "(none)");
}

// Each kind reads its own directory field and no other.
TEST_F(ArtworkTest, EveryKindHasItsOwnDirectory)
{
    // The two arrays are matched by index: fields[i] is the directory that kinds[i] must read. A
    // new kind needs an entry at the same place in both, and the loop's limit of 12 raised.
    std::string Emulator::*fields[] = {
        &Emulator::SnapsPath,   &Emulator::TitlesPath,        &Emulator::MarqueesPath,
        &Emulator::CabinetsPath, &Emulator::FlyersPath,       &Emulator::ControlPanelsPath,
        &Emulator::BezelsPath,  &Emulator::BoxArtsPath,       &Emulator::CoversPath,
        &Emulator::Other1Path,  &Emulator::Other2Path,        &Emulator::Other3Path,
    };
    const char* kinds[] = {"SNAPS",  "TITLES", "MARQUEES", "CABINETS", "FLYERS", "CONTROLPANELS",
                           "BEZELS", "BOXART", "COVERS",   "OTHER1",   "OTHER2", "OTHER3"};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(kinds[i]);
        // With every field empty the kind must find nothing; then its own field alone is filled. A
        // kind that read a neighbour's field would still find nothing in the second step.
        for (auto field : fields)
            emulator->*field = "";
        EXPECT_EQ(Resolve(kinds[i], Game("alpha")), "(none)");
        emulator->*fields[i] = "altsnaps";
        EXPECT_EQ(Resolve(kinds[i], Game("alpha")), "altsnaps\\alpha.bmp");
    }
}

TEST_F(ArtworkTest, AnEmptyDirectoryFindsNothing)
{
    // An empty directory must not turn into a search of the start directory itself.
    emulator->TitlesPath = "";
    EXPECT_EQ(Resolve("TITLES", Game("alpha")), "(none)");
}

TEST_F(ArtworkTest, AClonesParentStandsInForItsMissingArtwork)
{
    // The game's own name is tried with its extensions before the parent's, so owngame.jpg wins
    // although the parent has a png. The parent's name goes through the extensions too, which is
    // how parent2.gif is found.
    EXPECT_EQ(Resolve("SNAPS", Game("cloned", "parentgame")), "snaps\\parentgame.png");
    EXPECT_EQ(Resolve("SNAPS", Game("owngame", "parentgame")), "snaps\\owngame.jpg");
    EXPECT_EQ(Resolve("SNAPS", Game("cloned", "parent2")), "snaps\\parent2.gif");
    EXPECT_EQ(Resolve("SNAPS", Game("cloned", "noparent")), "(none)");
    EXPECT_EQ(Resolve("SNAPS", Game("cloned")), "(none)");
}

TEST_F(ArtworkTest, WithoutAnEmulatorTheCurrentOneIsSearched)
{
    Emulator* other = catalogue.AddEmulator("other.emu");
    other->SnapsPath = "altsnaps";
    catalogue.MakeCurrent(other);
    GameEntry game = Game("alpha");
    std::string path = "(none)";
    // The emulator argument is left out here, so the lookup takes the current one; the last check
    // passes one explicitly, and that one is searched although another is current.
    EXPECT_TRUE(ResolveFile("SNAPS", &game, &path));
    EXPECT_EQ(path, "altsnaps\\alpha.bmp");
    EXPECT_EQ(Resolve("SNAPS", game, emulator), "snaps\\alpha.avi");
}

TEST_F(ArtworkTest, NoEmulatorAtAllFindsNothing)
{
    // ResolveFile is called directly, since Resolve would put the fixture's emulator in place of
    // the missing one.
    OlvantiFE::Instance()->CurEmu = nullptr;
    GameEntry game = Game("alpha");
    std::string path = "(none)";
    EXPECT_FALSE(ResolveFile("SNAPS", &game, &path));
    EXPECT_EQ(path, "(none)");
}

}  // namespace
