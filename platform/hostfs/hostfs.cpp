#include "platform/hostfs/hostfs.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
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

bool IsAbsolute(const std::string& path)
{
    return HasDrive(path) || (!path.empty() && path[0] == '/');
}

FILE* Open(const std::string& path, const char* mode)
{
    return std::fopen(ToHost(path).c_str(), mode);
}

FILE* Create(const std::string& path)
{
    const std::string host = ToHost(path);
    unlink(host.c_str());
    return std::fopen(host.c_str(), "wb");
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
