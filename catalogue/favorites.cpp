#include "catalogue/favorites.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/log.h"
#include "core/olvantife.h"
#include "foundation/fileutil.h"
#include "platform/hostfs/hostfs.h"
#include "platform/markup/markupstl.h"

namespace {

std::string Upper(std::string text)
{
    ToUpper(&text);
    return text;
}

// A category name as the favourites test compares it: letter case aside,
// and "lists/favorite.xml" the same as "lists\favorite.xml".
std::string Comparable(std::string path)
{
    for (char& c : path)
        if (IsPathSeparator(c))
            c = '\\';
    return Upper(path);
}

// The list in memory is what the last read of the file gave; when that
// read failed the list does not stand for the file's content.
bool FileIsUnreadable(const std::string& file)
{
    OlvantiFE::Instance()->RestoreCWD();
    CMarkupSTL doc;
    return !doc.Load(file) && hostfs::Exists(file);
}

}  // namespace

std::string FavoritesFile()
{
    return "lists" + pathsep + "favorite.xml";
}

void ReloadIfFavorites(GameList* list)
{
    if (!list || Upper(list->TITLE) != "FAVORITE")
        return;
    list->Release();
    list->Load(FavoritesFile());
}

bool AddToFavorites(GameList& favorites, const GameEntry& game)
{
    const std::string file = FavoritesFile();
    if (FileIsUnreadable(file)) {
        Log("Could not read %s, the game was not added to the favourites", file.c_str());
        return false;
    }
    GameEntry* entry = new GameEntry;
    entry->CopyFrom(game);
    favorites.Games.Add(entry);
    favorites.Save(file);
    return true;
}

GameList* Emulator::FindFavorites()
{
    // Only a category listed with exactly this relative path, in any
    // letter case and with either separator, is the favourites list.
    const std::string favorites = Comparable(FavoritesFile());
    int index = 0;
    for (ListItem* node = GameCatagorys.head; node; node = node->next, ++index) {
        if (Comparable(*static_cast<std::string*>(node->item)) == favorites)
            return static_cast<GameList*>(GameLists.GetItem(index));
    }
    return nullptr;
}
