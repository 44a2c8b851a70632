// The emulator position file: the current emulator across runs. It lies in
// "config" at the root of the current drive, not under the start directory.
#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "catalogue/positionfile.h"
#include "foundation/fileutil.h"
#include "foundation/savefile.h"
#include "foundation/xmlhelper.h"
#include "platform/hostfs/hostfs.h"
#include "platform/markup/markupstl.h"

#include <cerrno>

namespace {

std::string PositionDirectory()
{
    return pathsep + "config";
}

std::string PositionFile()
{
    return PositionDirectory() + pathsep + "Olvanti.nfo";
}

// A fresh machine has no "config" at the root of the drive, and without it
// the emulator could never be remembered.
bool MakePositionDirectory()
{
    const std::string dir = PositionDirectory();
    if (hostfs::Exists(dir) || hostfs::MakeDir(dir))
        return true;
    LogWriteFailure("create directory", dir, hostfs::ToHost(dir), errno);
    return false;
}

}  // namespace

void OlvantiFE::SavePosition()
{
    RestoreCWD();
    Emulator* emu = CurrentEmulator();
    if (!emu)
        return;
    CMarkupSTL doc;
    SaveXMLString(&doc, "CurrentEmulator", emu->DefinitionFile);
    if (MakePositionDirectory())
        SaveOrLog(PositionFile(), doc);
}

void OlvantiFE::LoadPosition()
{
    RestoreCWD();
    CMarkupSTL doc;
    if (!LoadPositionFile(&doc, PositionFile()))
        return;
    std::string name;
    LoadXMLString(&doc, "CurrentEmulator", &name);
    if (!MoveToEmulator(name))
        FirstEmulator();
}
