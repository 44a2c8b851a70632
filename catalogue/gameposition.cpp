/*
 * Keeps the current game across runs in a small XML file per TITLE, so lists with equal titles
 * share one position.
 */
#include "catalogue/gamelist.h"

#include "catalogue/gameentry.h"
#include "catalogue/positionfile.h"
#include "core/olvantife.h"
#include "foundation/fileutil.h"
#include "foundation/savefile.h"
#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"

namespace {

// lists\<TITLE>.nfo under the start directory.
std::string PositionFile(const std::string& title)
{
    return "lists" + pathsep + title + ".nfo";
}

}  // namespace

void GameList::SaveFilePosition() const
{
    OlvantiFE::Instance()->RestoreCWD();
    // Without a current game an older position stays as it was.
    if (!CurGame)
        return;
    CMarkupSTL doc;
    // The name is stored, not the index, so the position survives a reordered list.
    SaveXMLString(&doc, "current_game", static_cast<GameEntry*>(CurGame->item)->m_gamename);
    SaveOrLog(PositionFile(TITLE), doc);
}

void GameList::LoadFilePosition()
{
    OlvantiFE::Instance()->RestoreCWD();
    CMarkupSTL doc;
    if (!LoadPositionFile(&doc, PositionFile(TITLE)))
        return;
    std::string name;
    LoadXMLString(&doc, "current_game", &name);
    // A missing element leaves the name empty; a name not found keeps the CurGame set by the
    // caller.
    GotoGame(name);
}
