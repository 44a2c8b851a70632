#include "platform/hostfs/hostfs.h"

#include "platform/hostfs/savetemporary.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostfs {

namespace {

bool HasDrive(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

std::string DriveRoot()
{
    const char* root = std::getenv("OLVANTI_DRIVE_ROOT");
    std::string result = (root && *root) ? root : "/";
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

// Letter case folds for A to Z only, as it does for the name keys: bytes
// from 0x80 up are never taken for one another.
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool EntryExists(const std::string& hostPath)
{
    struct stat st;
    return lstat(hostPath.c_str(), &st) == 0;
}

// Lists a host directory; "" stands for the current directory.
bool ReadHostDir(const std::string& hostDir, std::vector<std::string>* names)
{
    DIR* dir = opendir(hostDir.empty() ? "." : hostDir.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names->push_back(name);
    }
    closedir(dir);
    return true;
}

// The entry of hostDir whose name equals component without regard to
// case; when several do, the byte-wise smallest, so that the choice does
// not depend on the listing order. "" when there is none.
std::string FindIgnoringCase(const std::string& hostDir, const std::string& component)
{
    std::vector<std::string> names;
    if (!ReadHostDir(hostDir, &names))
        return "";
    std::string best;
    for (const std::string& name : names)
        if (SameIgnoringCase(name, component) && (best.empty() || name < best))
            best = name;
    return best;
}

std::string Join(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

// A write past the process's file-size limit raises SIGXFSZ, whose default
// action ends the process on the spot, in the middle of a save. Caught, it
// makes the write fail with EFBIG instead, which a save handles like a full
// disk: the old file stays and the failure is logged. A handler that does
// nothing rather than SIG_IGN, because an ignored signal stays ignored in
// the child programs, where a caught one is back to its default.
void OnFileSizeSignal(int) {}

void CatchFileSizeSignal()
{
    struct sigaction action = {};
    action.sa_handler = OnFileSizeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
}

std::string DirectoryOf(const std::string& hostPath)
{
    const size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string BaseName(const std::string& hostPath)
{
    const size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

// The file a path finally names: links followed, one hop at a time, so a
// link to a file not made yet still gives where that file is to be.
bool FollowLinks(std::string* hostPath)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(hostPath->c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t length = readlink(hostPath->c_str(), target.data(), target.size());
        if (length < 0)
            return false;
        if (static_cast<size_t>(length) >= target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string link(target.data(), static_cast<size_t>(length));
        *hostPath = link[0] == '/' ? link : Join(DirectoryOf(*hostPath), link);
    }
    errno = ELOOP;
    return false;
}

// The test seam described with SaveFile.
void KillHereWhenAsked(const std::string& hostPath)
{
    const char* name = std::getenv("OLVANTI_KILL_AT_SAVE");
    if (name && *name && BaseName(hostPath) == name)
        raise(SIGKILL);
}

// A directory's entry for the renamed file reaches the disk only when the
// directory itself is synced. Some file systems refuse that (EINVAL); the new
// content is in place by then, so this can only make it lasting sooner.
void SyncDirectory(const std::string& dir)
{
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool Fail(SaveError* error)
{
    error->code = errno ? errno : EIO;
    return false;
}

// Whether the file at hostPath is a regular file of exactly `size` bytes,
// each piece of which `same` finds equal to the new content at its offset.
// It is read only when the sizes agree, so that a huge file is not read
// for nothing, and through an open that does not wait for a writer when a
// pipe stands in the file's place.
using SameAt = std::function<bool(long long offset, std::string_view piece)>;

bool AlreadyHolds(const std::string& hostPath, long long size, const SameAt& same)
{
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool equal = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == size;
    std::vector<char> buffer(equal ? std::min<long long>(size + 1, 1 << 16) : 0);
    // One byte more than expected is asked for at the end: a file that grew
    // since fstat differs.
    for (long long offset = 0; equal;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            equal = got == 0 && offset == size;
            break;
        }
        equal = offset + got <= size && same(offset, std::string_view(buffer.data(), static_cast<size_t>(got)));
        offset += got;
    }
    close(fd);
    return equal;
}

// Whether the temporary file `fd`, whose content is all written, holds what
// the file at hostPath holds already.
bool WrittenAlready(const std::string& hostPath, int fd)
{
    struct stat written;
    if (fstat(fd, &written) != 0)
        return false;
    std::string mine;
    return AlreadyHolds(hostPath, written.st_size, [fd, &mine](long long offset, std::string_view piece) {
        mine.resize(piece.size());
        return pread(fd, &mine[0], mine.size(), offset) == static_cast<ssize_t>(mine.size()) && mine == piece;
    });
}

// The content comes from `write`; `content` is the same bytes when they are
// known beforehand.
bool SaveHostFile(std::string hostPath, const SaveWriter& write, const std::string_view* content, SaveError* error)
{
    error->hostPath = hostPath;
    errno = 0;
    if (!FollowLinks(&hostPath))
        return Fail(error);
    error->hostPath = hostPath;
    // A device, a pipe or a directory where the file is to be is none of
    // the program's files: renaming over it would replace the node itself
    // (a cache linked to /dev/zero would take /dev/zero from the machine).
    struct stat target;
    if (stat(hostPath.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        errno = S_ISDIR(target.st_mode) ? EISDIR : EPERM;
        return Fail(error);
    }
    const std::string dir = DirectoryOf(hostPath);
    const std::string name = BaseName(hostPath);
    RemoveLeftoverTemporaries(dir, name);

    // A file that already holds the new content is left alone: on the
    // memory cards cabinets boot from every write is wear, and every sync
    // delays what waits for the save (a game's start).
    const auto sameAsContent = [content](long long offset, std::string_view piece) {
        return content->compare(static_cast<size_t>(offset), piece.size(), piece) == 0;
    };
    if (content && AlreadyHolds(hostPath, static_cast<long long>(content->size()), sameAsContent))
        return true;

    std::string temporary;
    const int fd = CreateTemporary(dir, name, &temporary);
    if (fd < 0)
        return Fail(error);
    // The new file keeps the old one's owner and permissions (a front end
    // run as root must not take the owner's files from him); a first save
    // takes the umask's, as a plain creation would. Where they cannot be
    // kept the save goes on: the content matters more.
    struct stat old;
    if (stat(hostPath.c_str(), &old) == 0) {
        fchown(fd, old.st_uid, old.st_gid);
        fchmod(fd, old.st_mode & 07777);
    }

    FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int code = errno;
        close(fd);
        unlink(temporary.c_str());
        errno = code;
        return Fail(error);
    }
    errno = 0;
    bool ok = write(file) && std::fflush(file) == 0 && !std::ferror(file);
    // A writer's content is known only once written: when it is what the
    // file holds, the temporary goes unsynced and the file stays untouched.
    if (ok && !content && WrittenAlready(hostPath, fd)) {
        std::fclose(file);
        unlink(temporary.c_str());
        return true;
    }
    if (ok)
        KillHereWhenAsked(hostPath);
    ok = ok && fsync(fd) == 0;
    int code = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && rename(temporary.c_str(), hostPath.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        errno = code;
        return Fail(error);
    }
    SyncDirectory(dir);
    return true;
}

bool SaveHostPath(const std::string& path, const SaveWriter& write, const std::string_view* content,
                  SaveError* error)
{
    CatchFileSizeSignal();
    SaveError failure;
    // Absolute, so that a failure names the file wherever the reader of the
    // log stands.
    const bool saved = SaveHostFile(ToHostAbsolute(path), write, content, &failure);
    if (error)
        *error = failure;
    return saved;
}

// The components of rest joined onto root; with resolve, each one that is
// not there as given is matched without regard to case.
std::string Assemble(std::string result, const std::string& rest, bool resolve)
{
    // Once a component is missing nothing below it can exist: the rest is
    // taken as given, without listing directories that are not there.
    bool resolving = resolve;
    size_t pos = 0;
    while (pos < rest.size()) {
        size_t end = rest.find('/', pos);
        if (end == std::string::npos)
            end = rest.size();
        std::string component = rest.substr(pos, end - pos);
        pos = end + 1;
        if (component.empty())
            continue;
        if (resolving && component != "." && component != ".."
            && !EntryExists(Join(result, component))) {
            std::string match = FindIgnoringCase(result, component);
            if (match.empty())
                resolving = false;
            else
                component = match;
        }
        result = Join(result, component);
    }
    return result;
}

// The root a system path starts from on the host ("" for a relative
// path), and the rest with "/" separators, the drive letter dropped.
struct HostParts {
    std::string root;
    std::string rest;
    bool trailingSeparator = false;
};

HostParts SplitForHost(const std::string& path)
{
    HostParts parts;
    parts.rest = path;
    for (char& c : parts.rest)
        if (c == '\\')
            c = '/';
    bool drive = HasDrive(parts.rest);
    if (drive)
        parts.rest.erase(0, 2);
    if (!parts.rest.empty() && parts.rest[0] == '/')
        parts.root = (drive || path[0] == '\\') ? DriveRoot() : "/";
    parts.trailingSeparator = !parts.rest.empty() && parts.rest.back() == '/';
    return parts;
}

std::string WithSeparator(std::string result, const HostParts& parts)
{
    if (parts.trailingSeparator && !result.empty() && result.back() != '/')
        result += '/';
    return result;
}

}  // namespace

std::string ToHostAsGiven(const std::string& path)
{
    const HostParts parts = SplitForHost(path);
    return WithSeparator(Assemble(parts.root, parts.rest, false), parts);
}

std::string ToHost(const std::string& path)
{
    const HostParts parts = SplitForHost(path);
    // Most paths name what is there exactly as given: one look at the whole
    // path then stands for one per component, each of which would have
    // matched exactly.
    std::string result = Assemble(parts.root, parts.rest, false);
    if (!EntryExists(result))
        result = Assemble(parts.root, parts.rest, true);
    return WithSeparator(result, parts);
}

std::string ToHostAbsolute(const std::string& path)
{
    const std::string host = ToHost(path);
    return !host.empty() && host[0] == '/' ? host : Join(CurrentDir(), host);
}

bool IsAbsolute(const std::string& path)
{
    return HasDrive(path) || (!path.empty() && path[0] == '/');
}

FILE* Open(const std::string& path, const char* mode)
{
    if (std::strpbrk(mode, "wa+"))
        CatchFileSizeSignal();
    return std::fopen(ToHost(path).c_str(), mode);
}

int OpenToWrite(const std::string& path, int flags, std::string* reason)
{
    CatchFileSizeSignal();
    const char* const pipe = "a named pipe or socket, not a regular file";
    // Without blocking, opening a pipe nobody reads, or a socket, fails with
    // ENXIO; one somebody reads opens, and fstat tells it.
    const int fd = open(ToHost(path).c_str(), flags | O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        *reason = errno == ENXIO ? pipe : std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        *reason = pipe;
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool SaveFile(const std::string& path, const SaveWriter& write, SaveError* error)
{
    return SaveHostPath(path, write, nullptr, error);
}

bool SaveFile(const std::string& path, std::string_view content, SaveError* error)
{
    const auto write = [content](FILE* file) {
        return std::fwrite(content.data(), 1, content.size(), file) == content.size();
    };
    return SaveHostPath(path, write, &content, error);
}

bool MakeDir(const std::string& path)
{
    return mkdir(ToHost(path).c_str(), 0777) == 0;
}

bool ListDir(const std::string& dir, std::vector<std::string>* names)
{
    names->clear();
    return ReadHostDir(ToHost(dir), names);
}

bool ChangeDir(const std::string& dir)
{
    std::string host = ToHost(dir);
    return !host.empty() && chdir(host.c_str()) == 0;
}

std::string CurrentDir()
{
    std::vector<char> buffer(256);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()))
            return buffer.data();
        if (errno != ERANGE)
            return "";
        buffer.resize(buffer.size() * 2);
    }
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(ToHost(path).c_str(), &st) == 0;
}

bool Stat(const std::string& path, FileInfo* info)
{
    struct stat st;
    if (stat(ToHost(path).c_str(), &st) != 0)
        return false;
    info->size = st.st_size;
    info->modified = st.st_mtime;
    info->isDirectory = S_ISDIR(st.st_mode);
    return true;
}

int RunCommand(const std::string& commandLine)
{
    return std::system(commandLine.c_str());
}

}  // namespace hostfs
