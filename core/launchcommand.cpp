/*
 * Writes a launch command to XML, reads it back, and frees the parts it owns. Save and Load go
 * through the same elements in the same order: the command's own values, AppPart, then the counted
 * parts under LaunchParts. LaunchPart handles just its two values, so its caller must enter the
 * enclosing element first and leave it afterwards.
 */
#include "core/launchcommand.h"

#include "catalogue/xmlreading.h"
#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"

#include <string>

LaunchCommand::~LaunchCommand()
{
    for (ListItem* node = Parts.head; node; node = node->next)
        delete static_cast<LaunchPart*>(node->item);
    // Must follow the loop, which still needs the nodes to reach each part.
    Parts.Destroy();
}

void LaunchPart::Save(CMarkupSTL* doc) const
{
    SaveXMLString(doc, "Part", Part);
    SaveXMLVar(doc, "Type", Type);
}

void LaunchPart::Load(CMarkupSTL* doc)
{
    LoadXMLString(doc, "Part", &Part);
    // A number outside PartType is not rejected here; getPart gives empty text for it and Expand
    // adds no argument.
    LoadXMLVar(doc, "Type", &Type);
}

void LaunchCommand::Save(CMarkupSTL* doc) const
{
    SaveXMLString(doc, "Title", Title);
    SaveXMLLongVar(doc, "ShowCommands", ShowCommands);
    // Stored as an integer, not as "True"/"False": the files rely on it.
    SaveXMLVar(doc, "Wait", Wait ? 1 : 0);

    doc->AddElem("AppPart");
    doc->IntoElem();
    AppPart.Save(doc);
    doc->OutOfElem();

    doc->AddElem("LaunchParts");
    doc->IntoElem();
    // Written ahead of the parts because Load needs the count before it walks them.
    SaveXMLLongVar(doc, "NumParts", Parts.Count());
    int index = 0;
    for (ListItem* node = Parts.head; node; node = node->next, ++index) {
        doc->AddElem(NumberedName("Part", index));
        doc->IntoElem();
        static_cast<LaunchPart*>(node->item)->Save(doc);
        doc->OutOfElem();
    }
    doc->OutOfElem();
}

void LaunchCommand::Load(CMarkupSTL* doc)
{
    LoadXMLString(doc, "Title", &Title);
    long show = 0;
    LoadXMLLongVar(doc, "ShowCommands", &show);
    ShowCommands = static_cast<int>(show);
    int wait = 0;
    LoadXMLVar(doc, "Wait", &wait);
    Wait = wait != 0;

    // Entering an element that was not found would enter the one read
    // before it: a missing AppPart reads as missing values instead.
    if (doc->FindElem("AppPart") && doc->IntoElem()) {
        AppPart.Load(doc);
        doc->OutOfElem();
    } else {
        AppPart.Part.clear();
        // EMUEXE makes the command run the current emulator's ExeName.
        AppPart.Type = LaunchPart::EMUEXE;
    }

    // No level was entered, so none is left; Parts stays as it was.
    if (!doc->FindElem("LaunchParts") || !doc->IntoElem())
        return;
    long numParts = 0;
    LoadXMLLongVar(doc, "NumParts", &numParts);
    ForEachNumberedElement(doc, "Part", numParts, [this](CMarkupSTL* d) {
        LaunchPart* part = new LaunchPart;
        part->Load(d);
        Parts.Add(part);
    });
    doc->OutOfElem();
}
