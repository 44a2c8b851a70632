/*
 * Hands out shared fonts from a list that serves as a cache: CreateFont searches it first and
 * loads from disk only when no entry matches. The manager owns the entries, so the pointers
 * callers receive are valid only as long as it lives.
 */
#include "display/fontmanager.h"

#include "core/log.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/hostfs/hostfs.h"

namespace {

FontEntry* EntryOf(ListItem* node)
{
    return static_cast<FontEntry*>(node->item);
}

// fonts\slicker.ttf in the start directory, which stands in for any font a
// skin names but does not ship.
std::string FallbackFont(std::string base)
{
    // The size test comes first because the subtraction would wrap for a base shorter than
    // pathsep.
    const bool endsInSeparator =
        base.size() >= pathsep.size() &&
        base.compare(base.size() - pathsep.size(), pathsep.size(), pathsep) == 0;
    // An empty base gets no separator, which keeps the resulting path relative.
    if (!base.empty() && !endsInSeparator)
        base += pathsep;
    return base + "fonts" + pathsep + "slicker.ttf";
}

}  // namespace

void FontEntry::Stop()
{
    alfont_destroy_font(Font);
    // The destructor stops each entry again after a manager-wide Stop, so clearing the pointer
    // keeps a destroyed font from being passed twice.
    Font = nullptr;
}

FontManager::~FontManager()
{
    // Deleting an entry leaves its list node in place, so node->next can still be read.
    for (ListItem* node = m_fonts.head; node; node = node->next) {
        EntryOf(node)->Stop();
        delete EntryOf(node);
    }
    m_fonts.Destroy();
}

FontEntry* FontManager::Find(const char* file, int size, int boldness, bool italic,
                             bool underline)
{
    if (!file)
        return nullptr;
    for (ListItem* node = m_fonts.head; node; node = node->next) {
        FontEntry* entry = EntryOf(node);
        if (entry->FontFile == file && entry->Size == size && entry->Boldness == boldness &&
            entry->Italic == italic && entry->Underline == underline)
            return entry;
    }
    return nullptr;
}

FontEntry* FontManager::CreateFont(const char* file, int size, int boldness, bool italic,
                                   bool underline)
{
    if (!file)
        return nullptr;
    // Relative font names are taken from the start directory.
    const std::string base = DirManager::Instance()->basepath;
    hostfs::ChangeDir(base);

    if (FontEntry* found = Find(file, size, boldness, italic, underline))
        return found;

    std::string path = file;
    if (!FileExists(path.c_str())) {
        path = FallbackFont(base);
        Log("font %s not found, using %s", file, path.c_str());
    }
    ALFONT_FONT* font = alfont_load_font(path.c_str());
    if (!font) {
        Log("could not load font %s", path.c_str());
        return nullptr;
    }
    // The size belongs to the loaded font itself, so each size needs its own entry.
    alfont_set_font_size(font, size);

    FontEntry* entry = new FontEntry;
    entry->Font = font;
    // Stored as requested, not as loaded: a second request for a missing font then matches in Find
    // and skips the fallback.
    entry->FontFile = file;
    entry->Size = size;
    entry->Boldness = boldness;
    entry->Italic = italic;
    entry->Underline = underline;
    m_fonts.Add(entry);
    return entry;
}

void FontManager::Pause()
{
    for (ListItem* node = m_fonts.head; node; node = node->next)
        EntryOf(node)->Pause();
}

void FontManager::Resume()
{
    for (ListItem* node = m_fonts.head; node; node = node->next)
        EntryOf(node)->Resume();
}

void FontManager::Stop()
{
    for (ListItem* node = m_fonts.head; node; node = node->next)
        EntryOf(node)->Stop();
}
