#include "platform/hostfs/savetemporary.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostfs {

namespace {

// When this process began, as near as a save can tell: a temporary file
// with this process's id that is older comes from an earlier process that
// had the same id (a cabinet that boots the same way each time gets it).
const std::time_t kProcessStart = std::time(nullptr);

// What every temporary of the file starts with: the dot hides it from
// listings; the name is cut so that even one of the longest names allowed
// leaves room for the rest.
std::string Prefix(const std::string& name)
{
    return "." + name.substr(0, 200) + ".tmp";
}

// The digits at `text`, moved past them; false for none, or a number
// larger than any process id.
bool TakeNumber(const char*& text, long long* value)
{
    const char* start = text;
    *value = 0;
    while (*text >= '0' && *text <= '9' && text - start < 10)
        *value = *value * 10 + (*text++ - '0');
    return text > start && !(*text >= '0' && *text <= '9') && *value <= INT_MAX;
}

// The process id in a name of the temporaries' form, or 0 when the rest
// after the prefix is not exactly "<pid>-<n>".
pid_t ProcessOf(const char* rest)
{
    long long pid = 0, counter = 0;
    if (!TakeNumber(rest, &pid) || *rest++ != '-' || !TakeNumber(rest, &counter) || *rest != '\0')
        return 0;
    return static_cast<pid_t>(pid);
}

// Whether the save that made the file may still be running. A process id
// that belongs to a live process, or to one this process may not signal,
// could be that save; this process's own id is this run's only when the
// file is not older than the run.
bool MayStillBeSaving(pid_t pid, const struct stat& file)
{
    if (pid == getpid())
        return file.st_mtime >= kProcessStart;
    return kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

int CreateTemporary(const std::string& dir, const std::string& name, std::string* temporary)
{
    static unsigned counter = 0;
    const std::string prefix = dir + "/" + Prefix(name) + std::to_string(getpid()) + "-";
    for (;;) {
        *temporary = prefix + std::to_string(++counter);
        const int fd = open(temporary->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

void RemoveLeftoverTemporaries(const std::string& dir, const std::string& name)
{
    DIR* listing = opendir(dir.c_str());
    if (!listing)
        return;
    const std::string prefix = Prefix(name);
    while (const dirent* entry = readdir(listing)) {
        if (std::string_view(entry->d_name).substr(0, prefix.size()) != prefix)
            continue;
        const pid_t pid = ProcessOf(entry->d_name + prefix.size());
        const std::string path = dir + "/" + entry->d_name;
        struct stat file;
        if (pid > 0 && lstat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode) && !MayStillBeSaving(pid, file))
            unlink(path.c_str());
    }
    closedir(listing);
}

}  // namespace hostfs
