/*
 * Gives skins a small fixed catalogue and a memory bitmap to draw on. StartSkinDrawing builds both
 * once, after fuzz::Start has set up Allegro; DrawEveryScreen then lends each skin to the current
 * emulator, sets it up and draws its screens.
 */
#include "tests/fuzz/skindraw.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "display/screen.h"
#include "skin/skin.h"

#include <allegro.h>

#include <cstdlib>

namespace fuzz {

void StartSkinDrawing()
{
    OlvantiFE* fe = OlvantiFE::Instance();
    Emulator* emu = new Emulator;
    emu->DefinitionFile = "emus\\fuzz.emu";
    emu->EmulatorDisplayName = "Fuzz";
    emu->SnapsPath = "art";
    GameList* list = new GameList;
    list->Catagory_Name = "All";
    // With SnapsPath "art", the first and current game matches a picture stored as "art/art.png".
    for (const char* name : {"art", "b", "c", "d"}) {
        GameEntry* game = new GameEntry;
        game->m_gamename = name;
        game->m_description = name;
        list->Games.Add(game);
    }
    list->CurGame = list->Games.head;
    emu->GameLists.Add(list);
    emu->GameCatagorys.Add(new std::string("lists\\all.xml"));
    emu->CurGameList = emu->GameLists.head;
    emu->CurCatagory = emu->GameCatagorys.head;
    fe->EmulatorNames.Add(new std::string(emu->DefinitionFile));
    fe->EmulatorList.Add(emu);
    fe->CurEmu = fe->EmulatorList.head;
    fe->CurName = fe->EmulatorNames.head;

    Screen::Instance()->BackBuffer = create_bitmap_ex(32, 320, 240);
    // Exit hooks run in reverse order, so this one frees the bitmap before Allegro's own hook
    // shuts the library down.
    std::atexit([] {
        destroy_bitmap(Screen::Instance()->BackBuffer);
        Screen::Instance()->BackBuffer = nullptr;
    });
}

void DrawEveryScreen(Skin* skin)
{
    OlvantiFE::Instance()->CurrentEmulator()->EmuSkin = skin;
    skin->SetupEmulatorSpecific();
    skin->SetupCatagorySpecific();
    skin->SetupGameSpecific();
    const int screens = skin->Screens.Count();
    for (int i = 0; i < screens; ++i) {
        skin->Display();
        skin->NextScreen();
    }
    // The emulator outlives the caller's skin, so the borrowed pointer must not stay behind.
    OlvantiFE::Instance()->CurrentEmulator()->EmuSkin = nullptr;
}

}  // namespace fuzz
