// An emulator definition from any bytes, then every launch command it holds
// expanded for a game whose name and parameters are full of shell syntax,
// with a ROM file to find: reading and expanding never crash or hang.
#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/launchcommand.h"
#include "tests/catalogue/currentemulator.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

namespace {

const char* const kName = "x';touch PWNED;'\"`$(touch PWNED)`";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"emus/fuzz.emu", "roms/pacman.zip"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Write("emus/fuzz.emu", data, size);
    Emulator emu;
    emu.Load("emus\\fuzz.emu", false);
    fuzz::BackToStart();

    GameList* list = new GameList;
    GameEntry* game = new GameEntry;
    game->m_gamename = kName;
    game->RomParms = std::string("-a \"") + kName + "\" " + kName;
    GameEntry* found = new GameEntry;
    found->m_gamename = "pacman";
    list->Games.Add(found);
    list->Games.Add(game);
    list->CurGame = list->Games.head;
    emu.GameLists.Add(list);
    emu.CurGameList = emu.GameLists.tail;

    CurrentEmulator current(&emu);
    for (ListItem* game = list->Games.head; game; game = game->next) {
        list->CurGame = game;
        for (ListItem* node = emu.LaunchCommands.head; node; node = node->next)
            static_cast<LaunchCommand*>(node->item)->Expand();
    }
    return 0;
}
