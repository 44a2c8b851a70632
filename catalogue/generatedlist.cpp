#include "catalogue/gamelist.h"

#include "catalogue/gameentry.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"

void GameList::CreateFromDirectory(const std::string& dir)
{
    List names;
    DirManager::Instance()->GetDirStringList(dir.c_str(), &names);
    for (ListItem* node = names.head; node; node = node->next) {
        // The first dot ends the game's name: mk2.rev.zip is the game mk2.
        std::string base = GetFileBase(*static_cast<std::string*>(node->item));
        GameEntry* entry = AppendEntry();
        entry->m_description = base;
        entry->m_gamename = base;
    }
    DelStrList(names);
}
