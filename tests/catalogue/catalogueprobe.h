#pragma once

// Small readers of catalogue state for the tests' assertions.

#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"

#include <string>
#include <tuple>
#include <vector>

// Every field of an entry, for comparing two entries as a whole.
inline auto AllFields(const GameEntry& e)
{
    return std::tie(e.m_gamename, e.m_description, e.m_manufacturer, e.m_cloneof, e.m_catinfo, e.year,
                    e.orientation, e.screentype, e.xsize, e.ysize, e.controls, e.NOSP, e.MNOP, e.Gameplay,
                    e.ControlLayout, e.DriverStatus, e.Emulator, e.RomParms);
}

inline std::vector<std::string> GameNames(const GameList& list)
{
    std::vector<std::string> names;
    for (ListItem* node = list.Games.head; node; node = node->next)
        names.push_back(static_cast<GameEntry*>(node->item)->m_gamename);
    return names;
}

inline const GameEntry* Game(const GameList& list, int index)
{
    return static_cast<const GameEntry*>(list.Games.GetItem(index));
}

// The current game's name, "" when there is none.
inline std::string CurrentName(const GameList& list)
{
    return list.CurGame ? static_cast<GameEntry*>(list.CurGame->item)->m_gamename : std::string();
}

inline std::vector<std::string> Strings(const List& list)
{
    std::vector<std::string> out;
    for (ListItem* node = list.head; node; node = node->next)
        out.push_back(*static_cast<std::string*>(node->item));
    return out;
}
