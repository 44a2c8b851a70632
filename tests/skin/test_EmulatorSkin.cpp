// An emulator and its skin: loading the definition loads the skin and
// fills its current screen from that emulator, the category it comes back
// to and that category's game; without its file the emulator has no skin;
// stopping the emulator deletes the skin.
#include "catalogue/emulator.h"
#include "skin/skin.h"
#include "skin/skinscreen.h"
#include "skin/uitext.h"
#include "tests/support/skintestsupport.h"
#include "tests/support/tempstartdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EmulatorSkinTest : public ::testing::Test {
protected:
    TempStartDir start{FixtureDir("wiring")};
    TestCatalogue catalogue;

    std::string TextOf(Emulator* emulator, const char* name)
    {
        auto* text = dynamic_cast<UIText*>(emulator->EmuSkin->CurrentScreen->Find(name));
        return text ? text->Text : "(no element)";
    }
};

TEST_F(EmulatorSkinTest, LoadingFillsTheSkinFromTheCategoryThatCameBack)
{
    Emulator* emulator = catalogue.AddEmulator("emus\\two.emu");
    emulator->Load("emus\\two.emu", true);
    ASSERT_NE(emulator->EmuSkin, nullptr);
    EXPECT_EQ(emulator->EmuSkin->XRes, 320);
    EXPECT_EQ(emulator->EmuSkin->YRes, 200);
    ASSERT_NE(emulator->EmuSkin->CurrentScreen, nullptr);
    EXPECT_EQ(TextOf(emulator, "EMULATOR_TEXT"), "Two Lists");
    // config\TWO.nfo brings the second category back.
    EXPECT_EQ(TextOf(emulator, "CATAGORY_TEXT"), "Second Category");
    EXPECT_EQ(TextOf(emulator, "GAME_DESCRIPTION"), "Second Game");

    emulator->Stop();
    EXPECT_EQ(emulator->EmuSkin, nullptr);
}

TEST_F(EmulatorSkinTest, WithoutItsFileTheEmulatorHasNoSkin)
{
    Emulator* emulator = catalogue.AddEmulator("emus\\noskin.emu");
    emulator->Load("emus\\noskin.emu", true);
    EXPECT_EQ(emulator->EmuSkin, nullptr);
    EXPECT_NE(start.Read("olvanti.log").find("files skins\\none.skn not found"), std::string::npos);
}

TEST_F(EmulatorSkinTest, AShortLoadLeavesTheSkinOut)
{
    Emulator* emulator = catalogue.AddEmulator("emus\\two.emu");
    emulator->Load("emus\\two.emu", false);
    EXPECT_EQ(emulator->EmuSkin, nullptr);
}

}  // namespace
