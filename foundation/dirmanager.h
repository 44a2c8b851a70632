#pragma once

// The directory cache behind every existence test of the front end. The
// first question about a file reads its whole directory once into a tree of
// name keys; every later question about that directory is a key lookup.
// Names compare by their case-insensitive keys (crc.h). A directory is read
// once per run: files created, moved or deleted afterwards are not seen.

#include "foundation/bintree.h"
#include "foundation/listitem.h"
#include "foundation/singleton.h"

#include <cstdint>
#include <string>

// One directory read so far.
class DirEntry {
public:
    uint32_t key = 0;          // name key of the directory text, trailing "\" included
    BinTree* tree = nullptr;   // keys of its names; none when it yielded none

    DirEntry() = default;
    ~DirEntry() { delete tree; }
    DirEntry(const DirEntry&) = delete;
    DirEntry& operator=(const DirEntry&) = delete;

    // Reads the directory into the tree. A directory that cannot be read
    // leaves the tree empty, so every name in it is missing for the run.
    bool GetDirList(const char* dir);
    bool FileExists(uint32_t nameKey) const;
};

class DirManager : public Singleton<DirManager> {
public:
    List entries;           // DirEntry*, owned, in the order of first query
    std::string basepath;   // the start directory with its trailing "\"

    DirManager() = default;
    ~DirManager();

    // Whether path names an existing file or directory. A path that is not
    // absolute (hostfs::IsAbsolute: a drive letter or the host's "/") is
    // taken from basepath, whatever the current directory is.
    bool FileExists(const char* path);
    DirEntry* FindDir(const char* dir) const;
    // Appends a new std::string for every name in dir, in listing order,
    // owned by the caller (DelStrList); nothing is cached.
    bool GetDirStringList(const char* dir, List* out) const;
};

// Every existence test of the system: DirManager's answer; false for none.
bool FileExists(const char* path);
inline bool FileExists(const std::string& path)
{
    return FileExists(path.c_str());
}
