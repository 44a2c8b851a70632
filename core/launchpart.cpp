#include "core/launchcommand.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "catalogue/romlookup.h"
#include "core/olvantife.h"
#include "foundation/fileutil.h"

namespace {

// The game a command line is built for: the current game of the current
// emulator's current list, or none when any link of that chain is missing.
GameEntry* CurrentGame()
{
    Emulator* emu = OlvantiFE::Instance()->CurrentEmulator();
    if (!emu || !emu->CurGameList)
        return nullptr;
    GameList* list = static_cast<GameList*>(emu->CurGameList->item);
    if (!list || !list->CurGame)
        return nullptr;
    return static_cast<GameEntry*>(list->CurGame->item);
}

}  // namespace

std::string LaunchPart::getPart() const
{
    switch (Type) {
    case EMUEXE: {
        Emulator* emu = OlvantiFE::Instance()->CurrentEmulator();
        return emu ? emu->ExeName : std::string();
    }
    case LITERAL:
        return Part;
    case ROMNAME:
    case ROMPATH:
    case ROMEXT:
    case ROMPARMS:
        break;
    default:
        return std::string();
    }

    GameEntry* game = CurrentGame();
    if (!game)
        return std::string();
    if (Type == ROMNAME)
        return game->m_gamename;
    if (Type == ROMPARMS)
        return game->RomParms;

    // Each placeholder looks the ROM up anew; a ROM that is not found
    // still gives a command line, with "\" for its directory.
    std::string path;
    std::string ext;
    RomFileExists(game, &path, &ext);
    return Type == ROMPATH ? path + pathsep : ext;
}

std::string LaunchPart::toString() const
{
    switch (Type) {
    case EMUEXE: return "($EMUEXE)";
    case ROMNAME: return "($ROMNAME)";
    case ROMPATH: return "($ROMPATH)";
    case ROMEXT: return "($ROMEXT)";
    case LITERAL: return Part;
    case ROMPARMS: return "($ROMPARMS)";
    default: return std::string();
    }
}
