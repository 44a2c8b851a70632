/*
 * Splits and rebuilds path strings, compares text without regard to ASCII case, and shortens paths
 * against a stored base. The path functions work on the text alone and never ask the disk.
 * SetBasePath fills the one piece of shared state, g_basepth, which RelativeFile reads; until then
 * it is empty and paths come back whole.
 */
#include "foundation/fileutil.h"

#include "foundation/asciicase.h"

#include <cstring>

const std::string pathsep = "\\";
std::string g_basepth;

namespace {

bool DotBeforeLastThree(const std::string& name)
{
    // The size test keeps the unsigned subtraction from wrapping. MAME.EXE passes; index.html does
    // not, as its dot is fifth from the end.
    return name.size() >= 4 && name[name.size() - 4] == '.';
}

}  // namespace

std::string GetExtension(const std::string& name)
{
    return DotBeforeLastThree(name) ? name.substr(name.size() - 3) : std::string();
}

bool HasExtension(const std::string& name)
{
    return DotBeforeLastThree(name);
}

std::string RemoveExtension(const std::string& name)
{
    return DotBeforeLastThree(name) ? name.substr(0, name.size() - 4) : name;
}

std::string ChangeExtension(const std::string& name, const std::string& ext)
{
    // No dot is checked: the last three characters are replaced, so ext comes without one.
    return name.substr(0, name.size() < 3 ? 0 : name.size() - 3) + ext;
}

std::string GetFileTitle(const std::string& name)
{
    return name.size() < 4 ? std::string() : name.substr(0, name.size() - 4);
}

bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::string GetFilePath(const std::string& path)
{
    size_t sep = path.find_last_of("\\/");
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

void FixPath(std::string* path)
{
    if (path->empty() || IsPathSeparator(path->back()))
        return;
    // A path written with "/" goes on in that form; the system's own form
    // keeps "\".
    const size_t sep = path->find_last_of("\\/");
    *path += sep != std::string::npos && (*path)[sep] == '/' ? std::string("/") : pathsep;
}

std::string GetFileName(const std::string& path)
{
    size_t sep = path.find_last_of("\\/");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string GetLongExtension(const std::string& path)
{
    const std::string name = GetFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string GetFileBase(const std::string& name)
{
    // Cuts at the first dot, so a.b.c gives a; without a dot, npos keeps the whole name.
    return name.substr(0, name.find('.'));
}

int MyStrLen(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

bool MatchString(const char* a, const char* b)
{
    a = a ? a : "";
    b = b ? b : "";
    for (; *a && *b; ++a, ++b)
        if (LowerAscii(*a) != LowerAscii(*b))
            return false;
    // At least one text has ended here, so equality means both have. Null matches an empty text.
    return *a == *b;
}

void ToUpper(std::string* text)
{
    for (char& c : *text)
        c = UpperAscii(c);
}

void DelStrList(List& list)
{
    // Items must be std::string objects from new, freed while the nodes still lead to them.
    for (ListItem* node = list.head; node; node = node->next)
        delete static_cast<std::string*>(node->item);
    list.Destroy();
}

void SetBasePath(const std::string& path)
{
    g_basepth = path;
    ToUpper(&g_basepth);
}

std::string RelativeFile(const std::string& path)
{
    if (path.size() < g_basepth.size())
        return path;
    for (size_t i = 0; i < g_basepth.size(); ++i)
        if (LowerAscii(path[i]) != LowerAscii(g_basepth[i]))
            return path;
    // With base C:\EMU\, c:\emu\lists\a.xml gives lists\a.xml.
    return path.substr(g_basepth.size());
}
