#include "display/fontmanager.h"

#include "core/log.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/hostfs/hostfs.h"
#include "platform/hostfs/readgate.h"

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

// The font at the path, opened through the read gate so that a pipe, a
// device or a file of gigabytes is refused unread. A font that fails is
// said once, with the name as configured, and is not read again until its
// file changes: every text element asks for it at every rebuild.
ALFONT_FONT* LoadFont(const char* configured, hostfs::ReadableFile* file)
{
    if (!file->IsOpen()) {
        if (!file->FailedBefore())
            Log("font %s (%s) not loaded: %s", configured, file->HostPath().c_str(),
                file->Reason().c_str());
        return nullptr;
    }
    ALFONT_FONT* font = alfont_load_font_file(file);
    if (!font) {
        Log("font %s (%s) not loaded: FreeType cannot read it as a font", configured,
            file->HostPath().c_str());
        file->MarkFailed();
    }
    return font;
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

    ALFONT_FONT* font = nullptr;
    {
        hostfs::ReadableFile named(file, hostfs::FileKind::Font);
        if (!named.Missing()) {
            font = LoadFont(file, &named);
        } else {
            const std::string fallback = FallbackFont(base);
            hostfs::ReadableFile stand(fallback, hostfs::FileKind::Font);
            if (m_reportedMissing.insert(file).second)
                Log("font %s not found, using %s", file, fallback.c_str());
            if (!stand.Missing())
                font = LoadFont(fallback.c_str(), &stand);
            else if (m_reportedMissing.insert(fallback).second)
                Log("font %s (%s) not loaded: %s", fallback.c_str(), stand.HostPath().c_str(),
                    stand.Reason().c_str());
        }
    }
    if (!font)
        return nullptr;
    alfont_set_font_size(font, size);

    FontEntry* entry = new FontEntry;
    entry->Font = font;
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
