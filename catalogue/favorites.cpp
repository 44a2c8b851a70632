#include "catalogue/favorites.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "catalogue/xmlreading.h"
#include "core/log.h"
#include "core/olvantife.h"
#include "foundation/fileutil.h"
#include "foundation/savefile.h"
#include "foundation/xmlhelper.h"
#include "platform/hostfs/hostfs.h"
#include "platform/markup/markupstl.h"

#include <string_view>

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

void AppendCopy(GameList* list, const GameEntry& game)
{
    GameEntry* entry = new GameEntry;
    entry->CopyFrom(game);
    list->Games.Add(entry);
}

bool IsEntryName(std::string_view name)
{
    return name == "Entry" || name.substr(0, 6) == "Entry_";
}

// The favourites file as it stands on disk, taking one more entry. The
// document is edited rather than written anew from the list in memory, so
// that what this program does not know (fields of other tools, an edit made
// while it runs) stays exactly as it was; and it is edited where it lies,
// so that the file another tool wrote (its declaration and encoding, its
// comments, its layout) is still that tool's file afterwards.
class FavoritesDocument {
public:
    // "" when one more entry can be added without losing any the file holds;
    // otherwise the log line that says why not.
    std::string Open(const std::string& file)
    {
        if (!m_doc.LoadToEdit(file, hostfs::FileKind::GameList))
            return "Could not read " + FileForLog(file) + ", the game was not added to the favourites: " +
                   m_doc.GetError();
        const std::string refusal = Refusal();
        return refusal.empty() ? "" : "Left " + file + " as it is, the game was not added to the favourites: " + refusal;
    }

    // Appends the entry at the end of the list and counts it.
    void Append(const GameEntry& game)
    {
        Restart();
        m_doc.AddElem(m_numbered ? NumberedName("Entry_", m_read) : std::string("Entry"));
        m_doc.IntoElem();
        game.Save(&m_doc);
        m_doc.OutOfElem();
        SkipCategoryValues();
        m_doc.FindElem("Number_Of_Entries");
        m_doc.SetData(std::to_string(m_read + 1));
    }

    const CMarkupSTL& doc() const { return m_doc; }

private:
    // Why the file as loaded cannot take one more entry; "" when it can.
    std::string Refusal()
    {
        if (!m_doc.FindElem("GameList") || !m_doc.IntoElem())
            return "its root element is not GameList";
        int count = 0, version = 0;
        const char* passed = SkipCategoryValues();
        if (!LoadXMLVar(&m_doc, "Number_Of_Entries", &count))
            return Holds("Number_Of_Entries") ? StandsBefore("Number_Of_Entries", passed)
                                              : "it has no Number_Of_Entries";
        const bool versionFound = LoadXMLVar(&m_doc, "Version", &version);
        m_numbered = version <= 1;
        m_read = EntriesTheReaderTakes(count);
        int inFile = 0;
        m_doc.ForEachElemName([&inFile](std::string_view name) { inFile += IsEntryName(name); });
        if (m_read == inFile)
            return "";
        const std::string taken =
            "a reader would take " + std::to_string(m_read) + " of its " + std::to_string(inFile) + " entries";
        if (!versionFound && Holds("Version"))
            return taken + ": " + StandsBefore("Version", "Number_Of_Entries");
        return taken + " (Number_Of_Entries, Version and the entry names disagree)";
    }

    // Whether the root holds an element of that name anywhere.
    bool Holds(std::string_view name) const
    {
        bool found = false;
        m_doc.ForEachElemName([&](std::string_view each) { found |= each == name; });
        return found;
    }

    // Why the reader, which searches forward only, does not find an element
    // the file holds.
    static std::string StandsBefore(const char* name, const char* passed)
    {
        return std::string("its ") + name + " stands before its " + passed +
               ", where the list reader does not look for it";
    }

    // Back inside the root with no current element.
    void Restart()
    {
        m_doc.OutOfElem();
        m_doc.IntoElem();
    }

    // Where the game-list reader stands when it searches the count: after
    // the two category values, each searched forward. The name of the last
    // one found, none when neither was.
    const char* SkipCategoryValues()
    {
        Restart();
        const char* passed = nullptr;
        for (const char* name : {"Catagory_Name", "Catagory_Image"})
            if (m_doc.FindElem(name))
                passed = name;
        return passed;
    }

    // The entries the game-list reader takes from the file, by its rules.
    int EntriesTheReaderTakes(int count)
    {
        int read = 0;
        if (m_numbered) {
            ForEachNumberedElement(&m_doc, "Entry_", count, [&read](CMarkupSTL*) { ++read; });
            return read;
        }
        while (read < count && m_doc.FindElem("Entry"))
            ++read;
        return read;
    }

    CMarkupSTL m_doc;
    bool m_numbered = false;
    int m_read = 0;
};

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
    OlvantiFE::Instance()->RestoreCWD();
    const std::string file = FavoritesFile();
    bool saved;
    if (!hostfs::Exists(file)) {
        GameList fresh;
        fresh.CopyFrom(favorites);
        AppendCopy(&fresh, game);
        saved = fresh.Save(file);
    } else {
        FavoritesDocument onDisk;
        const std::string refusal = onDisk.Open(file);
        if (!refusal.empty()) {
            Log("%s", refusal.c_str());
            return false;
        }
        onDisk.Append(game);
        saved = SaveOrLog(file, onDisk.doc());
    }
    if (saved)
        AppendCopy(&favorites, game);
    return saved;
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
