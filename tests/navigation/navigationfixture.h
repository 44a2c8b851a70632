#pragma once

// A controller started on the navigation catalogue: three emulators, alpha
// (seven, two, LISTS\FAVORITE.XML), beta (two, elsewhere\favorite.xml,
// seven; last left in seven) and gamma (lists\favorite.xml alone), none of
// them with a skin. Each test gets a fresh start directory and controller.

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "tests/catalogue/catalogueprobe.h"
#include "tests/support/tempstartdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class NavigationCatalogue : public ::testing::Test {
protected:
    TempStartDir dir{FixtureDir("catalogue")};
    OlvantiFE* fe = nullptr;

    void SetUp() override
    {
        OlvantiFE::DestroyInstance();
        fe = OlvantiFE::Instance();
        fe->StartUp(false);
        ASSERT_EQ(fe->EmulatorList.Count(), 3);
    }
    void TearDown() override { OlvantiFE::DestroyInstance(); }

    Emulator* Emu(int index) const { return static_cast<Emulator*>(fe->EmulatorList.GetItem(index)); }
    Emulator* alpha() const { return Emu(0); }
    Emulator* beta() const { return Emu(1); }
    Emulator* gamma() const { return Emu(2); }

    static int CategoryIndex(const Emulator& emu)
    {
        return emu.GameCatagorys.GetItemIndex(emu.CurCatagory ? emu.CurCatagory->item : nullptr);
    }
    static int ListIndex(const Emulator& emu)
    {
        return emu.GameLists.GetItemIndex(emu.CurGameList ? emu.CurGameList->item : nullptr);
    }
    static GameList* CurrentList(const Emulator& emu)
    {
        return emu.CurGameList ? static_cast<GameList*>(emu.CurGameList->item) : nullptr;
    }
    static std::string CurrentGame(const Emulator& emu)
    {
        GameList* list = CurrentList(emu);
        return list ? CurrentName(*list) : std::string();
    }
    int EmulatorIndex() const { return fe->EmulatorList.GetItemIndex(fe->CurrentEmulator()); }

    // A game-list file in the form the catalogue reads, one entry per name.
    void WriteList(const std::string& relative, const std::string& category,
                   const std::vector<std::string>& games) const
    {
        std::string text = "<GameList>\r\n<Catagory_Name>" + category
                           + "</Catagory_Name>\r\n<Catagory_Image/>\r\n<Number_Of_Entries>"
                           + std::to_string(games.size()) + "</Number_Of_Entries>\r\n<Version>2</Version>\r\n";
        for (const std::string& game : games)
            text += "<Entry>\r\n<m_gamename>" + game + "</m_gamename>\r\n</Entry>\r\n";
        dir.Write(relative, text + "</GameList>\r\n");
    }
};
