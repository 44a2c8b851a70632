// An emulator's side of starting a game: finding the list that holds it,
// remembering the current list around a launch through this emulator,
// running the launch commands, and pausing around the child program.
#include "catalogue/emulator.h"

#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/launchcommand.h"
#include "skin/skin.h"

namespace {

// The one saved game-list position of the whole program: a launch through
// another emulator sets that emulator's list and puts it back afterwards.
ListItem* savepoint = nullptr;  // node of some emulator's GameLists

}  // namespace

GameList* Emulator::FindGamelist(const GameEntry* entry) const
{
    for (ListItem* node = GameLists.head; node; node = node->next) {
        GameList* list = static_cast<GameList*>(node->item);
        if (list->FindByName(entry->m_gamename))
            return list;
    }
    return nullptr;
}

void Emulator::SetPoint()
{
    savepoint = CurGameList;
}

void Emulator::RestorePoint()
{
    CurGameList = savepoint;
}

int Emulator::LaunchGame()
{
    // Every command runs, whatever the one before it did.
    for (ListItem* node = LaunchCommands.head; node; node = node->next)
        static_cast<LaunchCommand*>(node->item)->Execute();
    return 0;
}

void Emulator::Pause()
{
    SaveFilePosition();
    if (CurGameList)
        static_cast<GameList*>(CurGameList->item)->SaveFilePosition();
    if (EmuSkin)
        EmuSkin->Pause();
}

void Emulator::Resume()
{
    if (EmuSkin)
        EmuSkin->Resume();
}
