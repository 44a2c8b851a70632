#include "display/texturemgr.h"

#include "core/log.h"
#include "display/gif/gifconvert.h"
#include "display/imageheader.h"
#include "display/screen.h"
#include "foundation/crc.h"
#include "platform/hostfs/hostfs.h"

#include <allegro.h>

#include <set>
#include <string>

namespace {

// Far beyond any screen or artwork a cabinet shows (an 8K picture is 33
// million): a file declaring more is a damaged or hostile one, and its
// decoder would take gigabytes and seconds before failing or finishing.
constexpr uint64_t kMostPixels = 64ULL * 1024 * 1024;

// Refused files are reported once: elements ask again at every rebuild.
bool RefusedAsTooLarge(const char* path, const std::string& hostPath)
{
    ImageSize size;
    if (!ReadImageSize(hostPath, &size) || size.Pixels() <= kMostPixels)
        return false;
    static std::set<std::string> reported;
    if (reported.insert(path).second)
        Log("image %s not loaded: it declares %llu x %llu pixels, more than %llu", path,
            static_cast<unsigned long long>(size.width),
            static_cast<unsigned long long>(size.height),
            static_cast<unsigned long long>(kMostPixels));
    return true;
}

// At 8 bits the readers cannot be left to reach the display's depth: the
// PNG reader matches a true-colour picture to a palette it makes for that
// picture alone, and a paletted file keeps the indices of its own palette.
// With no palette asked back both palettes are dropped, and the indices
// show in the display palette's colours (red comes out blue). Read in true
// colour, every file keeps its own colours, and those are then matched to
// the palette on the display.
BITMAP* LoadAtDisplayDepth(const char* hostPath)
{
    const int depth = get_color_depth();
    if (depth != 8)
        return load_bitmap(hostPath, nullptr);
    set_color_depth(32);
    BITMAP* trueColour = load_bitmap(hostPath, nullptr);
    set_color_depth(depth);
    if (!trueColour)
        return nullptr;
    PALETTE display;
    get_palette(display);
    BITMAP* matched = gif::To8Bit(trueColour, display);
    destroy_bitmap(trueColour);
    return matched;
}

uint32_t PathKey(const char* path)
{
    return g_CRC32.Calcistr(path, kCrcStart);
}

TextureEntry* EntryOf(ListItem* node)
{
    return static_cast<TextureEntry*>(node->item);
}

}  // namespace

TextureMgr::~TextureMgr()
{
    for (ListItem* node = m_entries.head; node; node = node->next)
        delete EntryOf(node);
    m_entries.Destroy();
}

BITMAP* TextureMgr::Find(const char* path)
{
    const uint32_t key = PathKey(path);
    for (ListItem* node = m_entries.head; node; node = node->next) {
        TextureEntry* entry = EntryOf(node);
        if (entry->key == key) {
            ++entry->refcount;
            return entry->bitmap;
        }
    }
    return nullptr;
}

void TextureMgr::Add(const char* path, BITMAP* bitmap)
{
    m_entries.Add(new TextureEntry{PathKey(path), 1, bitmap});
}

void TextureMgr::RemoveRef(BITMAP* bitmap)
{
    for (ListItem* node = m_entries.head; node; node = node->next) {
        TextureEntry* entry = EntryOf(node);
        if (entry->bitmap != bitmap)
            continue;
        if (--entry->refcount <= 0) {
            destroy_bitmap(entry->bitmap);
            m_entries.Remove(entry);
            delete entry;
        }
        return;
    }
}

// The Screen's loader lives beside the cache it fills.
BITMAP* Screen::OVLoadMedia(const char* path)
{
    if (!path)
        return nullptr;
    TextureMgr* cache = TextureMgr::Instance();
    if (BITMAP* cached = cache->Find(path))
        return cached;

    // The library opens the file itself, so it gets the host form; the cache
    // keeps the system path as given.
    const std::string hostPath = hostfs::ToHost(path);
    if (RefusedAsTooLarge(path, hostPath))
        return nullptr;
    BITMAP* loaded = LoadAtDisplayDepth(hostPath.c_str());
    if (loaded)
        cache->Add(path, loaded);
    return loaded;
}
