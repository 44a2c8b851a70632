/*
 * Answers existence questions from memory: a path is split into directory and name, both become
 * CRC keys, and the name key is looked up in the tree of the matching DirEntry. A directory
 * without an entry is read on the spot and kept in entries. Directories match by the key of their
 * text, so one spelled with "/" and again with "\" gets two entries.
 */
#include "foundation/dirmanager.h"

#include "foundation/crc.h"
#include "platform/hostfs/hostfs.h"

#include <vector>

namespace {

// The host layer takes "/" as a separator as well as "\", and so does this
// split: a name after the last "/" of a host-form path is still looked up
// in its own directory.
size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("\\/");
}

}  // namespace

bool DirEntry::GetDirList(const char* dir)
{
    // Set before the listing, so that FindDir still finds a directory that could not be read and
    // it is not tried again.
    key = g_CRC32.Calcistr(dir);
    std::vector<std::string> names;
    if (!hostfs::ListDir(dir, &names))
        return true;
    for (const std::string& name : names) {
        uint32_t nameKey = g_CRC32.Calcistr(name.c_str());
        if (tree)
            tree->AddToTree(nameKey);
        else
            tree = new BinTree(nameKey);
    }
    return true;
}

bool DirEntry::FileExists(uint32_t nameKey) const
{
    return tree && tree->InTree(nameKey);
}

DirManager::~DirManager()
{
    for (ListItem* node = entries.head; node; node = node->next)
        delete static_cast<DirEntry*>(node->item);
    entries.Destroy();
}

bool DirManager::FileExists(const char* path)
{
    if (!path)
        return false;
    std::string full = hostfs::IsAbsolute(path) ? std::string(path) : basepath + path;
    size_t sep = LastSeparator(full);
    std::string dir = sep == std::string::npos ? std::string() : full.substr(0, sep + 1);
    std::string name = full.substr(dir.size());
    // A path ending in a separator leaves no name and is answered false; "C:\EMU" asks for EMU in
    // "C:\".
    if (name.empty())
        return false;

    uint32_t nameKey = g_CRC32.Calcistr(name.c_str());
    if (DirEntry* entry = FindDir(dir.c_str()))
        return entry->FileExists(nameKey);
    DirEntry* entry = new DirEntry;
    entry->GetDirList(dir.c_str());
    bool exists = entry->FileExists(nameKey);
    // exists is already taken, so when no node can be made the answer stands and the next question
    // reads the directory again.
    if (!entries.Add(entry))
        delete entry;
    return exists;
}

DirEntry* DirManager::FindDir(const char* dir) const
{
    uint32_t dirKey = g_CRC32.Calcistr(dir);
    for (ListItem* node = entries.head; node; node = node->next) {
        DirEntry* entry = static_cast<DirEntry*>(node->item);
        if (entry->key == dirKey)
            return entry;
    }
    return nullptr;
}

bool DirManager::GetDirStringList(const char* dir, List* out) const
{
    // A failed listing is not reported: the result is true either way.
    std::vector<std::string> names;
    hostfs::ListDir(dir ? dir : "", &names);
    for (const std::string& name : names)
        out->Add(new std::string(name));
    return true;
}

bool FileExists(const char* path)
{
    return path && DirManager::Instance()->FileExists(path);
}
