#pragma once

// Shared ground of the widget tests: a start directory holding the
// artwork fixtures and a font, one emulator with one category of games
// named after the NATO alphabet, made the current chain, and a back buffer.

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "display/animationmgr.h"
#include "tests/support/tempstartdir.h"
#include "tests/support/skintestsupport.h"

#include <filesystem>
#include <string>
#include <vector>

class WidgetTest : public BackBufferTest {
protected:
    TempStartDir start{FixtureDir("art")};
    TestCatalogue catalogue;
    Emulator* emulator = nullptr;
    GameList* list = nullptr;
    std::vector<GameEntry*> games;

    void SetUp() override
    {
        BackBufferTest::SetUp();
        std::filesystem::create_directories(start.path() + "/fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   start.path() + "/fonts/slicker.ttf");
        emulator = catalogue.AddEmulator("arcade.emu");
        emulator->SnapsPath = "snaps";
        emulator->MarqueesPath = "marquees";
        list = catalogue.AddList(emulator, "All");
        AnimationMgr::Instance()->Release();
    }

    void TearDown() override
    {
        AnimationMgr::Instance()->Release();
        BackBufferTest::TearDown();
    }

    // count games (at most 7), the one at index current made current.
    void MakeGames(int count, int current)
    {
        static const char* const names[] = {"alpha", "bravo", "charlie", "delta",
                                            "echo",  "foxtrot", "golf"};
        for (int i = 0; i < count; ++i) {
            GameEntry* game = catalogue.AddGame(list, names[i]);
            game->m_description = std::string("Game ") + names[i];
            games.push_back(game);
        }
        catalogue.MakeCurrent(list, games.empty() ? nullptr : games[current]);
    }

    GameEntry* CurrentGame() const { return static_cast<GameEntry*>(list->CurGame->item); }
};
