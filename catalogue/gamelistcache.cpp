#include "catalogue/gamelist.h"

#include "catalogue/binfields.h"
#include "catalogue/gameentry.h"
#include "core/log.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "foundation/savefile.h"
#include "platform/hostfs/fileview.h"
#include "platform/hostfs/hostfs.h"

#include <cstdio>
#include <ctime>

// The binary cache beside a game-list file: the stamp (FileDateTime of the
// list file), the category name and image, the current index, the count and
// one record per game. There is no magic number and no version: the stamp
// alone says whether the cache is current, so everything after it is
// checked against the bytes actually there, and a cache that fails a check
// is taken for stale: the caller parses the XML and writes a new one.

namespace {

// The smallest record: 13 empty texts of one zero byte and 5 numbers.
constexpr long kMinRecordBytes = 13 * 1 + 5 * 4;

// The stamp holds whole seconds, and FAT keeps modification times in steps
// of two. A cache written less than this long after its list file changed
// could see the file change again under the same stamp, and would then pass
// for current with the old games: the favourites action saves its list and
// reads it again in quick succession.
constexpr std::time_t kStampTick = 2;

enum class CacheRead { Current, Stale, Damaged };

// Fills the emptied list from the file when its stamp is current and the
// rest of the file holds exactly what the header announces.
CacheRead ReadCache(BinReader& in, const std::string& stamp, GameList* list)
{
    std::string stored;
    if (!LoadBinString(&stored, &in))
        return CacheRead::Damaged;
    if (stored != stamp)
        return CacheRead::Stale;

    std::string name;
    std::string image;
    int index = -1;
    int count = 0;
    if (!LoadBinString(&name, &in) || !LoadBinString(&image, &in) || !LoadBinInt(&index, &in)
        || !LoadBinInt(&count, &in))
        return CacheRead::Damaged;
    // A count the remaining bytes cannot hold is not believed, so it never
    // drives the loop (nor the allocations) past the records present.
    if (count < 0 || count > in.Remaining() / kMinRecordBytes)
        return CacheRead::Damaged;

    for (int i = 0; i < count; ++i) {
        GameEntry* entry = new GameEntry;
        list->Games.Add(entry);
        if (!entry->LoadBin(&in))
            return CacheRead::Damaged;
    }
    // Bytes after the last record mean the records were not what this
    // reader takes them for: a cache of another layout, or a damaged one.
    if (!in.AtEnd())
        return CacheRead::Damaged;

    list->Catagory_Name = name;
    list->Catagory_Image = image;
    list->CurGame = list->Games.GetListitem(index);
    if (!list->CurGame)
        list->CurGame = list->Games.head;
    return CacheRead::Current;
}

// Whether the cache can hold every text of the list: one that could not be
// read back would be refused at every start.
bool FitsCache(const GameList& list)
{
    if (!BinTextFits(list.Catagory_Name) || !BinTextFits(list.Catagory_Image))
        return false;
    for (ListItem* node = list.Games.head; node; node = node->next) {
        if (!static_cast<const GameEntry*>(node->item)->FitsBin())
            return false;
    }
    return true;
}

// Whether the list file changed too recently for its stamp to tell this
// version from the next one. A time ahead of the clock is not recent: a
// cabinet whose clock runs behind the machine that wrote its lists would
// else parse every one of them at every start.
bool ChangedWithinOneTick(const std::string& name)
{
    hostfs::FileInfo info;
    if (!hostfs::Stat(name, &info))
        return true;
    const std::time_t age = std::time(nullptr) - info.modified;
    return age >= 0 && age < kStampTick;
}

}  // namespace

bool GameList::LoadBin(const std::string& cachePath, const std::string& name)
{
    Release();
    // Answered from the directory cache: a cache written after its
    // directory was first listed counts as missing for the rest of the run,
    // and the list file is parsed again, which is slower but never wrong.
    if (!FileExists(cachePath))
        return false;
    // Without a list file there is nothing the cache could be current for.
    const std::string stamp = FileDateTime(name);
    if (stamp.empty())
        return false;
    hostfs::FileView file(cachePath, hostfs::FileView::Reading::Whole, hostfs::FileKind::ListCache);
    if (!file.IsOpen()) {
        if (!file.File().FailedBefore())
            Log("gamelist cache %s cannot be read (%s): %s", cachePath.c_str(), file.File().HostPath().c_str(),
                file.File().Reason().c_str());
        return false;
    }
    BinReader in(file.Data(), file.Size());
    CacheRead result = ReadCache(in, stamp, this);
    // Another program cut the file while it was read: whatever the records
    // seemed to hold, part of them was zeros.
    const bool cutShort = file.CutShort();
    if (cutShort)
        result = CacheRead::Damaged;
    if (result != CacheRead::Current) {
        Release();
        if (result == CacheRead::Damaged)
            file.MarkFailed();
        Log(result == CacheRead::Stale ? "gamelist cache %s is stale"
            : cutShort                 ? "gamelist cache %s is damaged: it was cut short while read"
                                       : "gamelist cache %s is damaged",
            cachePath.c_str());
        return false;
    }
    LoadFilePosition();
    return true;
}

bool GameList::SaveBin(const std::string& cachePath, const std::string& name) const
{
    const int count = Games.Count();
    const std::string stamp = FileDateTime(name);
    if (stamp.empty())
        return false;
    if (ChangedWithinOneTick(name)) {
        Log("gamelist cache %s not written: the list file has just changed", cachePath.c_str());
        return false;
    }
    // The list is then parsed at every start, which is slower but shows
    // every text whole.
    if (!FitsCache(*this)) {
        Log("gamelist cache %s not written: a text is longer than the %zu bytes a cache holds", cachePath.c_str(),
            kBinTextMost);
        return false;
    }
    return SaveOrLog(cachePath, [&](FILE* file) {
        BinWriter out(file);
        SaveBinString(stamp, &out);
        SaveBinString(Catagory_Name, &out);
        SaveBinString(Catagory_Image, &out);
        SaveBinInt(CurGame ? Games.GetItemIndex(CurGame->item) : -1, &out);
        SaveBinInt(count, &out);
        for (ListItem* node = Games.head; node; node = node->next)
            static_cast<const GameEntry*>(node->item)->SaveBin(&out);
        return out.Flush();
    });
}
