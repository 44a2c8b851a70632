// The skin-file keys of the game list and the two previews: read in their
// order into the right fields, written back byte for byte, and missing
// keys read as 0 or the empty string.
#include "skin/skin.h"
#include "skin/skinscreen.h"
#include "skin/uigamelist.h"
#include "skin/uipreview.h"
#include "skin/uirotatingpreview.h"
#include "tests/support/tempstartdir.h"
#include "tests/support/skintestsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

UIObject* ElementAt(const SkinScreen* screen, int index)
{
    return static_cast<UIObject*>(screen->Elements.GetItem(index));
}

TEST(WidgetSkinKeys, ReadIntoTheirFieldsAndWrittenBackByteForByte)
{
    TempStartDir start(FixtureDir("skinkeys"));
    Skin skin;
    ASSERT_TRUE(skin.Load("widgets.skn"));
    SkinScreen* main = skin.Find("Main");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->Elements.Count(), 4);

    auto* list = dynamic_cast<UIGameList*>(ElementAt(main, 0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Name, "GAME_GAMELIST");
    EXPECT_EQ(list->Rect.left, 12);
    EXPECT_EQ(list->Rect.bottom, 434);
    EXPECT_EQ(list->Orientation, 90);
    EXPECT_EQ(list->Fontname, "fonts\\menu.ttf");
    EXPECT_EQ(list->TXTColor, 0xFFFFFF);
    EXPECT_TRUE(list->Italic);
    EXPECT_EQ(list->ShadowDepth, 4);
    EXPECT_EQ(list->SelectedColor, 0x00FF00);
    EXPECT_EQ(list->VerticalSpacing, -2);
    EXPECT_TRUE(list->Dirty);

    auto* strip = dynamic_cast<UIPreview*>(ElementAt(main, 1));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(dynamic_cast<UIRotatingPreview*>(strip), nullptr);
    EXPECT_EQ(strip->XInset, 6);
    EXPECT_EQ(strip->YInset, 8);
    EXPECT_EQ(strip->Spacing, 3);
    EXPECT_EQ(strip->LayoutType, 1);
    EXPECT_EQ(strip->XGrid, 2);
    EXPECT_EQ(strip->YGrid, 5);
    EXPECT_EQ(strip->whichlist, "titles");
    EXPECT_EQ(strip->CenterIncrease, 25);
    EXPECT_EQ(strip->Images.Count(), 0);  // loading makes no cells

    auto* arc = dynamic_cast<UIRotatingPreview*>(ElementAt(main, 2));
    ASSERT_NE(arc, nullptr);
    EXPECT_FALSE(arc->Visible);
    EXPECT_EQ(arc->whichlist, "cabinets");
    EXPECT_EQ(arc->ImageSize, 90);
    EXPECT_EQ(arc->Radius, 240);
    EXPECT_EQ(arc->NumImages, 9);
    EXPECT_EQ(arc->StartAngle, -45);
    EXPECT_EQ(arc->EndAngle, 225);
    EXPECT_EQ(arc->AngleOffset, 90);
    EXPECT_EQ(arc->XInset, 4);  // the strip's keys are not the arc's

    EXPECT_EQ(static_cast<UIPreview*>(ElementAt(main, 3))->whichlist, "");

    ASSERT_TRUE(skin.Save("again.skn"));
    EXPECT_EQ(start.Read("again.skn"), start.Read("widgets.skn"));
}

// A key that is missing stores 0 or "", not the constructor's value: a game
// list without "SelectedColor" draws its current game in black, an arc
// without "NumImages" has no pictures. The strip's own spelling
// "whichlist" is not the arc's "WhichList".
TEST(WidgetSkinKeys, MissingKeysReadAsZero)
{
    SkinScreen screen;
    LoadScreen(&screen,
               ScreenXml("Main", {ElementXml(3, "<Name>L</Name>"), ElementXml(4, "<Name>P</Name>"),
                                  ElementXml(5, "<Name>R</Name><whichlist>snaps</whichlist>"),
                                  ElementXml(4, "<Name>Q</Name><WhichList>snaps</WhichList>")}));
    ASSERT_EQ(screen.Elements.Count(), 4);
    auto* list = static_cast<UIGameList*>(ElementAt(&screen, 0));
    EXPECT_EQ(list->SelectedColor, 0);
    EXPECT_EQ(list->VerticalSpacing, 0);
    auto* strip = static_cast<UIPreview*>(ElementAt(&screen, 1));
    EXPECT_EQ(strip->XInset, 0);
    EXPECT_EQ(strip->YInset, 0);
    EXPECT_EQ(strip->whichlist, "");
    EXPECT_EQ(strip->CenterIncrease, 0);
    auto* arc = static_cast<UIRotatingPreview*>(ElementAt(&screen, 2));
    EXPECT_EQ(arc->NumImages, 0);
    EXPECT_EQ(arc->ImageSize, 0);
    EXPECT_EQ(arc->whichlist, "");
    EXPECT_EQ(static_cast<UIPreview*>(ElementAt(&screen, 3))->whichlist, "");
}

TEST(WidgetSkinKeys, NewScreensHoldEveryWidget)
{
    SkinScreen screen;
    screen.CreateNew(640, 480);
    EXPECT_EQ(screen.Elements.Count(), 38);
    EXPECT_NE(dynamic_cast<UIGameList*>(screen.Find(std::string("GAME_GAMELIST"))), nullptr);
    UIObject* strip = screen.Find(std::string("GAME_PREVIEWS"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Type, 4);
    EXPECT_EQ(strip->Rect.right, 400);
    EXPECT_FALSE(strip->Visible);
    EXPECT_NE(dynamic_cast<UIRotatingPreview*>(screen.Find(std::string("GAME_ROTATINGPREVIEWS"))),
              nullptr);
}

}  // namespace
