#include "foundation/savefile.h"

#include "core/log.h"
#include "foundation/fileutil.h"
#include "platform/markup/markupstl.h"

#include <cstring>

bool SaveOrLog(const std::string& path, const hostfs::SaveWriter& write)
{
    hostfs::SaveError error;
    if (hostfs::SaveFile(path, write, &error))
        return true;
    LogWriteFailure("save", path, error.hostPath, error.code);
    return false;
}

bool SaveOrLog(const std::string& path, const CMarkupSTL& doc, hostfs::SaveError* error)
{
    hostfs::SaveError failure;
    if (doc.Save(path, &failure))
        return true;
    LogWriteFailure("save", path, failure.hostPath, failure.code);
    if (error)
        *error = failure;
    return false;
}

std::string FileForLog(const std::string& path)
{
    return FileForLog(path, hostfs::ToHostAbsolute(path));
}

std::string FileForLog(const std::string& path, const std::string& hostPath)
{
    return RelativeFile(path) + " (" + hostPath + ")";
}

void LogWriteFailure(const char* what, const std::string& path, const std::string& hostPath, int code)
{
    Log("Could not %s %s: %s", what, FileForLog(path, hostPath).c_str(), std::strerror(code));
}
