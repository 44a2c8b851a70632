// What a fired action does: each reaches the part of the front end that
// carries it out. The actions on the catalogue act on the current
// emulator and do nothing while there is none.
#include "input/eventmanager.h"

#include "catalogue/emulator.h"
#include "catalogue/favorites.h"
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "display/animationmgr.h"
#include "sound/soundmanager.h"

namespace {

// The current game of the current emulator's current list joins the
// favourites; nothing when there is no favourites list or no such game.
void AddCurrentGameToFavorites(OlvantiFE& fe)
{
    GameList* favorites = fe.FindFavorites();
    Emulator* emu = fe.CurrentEmulator();
    if (!favorites || !emu || !emu->CurGameList)
        return;
    const GameList* list = static_cast<GameList*>(emu->CurGameList->item);
    if (!list->CurGame)
        return;
    AddToFavorites(*favorites, *static_cast<GameEntry*>(list->CurGame->item));
}

}  // namespace

void EventManager::Dispatch(int action)
{
    // Every action sounds first, EXIT and EXIT_AND_SHUTDOWN included.
    SoundManager::Instance()->PlayEventSound(static_cast<EventCodes>(action));

    OlvantiFE* fe = OlvantiFE::Instance();
    Emulator* emu = fe->CurrentEmulator();

    switch (action) {
    case NEXT_GAME:
        // The game list and the rotating preview glide in from one step
        // back over the repeat delay.
        AnimationMgr::Instance()->Add(NEXT_GAME, fe->Inputrepeatdelay, 1.0f, 0.0f, false);
        if (emu)
            emu->NextGame();
        break;
    case PREV_GAME:
        AnimationMgr::Instance()->Add(PREV_GAME, fe->Inputrepeatdelay, 0.0f, 1.0f, false);
        if (emu)
            emu->PrevGame();
        break;
    case NEXT_CATAGORY:
        if (emu)
            emu->NextCatagory();
        break;
    case PREV_CATAGORY:
        if (emu)
            emu->PrevCatagory();
        break;
    case PAGEUP:
        if (emu)
            emu->PageUp();
        break;
    case PAGEDOWN:
        if (emu)
            emu->PageDown();
        break;
    case NEXT_EMULATOR:
        fe->NextEmulator();
        break;
    case PREV_EMULATOR:
        fe->PrevEmulator();
        break;
    case ADD_TO_FAVORITES:
        AddCurrentGameToFavorites(*fe);
        break;
    case NEXT_SCREEN:
        if (emu)
            emu->NextScreen();
        break;
    case PREV_SCREEN:
        if (emu)
            emu->PrevScreen();
        break;

    case SELECT:
        fe->LaunchGame();
        break;

    case NEXT_SONG:
        SoundManager::Instance()->NextSong();
        break;
    case PREV_SONG:
        SoundManager::Instance()->PreviousSong();
        break;

    // EXIT ends the main loop through the result of Fire; EXIT_AND_SHUTDOWN
    // only sounds, and a code the map invented does nothing.
    default:
        break;
    }
}
