#include "catalogue/positionfile.h"

#include "core/log.h"
#include "foundation/savefile.h"
#include "platform/hostfs/hostfs.h"
#include "platform/markup/markupstl.h"

#include <set>

bool LoadPositionFile(CMarkupSTL* doc, const std::string& path)
{
    if (doc->Load(path))
        return true;
    // Told apart by where they are on the host: the game position files
    // are named relative to the start directory.
    static std::set<std::string> reported;
    const std::string where = hostfs::ToHostAbsolute(path);
    if (!doc->FileMissing() && reported.insert(where).second)
        Log("Position file %s could not be read: %s", FileForLog(path, where).c_str(), doc->GetError().c_str());
    return false;
}
