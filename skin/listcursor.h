#pragma once

// What the list-walking elements (the game list and the previews) share:
// the current category's list, a cursor that is put back however the walk
// ends, and steps over many games at once. The list's SavedGame belongs to
// the screensaver, so the elements keep their own copy of the cursor.

#include "foundation/listitem.h"

class GameList;

// The current emulator's current game list, or none.
GameList* CurrentGameList();

class ListCursorKeeper {
public:
    explicit ListCursorKeeper(GameList* list);
    ~ListCursorKeeper();
    ListCursorKeeper(const ListCursorKeeper&) = delete;
    ListCursorKeeper& operator=(const ListCursorKeeper&) = delete;

    ListItem* saved() const { return m_saved; }

private:
    GameList* m_list;
    ListItem* m_saved;
};

// The cursor moved by steps games (back when negative), wrapping as
// MoveNext and MovePrev do. Whole rounds of the list are left out, so a
// step count far beyond the list costs no more than one round.
void MoveCursor(GameList* list, long long steps);
