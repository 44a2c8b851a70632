/*
 * Moves CurGame through Games and finds games by scanning from the head for an exact name. CurGame
 * is a node rather than an entry, so a step just follows its links.
 */
#include "catalogue/gamelist.h"

#include "catalogue/gameentry.h"

#include <cstdlib>

void GameList::MoveNext()
{
    if (!CurGame)
        return;
    CurGame = CurGame->next ? CurGame->next : Games.head;
}

void GameList::MovePrev()
{
    if (!CurGame)
        return;
    CurGame = CurGame->prev ? CurGame->prev : Games.tail;
}

void GameList::MoveRandom()
{
    if (Games.Count() == 0)
        return;
    // The remainder stays within 0 to Count() - 1: with 5 games, 12 picks index 2. The current
    // game can come up again.
    CurGame = Games.GetListitem(rand() % Games.Count());
}

GameEntry* GameList::FindByName(const std::string& name) const
{
    for (ListItem* node = Games.head; node; node = node->next) {
        GameEntry* entry = static_cast<GameEntry*>(node->item);
        if (entry->m_gamename == name)
            return entry;
    }
    return nullptr;
}

void GameList::GotoGame(const std::string& name)
{
    for (ListItem* node = Games.head; node; node = node->next) {
        if (static_cast<GameEntry*>(node->item)->m_gamename == name) {
            CurGame = node;
            return;
        }
    }
}

// Matches by name, not by pointer, so an entry of another list yields this list's own.
GameEntry* GameList::InList(const GameEntry* entry) const
{
    return FindByName(entry->m_gamename);
}

void GameList::SetToEmu(const std::string& name)
{
    for (ListItem* node = Games.head; node; node = node->next)
        static_cast<GameEntry*>(node->item)->Emulator = name;
}
