/*
 * Fills a game list from its list file, writes it back and copies it. Load sets TITLE and tries
 * the binary cache first; when that is refused, LoadXml parses the file, rewrites the cache and
 * then restores the saved position. Entries are heap objects that join the list in AppendEntry and
 * are freed in Release, which Load and CopyFrom run before they fill anything. CurGame and
 * SavedGame point at list nodes, so they are valid no longer than the games.
 */
#include "catalogue/gamelist.h"

#include "catalogue/gameentry.h"
#include "catalogue/xmlreading.h"
#include "core/log.h"
#include "core/olvantife.h"
#include "foundation/filename.h"
#include "foundation/fileutil.h"
#include "foundation/savefile.h"
#include "foundation/xmlhelper.h"
#include "platform/hostfs/hostfs.h"
#include "platform/markup/markupstl.h"

GameList::~GameList()
{
    Release();
}

void GameList::Release()
{
    for (ListItem* node = Games.head; node; node = node->next)
        delete static_cast<GameEntry*>(node->item);
    // The entries are deleted above while the nodes still lead to them. Both cursors point at
    // nodes, so they are cleared along with the list.
    Games.Destroy();
    CurGame = nullptr;
    SavedGame = nullptr;
    Catagory_Name.clear();
}

GameEntry* GameList::AppendEntry()
{
    GameEntry* entry = new GameEntry;
    Games.Add(entry);
    return entry;
}

bool GameList::Load(const std::string& name)
{
    Log("load gamelist %s 1", name.c_str());
    OlvantiFE* fe = OlvantiFE::Instance();
    fe->RestoreCWD();
    Release();

    // A drive letter or a host path ("/srv/cab/lists/arcade.xml") makes the
    // name absolute; the title of the full path names the list's cache and
    // position files.
    bool absolute = hostfs::IsAbsolute(name);
    std::string full = absolute ? name : fe->BasePath + name;
    FileName parts(full, false);
    // Must be set before LoadBin or LoadXml runs: on success both end in LoadFilePosition, whose
    // file is named after TITLE. For lists/arcade.xml it becomes ARCADE, and the cache is
    // arcade.bls beside the list.
    TITLE = parts.title;
    ToUpper(&TITLE);

    const std::string cachePath = parts.path + parts.title + ".bls";
    if (LoadBin(cachePath, name))
        return true;
    return LoadXml(name, cachePath);
}

bool GameList::LoadXml(const std::string& name, const std::string& cachePath)
{
    OlvantiFE::Instance()->RestoreCWD();
    Log("load gamelist 9");
    CMarkupSTL file;
    if (!file.Load(name, hostfs::FileKind::GameList)) {
        std::string message = "Unable to load game list " + name + ": " + file.GetError() +
                              "\n Please Run OlvantiConfig to configure.";
        Log("%s ", message.c_str());
        return false;
    }
    Log("load gamelist 10");

    RootLevel root(&file, "GameList");
    CMarkupSTL* doc = root.doc();
    LoadXMLString(doc, "Catagory_Name", &Catagory_Name);
    LoadXMLString(doc, "Catagory_Image", &Catagory_Image);
    int numberOfEntries = 0;
    int version = 0;
    LoadXMLVar(doc, "Number_Of_Entries", &numberOfEntries);
    LoadXMLVar(doc, "Version", &version);
    // A missing or zero count yields no games, so the load fails below; a file without a version
    // is read as the numbered kind.
    ReadEntries(doc, numberOfEntries, version);
    root.Leave();

    CurGame = Games.head;
    if (!CurGame)
        return false;
    Log("load gamelist 12");
    // A cache that cannot be written only means the next load parses too.
    SaveBin(cachePath, name);
    Log("load gamelist 13");
    // The cache was written with the first game current; the position file is applied afterwards,
    // just as it is when the cache is read.
    LoadFilePosition();
    Log("load gamelist 14");
    return true;
}

void GameList::ReadEntries(CMarkupSTL* doc, int numberOfEntries, int version)
{
    // Files of version 1 or less number their entries from 0.
    if (version <= 1) {
        ForEachNumberedElement(doc, "Entry_", numberOfEntries,
                               [this](CMarkupSTL* d) { AppendEntry()->Load(d); });
        return;
    }
    // Each search starts after the last entry found, so once one fails
    // every later one would too.
    for (int i = 0; i < numberOfEntries && doc->FindElem("Entry"); ++i) {
        // An entry that cannot be entered still uses up one of the count. With a count of 3 and
        // five entries, the last two are not read.
        if (doc->IntoElem()) {
            AppendEntry()->Load(doc);
            doc->OutOfElem();
        }
    }
}

bool GameList::Save(const std::string& path, hostfs::SaveError* error) const
{
    CMarkupSTL doc;
    OlvantiFE::Instance()->RestoreCWD();
    doc.AddElem("GameList");
    doc.IntoElem();
    SaveXMLString(&doc, "Catagory_Name", Catagory_Name);
    SaveXMLString(&doc, "Catagory_Image", Catagory_Image);
    SaveXMLLongVar(&doc, "Number_Of_Entries", Games.Count());
    // A version above 1 makes ReadEntries look for the plain Entry elements written below instead
    // of numbered ones.
    SaveXMLLongVar(&doc, "Version", 2);
    for (ListItem* node = Games.head; node; node = node->next) {
        doc.AddElem("Entry");
        doc.IntoElem();
        static_cast<GameEntry*>(node->item)->Save(&doc);
        doc.OutOfElem();
    }
    doc.OutOfElem();
    return SaveOrLog(path, doc, error);
}

void GameList::CopyFrom(const GameList& other)
{
    // Emptying comes first, so the other list must not be this one.
    Release();
    for (ListItem* node = other.Games.head; node; node = node->next)
        AppendEntry()->CopyFrom(*static_cast<GameEntry*>(node->item));
    Catagory_Image = other.Catagory_Image;
    Catagory_Name = other.Catagory_Name;
    TITLE = other.TITLE;
    // Navigation acts only on a list with a current game.
    CurGame = Games.head;
}
