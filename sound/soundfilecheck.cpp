#include "sound/soundfilecheck.h"

#include "core/log.h"
#include "platform/hostfs/hostfs.h"

#include <set>
#include <utility>

namespace {

// The bytes one character takes in Allegro's UTF-8 walk: as many as the
// lead byte's leading one bits (one for a plain byte, eight for 0xff).
size_t LibraryCharWidth(unsigned char lead)
{
    if (!(lead & 0x80))
        return 1;
    size_t width = 1;
    while (width < 8 && (lead & (0x80 >> width)))
        ++width;
    return width;
}

// True when the walk lands on the terminator rather than past it.
bool WalksToItsEnd(const std::string& name)
{
    size_t pos = 0;
    while (pos < name.size())
        pos += LibraryCharWidth(static_cast<unsigned char>(name[pos]));
    return pos == name.size();
}

}  // namespace

void ReportSoundFile(const char* kind, const std::string& file, const std::string& reason)
{
    static std::set<std::pair<std::string, std::string>> reported;
    if (!reported.insert({kind, file}).second)
        return;
    Log("could not use %s %s: %s", kind, file.c_str(), reason.c_str());
}

bool LibraryFileName(const std::string& name, const char* kind, std::string* host)
{
    const char* reason = nullptr;
    hostfs::FileInfo info;
    if (name.find('\0') != std::string::npos)
        reason = "the name holds a NUL byte";
    else if (!hostfs::Stat(name, &info))
        reason = "no such file";
    else if (info.isDirectory)
        reason = "it is a directory";
    else if (!WalksToItsEnd(*host = hostfs::ToHost(name)))
        reason = "the name ends inside a multibyte character";
    if (!reason)
        return true;
    ReportSoundFile(kind, name, reason);
    return false;
}
