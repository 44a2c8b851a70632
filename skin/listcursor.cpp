/*
 * Walks the current game list through its shared CurGame cursor, which ListCursorKeeper copies
 * when built and writes back when destroyed.
 */
#include "skin/listcursor.h"

#include "catalogue/emulator.h"
#include "catalogue/gamelist.h"
#include "core/olvantife.h"

GameList* CurrentGameList()
{
    Emulator* emulator = OlvantiFE::Instance()->CurrentEmulator();
    if (!emulator || !emulator->CurGameList)
        return nullptr;
    return static_cast<GameList*>(emulator->CurGameList->item);
}

ListCursorKeeper::ListCursorKeeper(GameList* list) : m_list(list), m_saved(list->CurGame)
{
}

ListCursorKeeper::~ListCursorKeeper()
{
    m_list->CurGame = m_saved;
}

void MoveCursor(GameList* list, long long steps)
{
    const long long count = list->Games.Count();
    if (count <= 0)
        return;
    // The remainder keeps the sign of steps, so just one loop runs: with 10 games, -23 leaves -3.
    for (long long i = steps % count; i > 0; --i)
        list->MoveNext();
    for (long long i = steps % count; i < 0; ++i)
        list->MovePrev();
}
