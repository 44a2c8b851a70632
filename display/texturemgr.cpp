/*
 * Keeps a linear list of reference-counted bitmaps, searched by path key on loading and by pointer
 * on release. OVLoadMedia tries Find first and decodes only on a miss, passing the result to Add.
 * Each non-null bitmap it returns carries one reference for RemoveRef to give back.
 */
#include "display/texturemgr.h"

#include "display/pictureload.h"
#include "display/screen.h"
#include "foundation/crc.h"

#include <allegro.h>

namespace {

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
    // Deleting an entry leaves its list node alone, so node->next stays readable until Destroy.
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
        // Two loads of one path count 2, so the second release destroys the bitmap.
        if (--entry->refcount <= 0) {
            destroy_bitmap(entry->bitmap);
            m_entries.Remove(entry);
            delete entry;
        }
        // Removal may have freed node, so the walk must not go on to node->next.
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

    BITMAP* loaded = LoadPicture(path);
    // A failed load is not cached: the next request calls LoadPicture again.
    if (loaded)
        cache->Add(path, loaded);
    return loaded;
}
