#include "platform/hostfs/readgate.h"

#include "platform/hostfs/hostfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace hostfs {

namespace {

constexpr long long kMiB = 1024LL * 1024;

const char* KindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Setting: return "setting file";
    case FileKind::GameList: return "game list";
    case FileKind::ListCache: return "list cache";
    case FileKind::MachineList: return "machine list";
    case FileKind::Playlist: return "playlist";
    case FileKind::Picture: return "picture";
    case FileKind::Font: return "font";
    case FileKind::Sound: return "sound";
    case FileKind::Music: return "song";
    }
    return "file";
}

// What a file is when it is not a regular one.
const char* NotRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory, not a regular file";
    if (S_ISFIFO(mode))
        return "a named pipe, not a regular file";
    if (S_ISCHR(mode))
        return "a character device, not a regular file";
    if (S_ISBLK(mode))
        return "a block device, not a regular file";
    if (S_ISSOCK(mode))
        return "a socket, not a regular file";
    return S_ISREG(mode) ? nullptr : "not a regular file";
}

// A file is the same file as long as none of these moved: a rewrite in
// place changes its times, a replacement its inode.
struct Identity {
    dev_t device;
    ino_t inode;
    off_t size;
    struct timespec modified;
    struct timespec changed;

    bool operator==(const Identity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
            && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

Identity IdentityOf(const struct stat& st)
{
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The failures, by host path and by what the file was read as (a size
// refused for a setting file is fair for a game list). Music is opened off
// the frame's thread now and then, hence the lock.
using FailureKey = std::pair<std::string, FileKind>;
std::mutex g_failedLock;
std::map<FailureKey, Identity> g_failed;

void Remember(const std::string& hostPath, FileKind kind, const struct stat& st)
{
    std::lock_guard<std::mutex> hold(g_failedLock);
    g_failed[{hostPath, kind}] = IdentityOf(st);
}

bool RememberedAsFailed(const std::string& hostPath, FileKind kind, const struct stat& st)
{
    std::lock_guard<std::mutex> hold(g_failedLock);
    const auto found = g_failed.find({hostPath, kind});
    if (found == g_failed.end())
        return false;
    if (found->second == IdentityOf(st))
        return true;
    g_failed.erase(found);  // it changed: worth a new try
    return false;
}

std::string Absolute(const std::string& hostPath)
{
    if (hostPath.empty() || hostPath[0] == '/')
        return hostPath;
    const std::string cwd = CurrentDir();
    return cwd.empty() ? hostPath : cwd + "/" + hostPath;
}

}  // namespace

long long SizeLimit(FileKind kind)
{
    switch (kind) {
    case FileKind::Setting: return 16 * kMiB;
    case FileKind::GameList: return 256 * kMiB;
    case FileKind::ListCache: return 256 * kMiB;
    case FileKind::MachineList: return 4096 * kMiB;
    case FileKind::Playlist: return 16 * kMiB;
    case FileKind::Picture: return 256 * kMiB;
    case FileKind::Font: return 64 * kMiB;
    case FileKind::Sound: return 256 * kMiB;
    case FileKind::Music: return 1024 * kMiB;
    }
    return 16 * kMiB;
}

ReadableFile::ReadableFile(const std::string& path, FileKind kind) : m_kind(kind)
{
    // The path as written first: one that is there exactly so needs no
    // look at its directories.
    std::string host = ToHostAsGiven(path);
    struct stat st;
    int found = stat(host.c_str(), &st);
    if (found != 0 && errno == ENOENT) {
        host = ToHost(path);
        found = stat(host.c_str(), &st);
    }
    if (found != 0) {
        const int error = errno;  // before Absolute, which may set its own
        m_hostPath = Absolute(host);
        m_missing = error == ENOENT || error == ENOTDIR;
        m_reason = std::strerror(error);
        return;
    }
    m_hostPath = Absolute(host);
    if (RememberedAsFailed(m_hostPath, kind, st)) {
        m_failedBefore = true;
        m_reason = "it failed before and has not changed since";
        return;
    }
    // What is no regular file is not even opened: opening a device may do
    // something of its own.
    if (const char* what = NotRegular(st.st_mode)) {
        m_reason = what;
        Remember(m_hostPath, m_kind, st);
        return;
    }
    // Without blocking, in case the name was made a pipe since stat().
    const int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        m_reason = std::strerror(error);
        // A file the program may not read stays so until it changes (its
        // permissions are its change time); running out of descriptors or
        // memory passes.
        if (error != EMFILE && error != ENFILE && error != ENOMEM && error != EINTR)
            Remember(m_hostPath, m_kind, st);
        return;
    }
    if (fstat(fd, &st) != 0) {
        m_reason = std::strerror(errno);
        close(fd);
        return;
    }
    if (const char* what = NotRegular(st.st_mode)) {
        m_reason = what;
        Remember(m_hostPath, m_kind, st);
        close(fd);
        return;
    }
    if (st.st_size > SizeLimit(kind)) {
        m_reason = std::to_string(static_cast<long long>(st.st_size)) + " bytes, more than the "
            + std::to_string(SizeLimit(kind)) + " a " + KindName(kind) + " may have";
        Remember(m_hostPath, m_kind, st);
        close(fd);
        return;
    }
    // Of the flags F_SETFL sets, the open gave only O_NONBLOCK: one call
    // clears it, without asking for the flags first.
    fcntl(fd, F_SETFL, 0);
    m_fd = fd;
    m_size = st.st_size;
}

ReadableFile::~ReadableFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::string ReadableFile::LibraryName() const
{
    return m_fd < 0 ? std::string() : "/proc/self/fd/" + std::to_string(m_fd);
}

FILE* ReadableFile::TakeStream()
{
    if (m_fd < 0)
        return nullptr;
    FILE* stream = fdopen(m_fd, "rb");
    if (stream)
        m_fd = -1;
    return stream;
}

void ReadableFile::MarkFailed()
{
    struct stat st;
    if (m_fd >= 0 ? fstat(m_fd, &st) == 0 : stat(m_hostPath.c_str(), &st) == 0)
        Remember(m_hostPath, m_kind, st);
}

size_t ReadAt(int fd, long long offset, void* dst, size_t count)
{
    size_t filled = 0;
    while (filled < count) {
        const ssize_t got = pread(fd, static_cast<char*>(dst) + filled, count - filled,
                                  static_cast<off_t>(offset + static_cast<long long>(filled)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    return filled;
}

void RememberFailure(const std::string& hostPath, FileKind kind)
{
    struct stat st;
    if (stat(hostPath.c_str(), &st) == 0)
        Remember(hostPath, kind, st);
}

void ForgetFailures()
{
    std::lock_guard<std::mutex> hold(g_failedLock);
    g_failed.clear();
}

}  // namespace hostfs
