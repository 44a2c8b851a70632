// The category position file: the category an emulator was left in, so
// that it comes back there at the next start.
//
// The file is named after the emulator, not after the list that is
// current: read at the end of loading, a file named after a list would be
// found only when loading had already arrived at that list, and no
// category could ever come back. It holds the category's file name as the
// definition file lists it, which is what GotoCatagory selects by.
#include "catalogue/emulator.h"

#include "catalogue/positionfile.h"
#include "core/olvantife.h"
#include "foundation/filename.h"
#include "foundation/fileutil.h"
#include "foundation/savefile.h"
#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"

namespace {

// config\<TITLE>.nfo under the start directory, TITLE being the definition
// file's title upper-cased: emus\mame.emu keeps config\MAME.nfo. Both sides
// are in the start directory when they name it.
std::string CategoryPositionFile(const std::string& definitionFile)
{
    std::string title = FileName(definitionFile, false).title;
    ToUpper(&title);
    return "config" + pathsep + title + ".nfo";
}

}  // namespace

void Emulator::SaveFilePosition() const
{
    OlvantiFE::Instance()->RestoreCWD();
    if (!CurGameList || !CurCatagory)
        return;
    CMarkupSTL doc;
    SaveXMLString(&doc, "CurrentGameList", *static_cast<std::string*>(CurCatagory->item));
    SaveOrLog(CategoryPositionFile(DefinitionFile), doc);
}

void Emulator::LoadFilePosition()
{
    OlvantiFE::Instance()->RestoreCWD();
    if (!CurGameList)
        return;
    CMarkupSTL doc;
    if (!LoadPositionFile(&doc, CategoryPositionFile(DefinitionFile)))
        return;
    std::string category;
    LoadXMLString(&doc, "CurrentGameList", &category);
    GotoCatagory(category);
}
