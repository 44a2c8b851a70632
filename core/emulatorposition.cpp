// The emulator position file: the current emulator across runs. It lies in
// "config" at the root of the current drive, not under the start directory.
#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "catalogue/positionfile.h"
#include "foundation/fileutil.h"
#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"

namespace {

std::string PositionFile()
{
    return pathsep + "config" + pathsep + "Olvanti.nfo";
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
    doc.Save(PositionFile());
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
