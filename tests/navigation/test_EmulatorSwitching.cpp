// Stepping through the configured emulators, finding one by name and the
// favourites among all of them, and the one-level memory of the current
// emulator.
#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "tests/navigation/navigationfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A controller holding records that were never loaded: the switching does
// not look into them.
class Switching : public ::testing::Test {
protected:
    OlvantiFE* fe = nullptr;

    void SetUp() override
    {
        OlvantiFE::DestroyInstance();
        fe = OlvantiFE::Instance();
    }
    void TearDown() override { OlvantiFE::DestroyInstance(); }

    void Configure(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            fe->EmulatorNames.Add(new std::string(name));
            Emulator* emu = new Emulator;
            emu->DefinitionFile = name;
            fe->EmulatorList.Add(emu);
        }
    }
    // The definition file of the current emulator, "" for none; and the
    // name node must stand at the same index.
    std::string Current() const
    {
        Emulator* emu = fe->CurrentEmulator();
        if (!emu)
            return "";
        EXPECT_EQ(fe->EmulatorNames.GetItemIndex(fe->CurName->item), fe->EmulatorList.GetItemIndex(emu));
        return emu->DefinitionFile;
    }
};

TEST_F(Switching, StepsWrapAroundAtBothEnds)
{
    Configure({"a.emu", "b.emu", "c.emu"});
    ASSERT_TRUE(fe->MoveToEmulator(std::string("b.emu")));

    const auto next = [](OlvantiFE* f) { f->NextEmulator(); };
    const auto prev = [](OlvantiFE* f) { f->PrevEmulator(); };
    struct Step {
        void (*move)(OlvantiFE*);
        const char* expected;
    };
    const Step steps[] = {
        {next, "c.emu"}, {next, "a.emu"}, {prev, "c.emu"}, {prev, "b.emu"},
        {[](OlvantiFE* f) { f->LastEmulator(); }, "c.emu"},
        {[](OlvantiFE* f) { f->FirstEmulator(); }, "a.emu"},
    };
    for (const Step& step : steps) {
        step.move(fe);
        EXPECT_EQ(Current(), step.expected);
    }
}

TEST_F(Switching, ASingleEmulatorIsChosenAgainByEitherStep)
{
    Configure({"only.emu"});
    fe->FirstEmulator();
    fe->NextEmulator();
    EXPECT_EQ(Current(), "only.emu");
    fe->PrevEmulator();
    EXPECT_EQ(Current(), "only.emu");
}

TEST_F(Switching, WithoutEmulatorsNothingBecomesCurrent)
{
    EXPECT_FALSE(fe->NextEmulator());
    EXPECT_FALSE(fe->PrevEmulator());
    EXPECT_FALSE(fe->LastEmulator());
    EXPECT_EQ(fe->CurrentEmulator(), nullptr);
    EXPECT_EQ(fe->CurName, nullptr);
    EXPECT_EQ(fe->FindEmu(""), nullptr);
    EXPECT_EQ(fe->FindFavorites(), nullptr);
}

TEST_F(Switching, FindEmuComparesTheWholeNameExactly)
{
    Configure({"emus\\mame.emu", "emus\\nes.emu"});
    EXPECT_EQ(fe->FindEmu("emus\\nes.emu"), fe->EmulatorList.GetItem(1));
    EXPECT_EQ(fe->FindEmu("EMUS\\NES.EMU"), nullptr);
    EXPECT_EQ(fe->FindEmu("emus\\nes"), nullptr);
    EXPECT_EQ(fe->FindEmu(""), nullptr);
}

TEST_F(Switching, RestorePointBringsBackTheEmulatorOfTheLastSetPoint)
{
    Configure({"a.emu", "b.emu", "c.emu"});
    fe->MoveToEmulator(1);
    fe->SetPoint();
    fe->MoveToEmulator(2);
    fe->RestorePoint();
    EXPECT_EQ(Current(), "b.emu");

    // One level only: a second SetPoint replaces the first.
    fe->MoveToEmulator(0);
    fe->SetPoint();
    fe->MoveToEmulator(2);
    fe->SetPoint();
    fe->MoveToEmulator(1);
    fe->RestorePoint();
    EXPECT_EQ(Current(), "c.emu");
}

using SwitchingCatalogue = NavigationCatalogue;

TEST_F(SwitchingCatalogue, FavouritesAreThoseOfTheFirstEmulatorThatListsThem)
{
    Emulator* a = alpha();
    Emulator* g = gamma();
    EXPECT_EQ(fe->FindFavorites(), a->GameLists.GetItem(2));

    // Without alpha, beta lists none and gamma's comes next.
    fe->CurEmu = nullptr;
    fe->EmulatorList.Remove(a);
    EXPECT_EQ(fe->FindFavorites(), g->GameLists.GetItem(0));
    fe->EmulatorList.Remove(g);
    EXPECT_EQ(fe->FindFavorites(), nullptr);
    // Back in the list, so that the controller frees them.
    fe->EmulatorList.Add(a);
    fe->EmulatorList.Add(g);
}

}  // namespace
