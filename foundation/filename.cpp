#include "foundation/filename.h"

#include "foundation/fileutil.h"

FileName::FileName(const std::string& p, bool withFull)
{
    Set(p, withFull);
}

void FileName::Set(const std::string& p, bool withFull)
{
    path = GetFilePath(p);
    FixPath(&path);
    // The extension comes from the file name alone: a directory ending in
    // a dot ("C:\OLD.\AB") must not lend its dot to a short name.
    std::string fileName = GetFileName(p);
    ext = GetExtension(fileName);
    title = RemoveExtension(fileName);
    name = title + "." + ext;
    if (withFull)
        full = path + name;
}
