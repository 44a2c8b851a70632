// Starting the selected game, through the emulator its entry names when
// it names a configured one.
#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/log.h"

namespace {

GameEntry* CurrentGameOf(Emulator* emu)
{
    if (!emu || !emu->CurGameList)
        return nullptr;
    GameList* list = static_cast<GameList*>(emu->CurGameList->item);
    return list->CurGame ? static_cast<GameEntry*>(list->CurGame->item) : nullptr;
}

}  // namespace

void OlvantiFE::LaunchGame()
{
    Log("In launchgame1");
    Emulator* current = CurrentEmulator();
    GameEntry* game = CurrentGameOf(current);
    if (!game)
        return;
    Log("In launchgame2");

    Emulator* other = FindEmu(game->Emulator);
    // The other emulator's launch commands read its own current list and
    // game: without a list of its own that holds the game there is nothing
    // right for them to launch, so the current emulator launches it.
    GameList* list = other ? other->FindGamelist(game) : nullptr;
    if (other && !list)
        Log("no game list of %s holds %s, launching it through the current emulator",
            game->Emulator.c_str(), game->m_gamename.c_str());
    if (!list) {
        Log("In launchgame3");
        current->LaunchGame();
        return;
    }

    Log("In launchgame4");
    SetPoint();
    CurEmu = EmulatorList.GetListitem(EmulatorList.GetItemIndex(other));
    other->SetPoint();
    other->CurGameList = other->GameLists.GetListitem(other->GameLists.GetItemIndex(list));
    list->GotoGame(game->m_gamename);
    other->LaunchGame();
    other->RestorePoint();
    RestorePoint();
}
