// The screen set-up: each element name the skin may use is filled from the
// current emulator, its current category and that category's current game,
// found by name key or exact name as each name is, visible or not as each
// name asks.
#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "skin/skinscreen.h"
#include "skin/uiimage.h"
#include "skin/uitext.h"
#include "tests/support/skintestsupport.h"
#include "tests/support/tempstartdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a text element, which is type 1. The keys follow the order in which the reader searches
// for them, since it only looks forward. The content starts as "unset", so a test can tell an
// element that was passed over from one that was filled with an empty value.
std::string Text(const std::string& name, bool visible = true)
{
    return ElementXml(1, "<Name>" + name + "</Name><X2>300</X2><Y2>40</Y2><Visible>" +
                             (visible ? "True" : "False") + "</Visible><Text>unset</Text>");
}

// The image counterpart, type 2, with "unset" in its file name for the same purpose. A test that
// expects "" therefore proves that the set-up emptied the element.
std::string Image(const std::string& name, bool visible = true)
{
    return ElementXml(2, "<Name>" + name + "</Name><X2>100</X2><Y2>100</Y2><Visible>" +
                             (visible ? "True" : "False") +
                             "</Visible><FixedFileName>unset</FixedFileName>");
}

// Each test starts from one emulator with three categories. Shooters is the second of them and
// hero is its first game, which is where "Catagory 1 of 3" and "Game 0 of 25" come from. Members
// are built in declaration order and destroyed in reverse, so the start directory is there before
// the catalogue and the screen and outlasts both.
class ScreenContentTest : public BackBufferTest {
protected:
    TempStartDir start{FixtureDir("content")};
    TestCatalogue catalogue;
    // Shortcuts to catalogue entries that tests change in place. The fixture never deletes them.
    Emulator* emulator = nullptr;
    GameList* shooters = nullptr;
    GameEntry* hero = nullptr;
    SkinScreen screen;

    void SetUp() override
    {
        // An override replaces the base version, so the base set-up has to be called by hand, here
        // before anything else is built.
        BackBufferTest::SetUp();
        emulator = catalogue.AddEmulator("arcade.emu");
        emulator->EmulatorDisplayName = "Arcade Classics";
        emulator->EmulatorLogoFile = "logo.png";
        // Paired by index with the member pointers below: entry 5, "cpanels", goes to
        // ControlPanelsPath. Each directory name is different, so an element filled from the wrong
        // path shows up in the comparison.
        const char* dirs[] = {"snaps",   "titles", "marquees", "cabinets",
                              "flyers",  "cpanels", "bezels",  "boxarts",
                              "covers",  "other1", "other2",   "other3"};
        std::string Emulator::*fields[] = {
            &Emulator::SnapsPath,   &Emulator::TitlesPath,  &Emulator::MarqueesPath,
            &Emulator::CabinetsPath, &Emulator::FlyersPath, &Emulator::ControlPanelsPath,
            &Emulator::BezelsPath,  &Emulator::BoxArtsPath, &Emulator::CoversPath,
            &Emulator::Other1Path,  &Emulator::Other2Path,  &Emulator::Other3Path,
        };
        // The bound must equal the length of both arrays. A path added to them without raising it
        // would stay unassigned.
        for (int i = 0; i < 12; ++i)
            emulator->*fields[i] = dirs[i];

        // The order of these calls fixes the category indexes: Puzzles 0, Shooters 1, Sports 2.
        catalogue.AddList(emulator, "Puzzles");
        shooters = catalogue.AddList(emulator, "Shooters");
        shooters->Catagory_Image = "shooters.png";
        catalogue.AddList(emulator, "Sports");
        hero = catalogue.AddGame(shooters, "hero");
        hero->m_description = "Hero of the Skies";
        hero->m_manufacturer = "Nimbus Works";
        // Has a value although the tests expect GAME_CLONEOF to stay "unset", so that result
        // cannot come from an empty field. The value also names the game whose artwork may stand
        // in.
        hero->m_cloneof = "parent";
        hero->m_catinfo = "Shooter / Vertical";
        hero->year = 1987;
        hero->orientation = "vertical";
        hero->screentype = "raster";
        hero->xsize = 224;
        hero->ysize = 288;
        hero->controls = "joy8way";
        hero->NOSP = 2;
        hero->MNOP = 1;
        hero->Gameplay = "Good";
        hero->ControlLayout = "two buttons";
        // Runs from 1 to 24, which with hero makes the 25 games seen in GAME_INDEX.
        for (int i = 1; i < 25; ++i)
            catalogue.AddGame(shooters, "filler" + std::to_string(i));
        catalogue.MakeCurrent(shooters, hero);
    }

    // The position of an element in the vector is the index that TextAt and ImageAt take later.
    void Load(const std::vector<std::string>& elements)
    {
        LoadScreen(&screen, ScreenXml("Main", elements));
    }

    // Runs the three set-ups from emulator to category to game. Each one fills only its own names,
    // so tests about one level call that set-up directly.
    void SetupAll()
    {
        screen.SetupEmulatorSpecific();
        screen.SetupCatagorySpecific();
        screen.SetupGameSpecific();
    }

    // The cast is unchecked, so the caller must know which class stands at the index. ImageAt has
    // the same rule.
    UIText* TextAt(int index) { return static_cast<UIText*>(screen.Elements.GetItem(index)); }
    UIImage* ImageAt(int index) { return static_cast<UIImage*>(screen.Elements.GetItem(index)); }
    // Looks up by name and uses the result without a null check, so the name must be on the loaded
    // screen.
    std::string TextOf(const std::string& name)
    {
        return static_cast<UIText*>(screen.Find(name))->Text;
    }
    std::string FileOf(const std::string& name)
    {
        return static_cast<UIImage*>(screen.Find(name))->FixedFileName;
    }
};

TEST_F(ScreenContentTest, EveryNameIsFilledFromTheCatalogue)
{
    // The table serves twice: the first column builds the screen and the second is what each
    // element must hold afterwards. A new name needs only a new row.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"EMULATOR_TEXT", "Arcade Classics"},
        {"CATAGORY_TEXT", "Shooters"},
        {"CATAGORY_INDEX", "Catagory 1 of 3"},
        {"GAME_NAME", "hero"},
        {"GAME_DESCRIPTION", "Hero of the Skies"},
        {"GAME_MANUFACTURER", "Nimbus Works"},
        {"GAME_YEAR", "1987"},
        {"GAME_CATINFO", "Shooter / Vertical"},
        {"GAME_ORIENTATION", "vertical"},
        {"GAME_SCREENTYPE", "raster"},
        {"GAME_XSIZE", "224"},
        {"GAME_YSIZE", "288"},
        {"GAME_CONTROLS", "joy8way"},
        {"GAME_NOSP", "2"},
        {"GAME_MNOP", "1"},
        {"GAME_GAMEPLAY", "Good"},
        {"GAME_CONTROLLO", "two buttons"},
        {"GAME_INDEX", "Game 0 of 25"},
        // Named in the default screen, filled by nothing.
        {"GAME_CLONEOF", "unset"},
    };
    // Artwork is expected as directory, game name and the extension of the picture found, relative
    // to the start directory. The control icon is the exception and carries the full path.
    const std::vector<std::pair<std::string, std::string>> images = {
        {"EMULATOR_IMAGE", "logo.png"},
        {"CATAGORY_IMAGE", "shooters.png"},
        {"SNAPS", "snaps\\hero.png"},
        {"TITLES", "titles\\hero.png"},
        {"MARQUEES", "marquees\\hero.png"},
        {"CABINETS", "cabinets\\hero.png"},
        {"FLYERS", "flyers\\hero.png"},
        {"CONTROLPANELS", "cpanels\\hero.png"},
        {"BEZELS", "bezels\\hero.png"},
        {"BOXART", "boxarts\\hero.png"},
        {"COVERS", "covers\\hero.png"},
        {"OTHER1", "other1\\hero.png"},
        {"OTHER2", "other2\\hero.png"},
        {"OTHER3", "other3\\hero.png"},
        {"GAME_CONTROLS1", start.path() + "\\skins\\shared\\controls\\joy8way.png"},
        {"GAME_CONTROLIMAGE", "unset"},
        {"BACKGROUND", "unset"},
    };
    std::vector<std::string> elements;
    for (const auto& t : texts)
        elements.push_back(Text(t.first));
    for (const auto& i : images)
        elements.push_back(Image(i.first));
    Load(elements);
    OVRect offset{0, 0, 0, 0};
    // Loading leaves images dirty. Rendering once first clears that, so any Dirty flag seen after
    // the set-up was raised by the set-up itself. Without this step the check on the "unset"
    // images below would fail.
    screen.PreRender(&offset);
    SetupAll();

    for (const auto& t : texts)
        EXPECT_EQ(TextOf(t.first), t.second) << t.first;
    for (const auto& i : images) {
        EXPECT_EQ(FileOf(i.first), i.second) << i.first;
        const bool filled = i.second != "unset";
        EXPECT_EQ(static_cast<UIImage*>(screen.Find(i.first))->Dirty, filled) << i.first;
    }
}

TEST_F(ScreenContentTest, IndexesCountFromZero)
{
    Load({Text("CATAGORY_INDEX"), Text("GAME_INDEX")});
    // Selects Puzzles at index 0 with no current game, which is enough because only the category
    // set-up runs next.
    catalogue.MakeCurrent(static_cast<GameList*>(emulator->GameLists.GetItem(0)), nullptr);
    screen.SetupCatagorySpecific();
    EXPECT_EQ(TextAt(0)->Text, "Catagory 0 of 3");

    // Item 2 is filler2, after hero at 0 and filler1 at 1.
    catalogue.MakeCurrent(shooters, static_cast<GameEntry*>(shooters->Games.GetItem(2)));
    screen.SetupCatagorySpecific();
    screen.SetupGameSpecific();
    EXPECT_EQ(TextAt(0)->Text, "Catagory 1 of 3");
    EXPECT_EQ(TextAt(1)->Text, "Game 2 of 25");
}

TEST_F(ScreenContentTest, NameKeysIgnoreCaseExactNamesDoNot)
{
    // The game name, the emulator text and the snapshot are matched without regard to case. The
    // category text, the control icon and the category image need the exact spelling, so their
    // lower-case forms stay "unset".
    Load({Text("game_name"), Text("catagory_text"), Text("Emulator_Text"), Image("snaps"),
          Image("game_controls1"), Image("catagory_image")});
    SetupAll();
    EXPECT_EQ(TextAt(0)->Text, "hero");
    EXPECT_EQ(TextAt(1)->Text, "unset");
    EXPECT_EQ(TextAt(2)->Text, "Arcade Classics");
    EXPECT_EQ(ImageAt(3)->FixedFileName, "snaps\\hero.png");
    EXPECT_EQ(ImageAt(4)->FixedFileName, "unset");
    EXPECT_EQ(ImageAt(5)->FixedFileName, "unset");
}

TEST_F(ScreenContentTest, WhichMatchesAreFilledAndWhetherHiddenOnesAre)
{
    // Three rules show here. GAME_NAME and MARQUEES fill every visible match. EMULATOR_TEXT fills
    // just the first match, even a hidden one, so index 3 is filled and visible index 4 is not.
    // Hidden elements are also filled for CATAGORY_TEXT and CATAGORY_IMAGE, but not for
    // EMULATOR_IMAGE, CATAGORY_INDEX or SNAPS.
    Load({Text("GAME_NAME"), Text("GAME_NAME"), Text("GAME_NAME", false),
          Text("EMULATOR_TEXT", false), Text("EMULATOR_TEXT"), Image("EMULATOR_IMAGE", false),
          Text("CATAGORY_TEXT", false), Image("CATAGORY_IMAGE", false),
          Text("CATAGORY_INDEX", false), Image("SNAPS", false), Image("MARQUEES"),
          Image("MARQUEES")});
    SetupAll();
    EXPECT_EQ(TextAt(0)->Text, "hero");
    EXPECT_EQ(TextAt(1)->Text, "hero");
    EXPECT_EQ(TextAt(2)->Text, "unset");
    EXPECT_EQ(TextAt(3)->Text, "Arcade Classics");
    EXPECT_EQ(TextAt(4)->Text, "unset");
    EXPECT_EQ(ImageAt(5)->FixedFileName, "unset");
    EXPECT_EQ(TextAt(6)->Text, "Shooters");
    EXPECT_EQ(ImageAt(7)->FixedFileName, "shooters.png");
    EXPECT_EQ(TextAt(8)->Text, "unset");
    EXPECT_EQ(ImageAt(9)->FixedFileName, "unset");
    EXPECT_EQ(ImageAt(10)->FixedFileName, "marquees\\hero.png");
    EXPECT_EQ(ImageAt(11)->FixedFileName, "marquees\\hero.png");
}

// Texts go to text elements only and files to image elements only; a
// first match of the wrong class is not passed over for a later one.
TEST_F(ScreenContentTest, AnElementOfTheWrongClassIsLeftAlone)
{
    // The image at index 2 uses up the match for EMULATOR_TEXT, so the text at 3 stays "unset".
    // Indexes 5 and 6 repeat this for CATAGORY_INDEX.
    Load({Image("GAME_NAME"), Text("SNAPS"), Image("EMULATOR_TEXT"), Text("EMULATOR_TEXT"),
          Text("EMULATOR_IMAGE"), Image("CATAGORY_INDEX"), Text("CATAGORY_INDEX")});
    SetupAll();
    EXPECT_EQ(ImageAt(0)->FixedFileName, "unset");
    EXPECT_EQ(TextAt(1)->Text, "unset");
    EXPECT_EQ(ImageAt(2)->FixedFileName, "unset");
    EXPECT_EQ(TextAt(3)->Text, "unset");
    EXPECT_EQ(TextAt(4)->Text, "unset");
    EXPECT_EQ(TextAt(6)->Text, "unset");
}

TEST_F(ScreenContentTest, ControlIconsComeFromTheSharedControlsDirectory)
{
    // A null icon means the element must stay untouched. The control name is compared with its
    // case, so "dial" gives spinner.png while "Dial" gives nothing.
    struct Case {
        const char* controls;
        const char* icon;
    } cases[] = {
        {"joy4way", "joy4way.png"},
        {"joy8way", "joy8way.png"},
        {"trackball", "trackball.png"},
        {"dial", "spinner.png"},
        {"joy2way-horiz", "joy2way-horiz.png"},
        {"joy2way-vert", "joy2way-vert.png"},
        {"joy4way-diag", "joy4way-diag.png"},
        {"Dial", nullptr},
        {"paddle", nullptr},
        {"", nullptr},
    };
    // Ends in a path separator, which is why "skins" is appended to it directly below.
    const std::string base = OlvantiFE::Instance()->BasePath;
    ASSERT_FALSE(base.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controls);
        // A fresh screen for each case, so no icon from the previous case can pass for a result.
        SkinScreen icons;
        LoadScreen(&icons, ScreenXml("Main", {Image("GAME_CONTROLS1")}));
        auto* image = static_cast<UIImage*>(icons.Elements.GetItem(0));
        // Loading set the flag, so it is cleared to show whether this set-up raises it.
        image->Dirty = false;
        hero->controls = c.controls;
        icons.SetupGameSpecific();
        if (c.icon) {
            EXPECT_EQ(image->FixedFileName,
                      base + "skins\\shared\\controls\\" + std::string(c.icon));
            EXPECT_TRUE(image->Dirty);
        } else {
            EXPECT_EQ(image->FixedFileName, "unset");
            EXPECT_FALSE(image->Dirty);
        }
    }
}

TEST_F(ScreenContentTest, ArtworkComesFromTheEmulatorTheGameNames)
{
    Emulator* other = catalogue.AddEmulator("other.emu");
    other->SnapsPath = "othersnaps";
    Load({Image("SNAPS"), Text("EMULATOR_TEXT")});
    // One element serves all cases. The first leaves "othersnaps" in it, so the later ones prove
    // that an empty, unknown or differently cased emulator name really goes back to the current
    // emulator's directory.
    struct Case {
        const char* field;
        const char* snap;
    } cases[] = {
        {"other.emu", "othersnaps\\hero.gif"},
        {"", "snaps\\hero.png"},
        {"unknown.emu", "snaps\\hero.png"},
        {"OTHER.EMU", "snaps\\hero.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        hero->Emulator = c.field;
        SetupAll();
        EXPECT_EQ(ImageAt(0)->FixedFileName, c.snap);
        // The texts keep coming from the current emulator.
        EXPECT_EQ(TextAt(1)->Text, "Arcade Classics");
    }
}

TEST_F(ScreenContentTest, MissingArtworkEmptiesTheElementAndAParentStandsIn)
{
    GameEntry* clone = catalogue.AddGame(shooters, "clone");
    clone->m_cloneof = "parent";
    GameEntry* orphan = catalogue.AddGame(shooters, "orphan");
    // The clone takes its parent's picture through m_cloneof, here with the extension .jpg. The
    // orphan names no parent, so nothing can stand in for it.
    Load({Image("SNAPS"), Image("TITLES")});

    catalogue.MakeCurrent(shooters, clone);
    SetupAll();
    EXPECT_EQ(ImageAt(0)->FixedFileName, "snaps\\parent.jpg");
    EXPECT_TRUE(ImageAt(0)->Dirty);

    catalogue.MakeCurrent(shooters, orphan);
    SetupAll();
    // The element still held the parent's picture from the step before. It has to be emptied, or
    // the last game's artwork would stay beside the new game.
    EXPECT_EQ(ImageAt(0)->FixedFileName, "");
    EXPECT_FALSE(ImageAt(0)->Dirty);
    EXPECT_FALSE(ImageAt(0)->Loaded);
    EXPECT_EQ(ImageAt(1)->FixedFileName, "");
}

// The logo and the category picture give their bitmap back at once.
TEST_F(ScreenContentTest, TheLogoIsReleasedAtOnceAndLoadedWhenDrawn)
{
    Load({Image("EMULATOR_IMAGE")});
    UIImage* logo = ImageAt(0);
    // Loaded by hand first, so that the release in the set-up can be observed.
    ASSERT_TRUE(logo->Load("logo.png"));
    screen.SetupEmulatorSpecific();
    EXPECT_FALSE(logo->Loaded);
    EXPECT_TRUE(logo->Dirty);
    OVRect offset{0, 0, 0, 0};
    // The set-up left the element dirty but without a bitmap; rendering is what loads it again.
    screen.PreRender(&offset);
    EXPECT_TRUE(logo->Loaded);
}

TEST_F(ScreenContentTest, WithoutListOrGameNothingChanges)
{
    Load({Text("CATAGORY_TEXT"), Text("GAME_NAME"), Image("SNAPS")});
    // Without a game the category is still filled, while the game's elements keep what they had.
    shooters->CurGame = nullptr;
    screen.SetupCatagorySpecific();
    screen.SetupGameSpecific();
    EXPECT_EQ(TextAt(0)->Text, "Shooters");
    EXPECT_EQ(TextAt(1)->Text, "unset");
    EXPECT_EQ(ImageAt(2)->FixedFileName, "unset");

    emulator->CurGameList = nullptr;
    // The step before filled this text, so it is reset to make an unwanted fill visible.
    TextAt(0)->SetText(std::string("unset"));
    screen.SetupCatagorySpecific();
    screen.SetupGameSpecific();
    EXPECT_EQ(TextAt(0)->Text, "unset");

    OlvantiFE::Instance()->CurEmu = nullptr;
    SetupAll();
    EXPECT_EQ(TextAt(0)->Text, "unset");
}

TEST_F(ScreenContentTest, SetTextInfoFillsTheFirstVisibleTextOfThatKey)
{
    Load({Text("CAPTION"), Text("CAPTION"), Text("HIDDEN", false), Image("PICTURE")});
    // The key ignores case, and both calls reach the first CAPTION: "first" is replaced by the
    // number, stored as the text "12". The second CAPTION is never reached.
    screen.SetTextInfo("caption", std::string("first"));
    screen.SetTextInfo("CAPTION", 12);
    screen.SetTextInfo("HIDDEN", std::string("never"));
    screen.SetTextInfo("PICTURE", std::string("never"));
    EXPECT_EQ(TextAt(0)->Text, "12");
    EXPECT_EQ(TextAt(1)->Text, "unset");
    EXPECT_EQ(TextAt(2)->Text, "unset");
}

}  // namespace
