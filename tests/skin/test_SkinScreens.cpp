// The screens of a skin: which one is current after loading, stepping and
// going to a title, the default screens of a new skin, and what a screen
// does with its elements each frame and around a child program.
#include "skin/defaultart.h"
#include "skin/skin.h"
#include "skin/skinscreen.h"
#include "skin/uiimage.h"
#include "skin/uitext.h"
#include "tests/support/skintestsupport.h"
#include "tests/support/tempstartdir.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// A skin whose screens carry these titles, in this order.
void AddScreens(Skin* skin, std::initializer_list<const char*> titles)
{
    for (const char* title : titles) {
        SkinScreen* screen = new SkinScreen;
        screen->Title = title;
        skin->Screens.Add(screen);
    }
    // The first title becomes the current screen, so the list must not be empty: begin() is
    // dereferenced without a check.
    skin->GotoScreen(*titles.begin());
}

// Returns the current title, or "(none)" when there is no current screen. Each call also checks
// that CurrentScreen and CurrentNode name the same screen, so every title comparison below tests
// that pairing too. The check is an EXPECT because googletest's ASSERT macros need a function
// returning void.
std::string Current(const Skin& skin)
{
    EXPECT_EQ(skin.CurrentScreen, skin.CurrentNode ? skin.CurrentNode->item : nullptr);
    return skin.CurrentScreen ? skin.CurrentScreen->Title : "(none)";
}

TEST(SkinScreens, StepsWrapAndPassOverTheScreensaver)
{
    Skin skin;
    AddScreens(&skin, {"Main", "Info1", "ScreenSaver"});
    skin.NextScreen();
    EXPECT_EQ(Current(skin), "Info1");
    skin.NextScreen();
    EXPECT_EQ(Current(skin), "Main");
    // Going back from the head wraps to the tail, which is the screensaver here, so the step goes
    // on to Info1.
    skin.PrevScreen();
    EXPECT_EQ(Current(skin), "Info1");
    skin.PrevScreen();
    EXPECT_EQ(Current(skin), "Main");

    // Stepping passes the screensaver over, but naming its title selects it. From there, a step
    // forward wraps to Main and a step back reaches Info1.
    skin.GotoScreen("ScreenSaver");
    EXPECT_EQ(Current(skin), "ScreenSaver");
    skin.NextScreen();
    EXPECT_EQ(Current(skin), "Main");
    skin.GotoScreen("ScreenSaver");
    skin.PrevScreen();
    EXPECT_EQ(Current(skin), "Info1");
}

TEST(SkinScreens, SeveralScreensaversInARowArePassedOver)
{
    Skin skin;
    // By index, forward from 0 passes 1 and 2 and lands on 3; the next step passes 4 and wraps to
    // 0; back from 0 passes 4 and lands on 3. A step that skipped just one screensaver would stop
    // on index 2.
    AddScreens(&skin, {"Main", "ScreenSaver", "ScreenSaver", "Info1", "ScreenSaver"});
    skin.NextScreen();
    EXPECT_EQ(Current(skin), "Info1");
    skin.NextScreen();
    EXPECT_EQ(Current(skin), "Main");
    skin.PrevScreen();
    EXPECT_EQ(Current(skin), "Info1");
}

TEST(SkinScreens, StepsThatEndWhereTheyStarted)
{
    // With one screen, both directions wrap round to the screen they left.
    Skin single;
    AddScreens(&single, {"Main"});
    single.NextScreen();
    EXPECT_EQ(Current(single), "Main");
    single.PrevScreen();
    EXPECT_EQ(Current(single), "Main");

    // Only the screensaver's screens: the step ends, on one of them.
    Skin saversOnly;
    // A search for a screen that isn't a screensaver finds none here, so it has to be bounded or
    // NextScreen would loop for good.
    AddScreens(&saversOnly, {"ScreenSaver", "ScreenSaver"});
    saversOnly.NextScreen();
    EXPECT_EQ(Current(saversOnly), "ScreenSaver");

    // Nothing was loaded or created, so there is no current screen; each of these calls must cope
    // with that and leave it so.
    Skin empty;
    empty.NextScreen();
    empty.PrevScreen();
    empty.Display();
    empty.SetupEmulatorSpecific();
    empty.SetupCatagorySpecific();
    empty.SetupGameSpecific();
    EXPECT_EQ(Current(empty), "(none)");
}

TEST(SkinScreens, GotoScreenComparesTheTitleExactly)
{
    Skin skin;
    AddScreens(&skin, {"Main", "Info1", "Main"});
    skin.GotoScreen("Info1");
    // "main" differs only in case and "Info" is only the start of a title. Neither matches, and a
    // failed search leaves the current screen as it was.
    skin.GotoScreen("main");
    EXPECT_EQ(Current(skin), "Info1");
    skin.GotoScreen("Info");
    EXPECT_EQ(Current(skin), "Info1");
    skin.GotoScreen("Main");
    // Two screens are titled Main, so the title couldn't tell them apart; the node can. Index 2
    // comes right after Info1, yet the head is chosen: the search runs from the start of the list,
    // not from the current screen.
    EXPECT_EQ(skin.CurrentNode, skin.Screens.head);

    EXPECT_EQ(skin.Find("Info1"), skin.Screens.GetItem(1));
    EXPECT_EQ(skin.Find("INFO1"), nullptr);
}

// Stepping refills the new screen: its elements are dirty again.
TEST(SkinScreens, SteppingMakesEveryElementDirty)
{
    Skin skin;
    skin.CreateNew();
    // The flags are cleared by hand on all screens first, so that a true one afterwards can only
    // come from NextScreen.
    for (ListItem* s = skin.Screens.head; s; s = s->next) {
        for (ListItem* e = static_cast<SkinScreen*>(s->item)->Elements.head; e; e = e->next)
            static_cast<UIObject*>(e->item)->Dirty = false;
    }
    skin.NextScreen();
    // All screens are checked, including those that the step neither left nor entered.
    for (ListItem* s = skin.Screens.head; s; s = s->next) {
        for (ListItem* e = static_cast<SkinScreen*>(s->item)->Elements.head; e; e = e->next)
            EXPECT_TRUE(static_cast<UIObject*>(e->item)->Dirty);
    }
}

TEST(SkinScreens, ANewSkinHasMainInfoAndScreensaver)
{
    Skin skin;
    // The resolution has to be set before CreateNew, which sizes the backgrounds from it.
    skin.XRes = 800;
    skin.YRes = 600;
    skin.CreateNew();
    // An ASSERT, since the lines below dereference the items at 0 to 2.
    ASSERT_EQ(skin.Screens.Count(), 3);
    EXPECT_EQ(static_cast<SkinScreen*>(skin.Screens.GetItem(0))->Title, "Main");
    EXPECT_EQ(static_cast<SkinScreen*>(skin.Screens.GetItem(1))->Title, "Info1");
    EXPECT_EQ(static_cast<SkinScreen*>(skin.Screens.GetItem(2))->Title, "ScreenSaver");
    EXPECT_EQ(Current(skin), "Main");
    const UIObject* background =
        static_cast<SkinScreen*>(skin.Screens.GetItem(2))->Find("BACKGROUND");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Rect.right, 800);
    EXPECT_EQ(background->Rect.bottom, 600);

    // Stop must clear the current screen and node along with the list, because Current() reads
    // through both.
    skin.Stop();
    EXPECT_EQ(skin.Screens.Count(), 0);
    EXPECT_EQ(Current(skin), "(none)");
}

TEST(DefaultScreen, ThirtyEightRowsOnlyTheBackgroundVisible)
{
    ASSERT_EQ(defaultartCount, 38);
    int visible = 0;
    for (int i = 0; i < defaultartCount; ++i)
        visible += defaultart[i].visible ? 1 : 0;
    // One visible row in total, and row 0 being visible, together mean that rows 1 to 37 are
    // hidden.
    EXPECT_EQ(visible, 1);
    EXPECT_STREQ(defaultart[0].name, "BACKGROUND");
    EXPECT_TRUE(defaultart[0].visible);
    EXPECT_STREQ(defaultart[37].name, "GAME_ROTATINGPREVIEWS");
}

// Each row becomes an element of its class, named, placed and shown as
// the row says.
TEST(DefaultScreen, CreateNewBuildsOneElementPerRow)
{
    SkinScreen screen;
    screen.CreateNew(800, 600);
    EXPECT_EQ(screen.Title, "New Screen");
    ASSERT_EQ(screen.Elements.Count(), 38);

    // List and table are walked in step, element i against row i, so the order of the elements is
    // tested as well as their contents.
    ListItem* node = screen.Elements.head;
    for (int i = 0; i < defaultartCount; ++i) {
        const DefaultElement& row = defaultart[i];
        SCOPED_TRACE(row.name);
        ASSERT_NE(node, nullptr);
        const UIObject* element = static_cast<UIObject*>(node->item);
        EXPECT_EQ(element->Name, row.name);
        EXPECT_EQ(element->NameCrc, NameKey(row.name));
        EXPECT_EQ(element->Type, row.type);
        EXPECT_EQ(element->Visible, row.visible);
        // Row 0 is the background: its right and bottom edges come from the arguments of
        // CreateNew, not from the table.
        if (i == 0) {
            EXPECT_EQ(element->Rect.right, 800);
            EXPECT_EQ(element->Rect.bottom, 600);
        } else {
            EXPECT_EQ(element->Rect.left, row.x);
            EXPECT_EQ(element->Rect.top, row.y);
            EXPECT_EQ(element->Rect.right, row.x2);
            EXPECT_EQ(element->Rect.bottom, row.y2);
        }
        node = node->next;
    }
    // After 38 steps the list must be used up, with no element beyond the last row.
    EXPECT_EQ(node, nullptr);

    // The loop compares with the table itself, so a changed row would still pass it. These literal
    // values pin one row down.
    const UIObject* snaps = screen.Find("SNAPS");
    ASSERT_NE(snaps, nullptr);
    EXPECT_EQ(snaps->Rect.right, 320);
    EXPECT_EQ(snaps->Rect.bottom, 200);
    EXPECT_EQ(static_cast<const UIImage*>(screen.Find("BACKGROUND"))->FixedFileName, "nofile");
}

TEST(DefaultScreen, FindByNameIsExactFindByKeyIgnoresCase)
{
    SkinScreen screen;
    screen.CreateNew(640, 480);
    // The string overload compares case as well; the key overload finds the same element because
    // NameKey gives equal keys for "snaps" and "SNAPS".
    EXPECT_EQ(screen.Find("snaps"), nullptr);
    ASSERT_NE(screen.Find(NameKey("snaps")), nullptr);
    EXPECT_EQ(screen.Find(NameKey("snaps"))->Name, "SNAPS");
    EXPECT_EQ(NameKey("GAME_NAME"), NameKey("Game_Name"));
}

// Googletest builds a new fixture object for each test, so every test has its own start directory,
// and a file such as two.skn written by one isn't left for the next.
class ScreenDrawingTest : public BackBufferTest {
protected:
    TempStartDir start{FixtureDir("colours")};
};

// Visible elements are drawn in list order, later ones on top; a hidden
// one is neither prepared nor drawn. Pause and Resume reach every element.
TEST_F(ScreenDrawingTest, DrawsVisibleElementsInOrderAndPausesAll)
{
    SkinScreen screen;
    auto image = [](const char* name, const char* file, OVRect rect, bool visible) {
        return ElementXml(2, std::string("<Name>") + name + "</Name><X>" +
                                 std::to_string(rect.left) + "</X><Y>" + std::to_string(rect.top) +
                                 "</Y><X2>" + std::to_string(rect.right) + "</X2><Y2>" +
                                 std::to_string(rect.bottom) + "</Y2><Visible>" +
                                 (visible ? "True" : "False") + "</Visible><FixedFileName>" +
                                 file + "</FixedFileName>");
    };
    // A covers 0 to 100 and C 50 to 150, so they overlap from 50 to 100. B has A's rectangle and
    // sits between them: if it were drawn, green would show wherever C doesn't cover it.
    LoadScreen(&screen, ScreenXml("T", {image("A", "red.png", {0, 0, 100, 100}, true),
                                        image("B", "green.png", {0, 0, 100, 100}, false),
                                        image("C", "blue.png", {50, 50, 150, 150}, true)}));
    ASSERT_EQ(screen.Elements.Count(), 3);
    OVRect offset{0, 0, 0, 0};
    screen.PreRender(&offset);
    screen.Render(&offset);
    // The three points lie in A alone, in the overlap, where the later C wins, and in C alone.
    EXPECT_EQ(Pixel(10, 10), 0xFF0000);
    EXPECT_EQ(Pixel(75, 75), 0x0000FF);
    EXPECT_EQ(Pixel(140, 140), 0x0000FF);
    EXPECT_EQ(CountColour(0, 0, 200, 200, 0x00FF00), 0);
    // Still dirty and not loaded: PreRender passed the hidden element over instead of loading its
    // picture and merely not drawing it.
    auto* hidden = static_cast<UIImage*>(screen.Find("B"));
    EXPECT_TRUE(hidden->Dirty);
    EXPECT_FALSE(hidden->Loaded);

    screen.Pause();
    for (const char* name : {"A", "B", "C"})
        EXPECT_FALSE(static_cast<UIImage*>(screen.Find(name))->Loaded) << name;
    // The earlier frame is wiped first, so any colour found would come from this Render. Without a
    // PreRender the unloaded pictures draw nothing, and all 40,000 pixels stay black.
    clear_to_color(buffer(), makecol32(0, 0, 0));
    screen.Render(&offset);
    EXPECT_EQ(CountColour(0, 0, 200, 200, 0), 200 * 200);

    // Resume only marks the elements dirty, the hidden one too; the pictures return with the next
    // PreRender.
    screen.Resume();
    for (const char* name : {"A", "B", "C"})
        EXPECT_TRUE(static_cast<UIImage*>(screen.Find(name))->Dirty) << name;
    screen.PreRender(&offset);
    screen.Render(&offset);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000);
}

TEST_F(ScreenDrawingTest, SkinDisplayDrawsTheCurrentScreenOnly)
{
    // Both backgrounds fill the whole 640 by 480, so the centre pixel alone tells which screen was
    // drawn.
    start.Write("two.skn",
                "<Skin_Definition><Version>2</Version><XRes>640</XRes><YRes>480</YRes>"
                "<ScreenList><Screen_Count>2</Screen_Count><Screen>" +
                    ScreenXml("Main", {ElementXml(2, "<Name>BACKGROUND</Name><X2>640</X2>"
                                                     "<Y2>480</Y2><Visible>True</Visible>"
                                                     "<FixedFileName>red.png</FixedFileName>")}) +
                    "</Screen><Screen>" +
                    ScreenXml("Info1", {ElementXml(2, "<Name>BACKGROUND</Name><X2>640</X2>"
                                                      "<Y2>480</Y2><Visible>True</Visible>"
                                                      "<FixedFileName>blue.png</FixedFileName>")}) +
                    "</Screen></ScreenList></Skin_Definition>");
    Skin skin;
    ASSERT_TRUE(skin.Load("two.skn"));
    skin.Display();
    EXPECT_EQ(Pixel(320, 240), 0xFF0000);
    skin.NextScreen();
    skin.Display();
    EXPECT_EQ(Pixel(320, 240), 0x0000FF);
}

// Where no element draws, a frame shows the screen's colour (0x00BBGGRR,
// as the texts' colours), or black for a screen without one, never what
// an earlier frame or another screen left there.
TEST_F(ScreenDrawingTest, EveryFrameStartsFromTheScreensColour)
{
    const std::string red = ElementXml(2, "<Name>SNAPS</Name><X2>100</X2><Y2>100</Y2>"
                                          "<Visible>True</Visible><FixedFileName>red.png</FixedFileName>");
    // 16711680 is 0xFF0000, which is blue in the 0x00BBGGRR order, while Pixel and CountColour
    // take red first and see 0x0000FF. Info1 has neither a colour nor elements.
    start.Write("two.skn",
                "<Skin_Definition><Version>2</Version><XRes>640</XRes><YRes>480</YRes>"
                "<ScreenList><Screen_Count>2</Screen_Count><Screen><Title>Main</Title>"
                "<BackColor>16711680</BackColor><UIObjects><ElementCount>1</ElementCount>" +
                    red + "</UIObjects></Screen><Screen>" + ScreenXml("Info1", {}) +
                    "</Screen></ScreenList></Skin_Definition>");
    Skin skin;
    ASSERT_TRUE(skin.Load("two.skn"));
    // Green is used by neither screen, so it stands for what an earlier frame left behind.
    clear_to_color(buffer(), makecol32(0, 255, 0));
    skin.Display();
    EXPECT_EQ(Pixel(10, 10), 0xFF0000);
    // Blue must fill all but the red square: 307,200 - 10,000 = 297,200 pixels.
    EXPECT_EQ(CountColour(0, 0, 640, 480, 0x0000FF), 640 * 480 - 100 * 100);
    skin.NextScreen();
    skin.Display();
    // The whole frame is black, so neither Main's blue nor its red square carried over.
    EXPECT_EQ(CountColour(0, 0, 640, 480, 0x000000), 640 * 480);
}

}  // namespace
