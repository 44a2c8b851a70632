#pragma once

// The shared image cache: each image is decoded once, however many elements
// show it, and destroyed when its last holder lets it go. Images are keyed
// by the case-insensitive name key of their path, so a path and the same
// path in other letter case share one image.

#include "foundation/listitem.h"
#include "foundation/singleton.h"

#include <cstdint>

struct BITMAP;

struct TextureEntry {
    uint32_t key;
    int32_t refcount;
    BITMAP* bitmap;
};

class TextureMgr : public Singleton<TextureMgr> {
public:
    TextureMgr() = default;
    // Frees the entry records only: when singletons are destroyed the
    // graphics library has already shut down and taken the bitmaps with it.
    ~TextureMgr();

    // The cached bitmap of the path with one more reference, or null.
    BITMAP* Find(const char* path);
    // Takes a freshly loaded bitmap into the cache with one reference.
    void Add(const char* path, BITMAP* bitmap);
    // Drops one reference; the last one destroys the bitmap. A bitmap the
    // cache does not hold is ignored.
    void RemoveRef(BITMAP* bitmap);

private:
    List m_entries;
};
