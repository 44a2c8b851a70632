#include "foundation/fileutil.h"

#include "foundation/asciicase.h"
#include "platform/hostfs/hostfs.h"

#include <vector>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "/b", "/on", "/a:-d": a switch of the command. The start directory, and
// so many a pattern, is a host path that begins with "/" as well; it has a
// further separator or names something that exists.
bool IsSwitch(const std::string& word)
{
    return word[0] == '/' && word.find_first_of("\\/", 1) == std::string::npos
           && !hostfs::Exists(word);
}

// The pattern among the arguments of a "dir /b" command: the text before
// any redirection, switches ("/a") and quotes left out. The last word
// counts, as it does for the command.
std::string PatternOf(const std::string& arguments)
{
    std::string args = arguments.substr(0, arguments.find('>'));
    std::string pattern;
    size_t pos = 0;
    while (pos < args.size()) {
        if (IsBlank(args[pos])) {
            ++pos;
            continue;
        }
        std::string word;
        if (args[pos] == '"') {
            size_t close = args.find('"', pos + 1);
            word = args.substr(pos + 1, close == std::string::npos ? std::string::npos : close - pos - 1);
            pos = close == std::string::npos ? args.size() : close + 1;
        } else {
            size_t end = pos;
            while (end < args.size() && !IsBlank(args[end]))
                ++end;
            word = args.substr(pos, end - pos);
            pos = end;
        }
        if (!word.empty() && !IsSwitch(word))
            pattern = word;
    }
    return pattern;
}

// "*" takes any run of characters, "?" any one; letter case is ignored.
// Backtracks only to the last "*", so it stays linear in practice.
bool WildcardMatch(const std::string& mask, const std::string& name)
{
    size_t m = 0, n = 0;
    size_t starMask = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
            ++m;
            ++n;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

}  // namespace

void GetDirListing(const std::string& arguments, List* list)
{
    std::string pattern = PatternOf(arguments);
    std::string dir = GetFilePath(pattern);
    std::string mask = GetFileName(pattern);
    hostfs::FileInfo info;
    if (pattern.empty() || (hostfs::Stat(pattern, &info) && info.isDirectory)) {
        dir = pattern;
        FixPath(&dir);
        mask = "*";
    } else if (dir.empty() && pattern.size() >= 2 && pattern[1] == ':') {
        dir = pattern.substr(0, 2);
        mask = pattern.substr(2);
    }
    if (mask == "*.*")
        mask = "*";

    std::vector<std::string> names;
    if (!hostfs::ListDir(dir, &names))
        return;
    for (const std::string& name : names)
        if (WildcardMatch(mask, name))
            list->Add(new std::string(name));
}
