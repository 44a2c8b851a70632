// The event map file. Its elements, in the order readers rely on:
//
//   INPUT_EVENT_MAP
//     Version                "1.0"
//     NumberEvents
//     then per event:
//       InputEventDef
//         InputCodes
//           InputCodesCount
//           InputCode_0 .. { IOtype, Code }
//         InputOpCodes
//           InputOpCodesCount
//           InputOpCode_0 .. { Inputop }
//       Action
//       ActionName
//
// The counts say how many elements to read, but a damaged file may claim
// more than it holds, or lack some: every numbered element present is read
// at its place, and reading ends with the highest one present, so a count
// never conjures inputs or events out of nothing. A missing input stands in
// as one that is never pressed, and a missing op code as OR, so the inputs
// after a gap keep the op codes written between them.
#include "input/eventmanager.h"

#include "foundation/numberedelements.h"
#include "foundation/savefile.h"
#include "foundation/xmlhelper.h"
#include "input/inputevent.h"
#include "platform/markup/markupstl.h"

#include <string>

namespace {

// Of no input array, so nothing ever presses it.
constexpr int kNoInput = -1;

}  // namespace

void InputEventDef::SaveXML(CMarkupSTL& doc) const
{
    doc.AddElem("InputEventDef");
    doc.IntoElem();

    doc.AddElem("InputCodes");
    doc.IntoElem();
    SaveXMLVar(&doc, "InputCodesCount", static_cast<int>(InputCodes.size()));
    for (size_t i = 0; i < InputCodes.size(); ++i) {
        doc.AddElem(NumberedName("InputCode_", static_cast<int>(i)));
        doc.IntoElem();
        SaveXMLVar(&doc, "IOtype", InputCodes[i].IOtype);
        SaveXMLVar(&doc, "Code", InputCodes[i].Code);
        doc.OutOfElem();
    }
    doc.OutOfElem();

    doc.AddElem("InputOpCodes");
    doc.IntoElem();
    SaveXMLVar(&doc, "InputOpCodesCount", static_cast<int>(InputOpCodes.size()));
    for (size_t i = 0; i < InputOpCodes.size(); ++i) {
        doc.AddElem(NumberedName("InputOpCode_", static_cast<int>(i)));
        doc.IntoElem();
        SaveXMLVar(&doc, "Inputop", InputOpCodes[i]);
        doc.OutOfElem();
    }
    doc.OutOfElem();

    doc.OutOfElem();
}

void InputEventDef::LoadXML(CMarkupSTL& doc)
{
    doc.IntoElem();

    if (doc.FindElem("InputCodes")) {
        doc.IntoElem();
        int count = 0;
        LoadXMLVar(&doc, "InputCodesCount", &count);
        ReadNumberedElements(
            &doc, "InputCode_", count,
            [&](int) {
                doc.IntoElem();
                InputBlock& input = InputCodes.emplace_back();
                LoadXMLVar(&doc, "IOtype", &input.IOtype);
                LoadXMLVar(&doc, "Code", &input.Code);
                doc.OutOfElem();
            },
            [&](int) { InputCodes.push_back({kNoInput, 0}); });
        doc.OutOfElem();
    }

    if (doc.FindElem("InputOpCodes")) {
        doc.IntoElem();
        int count = 0;
        LoadXMLVar(&doc, "InputOpCodesCount", &count);
        ReadNumberedElements(
            &doc, "InputOpCode_", count,
            [&](int) {
                doc.IntoElem();
                LoadXMLVar(&doc, "Inputop", &InputOpCodes.emplace_back());
                doc.OutOfElem();
            },
            [&](int) { InputOpCodes.push_back(OP_OR); });
        doc.OutOfElem();
    }

    doc.OutOfElem();
}

void Event::SaveXML(CMarkupSTL& doc) const
{
    Inputs.SaveXML(doc);
    SaveXMLVar(&doc, "Action", Action);
    SaveXMLString(&doc, "ActionName", ActionName);
}

void Event::LoadXML(CMarkupSTL& doc)
{
    Inputs.LoadXML(doc);
    int action = 0;
    LoadXMLVar(&doc, "Action", &action);
    Action = static_cast<EventCodes>(action);
    LoadXMLString(&doc, "ActionName", &ActionName);
}

void EventManager::SaveDoc(CMarkupSTL& doc) const
{
    doc.AddElem("INPUT_EVENT_MAP");
    doc.IntoElem();
    SaveXMLString(&doc, "Version", "1.0");
    SaveXMLVar(&doc, "NumberEvents", static_cast<int>(Events.size()));
    for (const Event& event : Events)
        event.SaveXML(doc);
    doc.OutOfElem();
}

bool EventManager::LoadDoc(CMarkupSTL& doc)
{
    if (!doc.FindElem("INPUT_EVENT_MAP"))
        return false;
    doc.IntoElem();
    // Read for its place only: NumberEvents is searched for after it.
    std::string version;
    LoadXMLString(&doc, "Version", &version);
    int count = 0;
    LoadXMLVar(&doc, "NumberEvents", &count);
    for (int i = 0; i < count && doc.FindElem("InputEventDef"); ++i)
        Events.emplace_back().LoadXML(doc);
    doc.OutOfElem();
    return true;
}

void EventManager::SaveXML(const std::string& path) const
{
    CMarkupSTL doc;
    SaveDoc(doc);
    // A map that cannot be written still serves this run; the next run,
    // finding no file, writes it again.
    SaveOrLog(path, doc);
}

bool EventManager::LoadXML(const std::string& path, std::string* why)
{
    CMarkupSTL doc;
    if (!doc.Load(path)) {
        if (why)
            *why = doc.GetError();
        return false;
    }
    // Another kind of file saved under the map's name holds no map at all.
    if (!LoadDoc(doc)) {
        if (why)
            *why = "it holds no INPUT_EVENT_MAP";
        return false;
    }
    return true;
}
