#include "catalogue/mameimport.h"

#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "catalogue/mamewords.h"
#include "core/log.h"
#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"

#include <climits>
#include <cstdlib>

// The import of the list of games that MAME writes about itself: one entry
// per "game" element of the "mame" document (per "machine" element in the
// lists of today's MAME), with the values the skins show. Each game's
// values are searched forward in the order MAME writes them, so a value out
// of that order is not found, as with every reader of the front end.

namespace {

// atoi as a 32-bit C library gives it: the leading decimal number, 0 for
// none, the nearest limit for one out of range (never a wrapped value).
int LeadingNumber(const std::string& text)
{
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The older lists' "video" element, or the first "display" of today's.
void ReadScreen(CMarkupSTL* doc, GameEntry* entry)
{
    if (doc->FindElem("video")) {
        entry->screentype = doc->GetAttrib("screen");
        entry->orientation = doc->GetAttrib("orientation");
    } else if (doc->FindElem("display")) {
        entry->screentype = doc->GetAttrib("type");
        entry->orientation = MameOrientation(doc->GetAttrib("rotate"));
    } else {
        return;
    }
    entry->xsize = LeadingNumber(doc->GetAttrib("width"));
    entry->ysize = LeadingNumber(doc->GetAttrib("height"));
}

// The older lists' "control" attribute of "input", or the first "control"
// element inside it in today's.
void ReadControls(CMarkupSTL* doc, GameEntry* entry)
{
    if (!doc->FindElem("input"))
        return;
    entry->controls = doc->GetAttrib("control");
    if (!entry->controls.empty() || !doc->IntoElem())
        return;
    if (doc->FindElem("control"))
        entry->controls = MameControlWord(doc->GetAttrib("type"), doc->GetAttrib("ways"));
    doc->OutOfElem();
}

// Inside a game element: its description, year and manufacturer, then the
// screen and the controls after them.
void ReadGame(CMarkupSTL* doc, GameEntry* entry)
{
    LoadXMLString(doc, "description", &entry->m_description);
    LoadXMLVar(doc, "year", &entry->year);
    LoadXMLString(doc, "manufacturer", &entry->m_manufacturer);
    ReadScreen(doc, entry);
    ReadControls(doc, entry);
}

bool IsGame(CMarkupSTL* doc)
{
    // Devices (chips, slot cards) are machines of today's lists too, but
    // none can be started as a game.
    return doc->GetAttrib("isdevice") != "yes";
}

std::string RootName(const CMarkupSTL& doc)
{
    std::string name;
    doc.ForEachElemName([&](std::string_view element) { name = element; });
    return name;
}

}  // namespace

bool ImportMameList(const std::string& path, GameList* list, std::string* reason)
{
    CMarkupSTL doc;
    list->Release();
    if (!doc.Load(path)) {
        *reason = "it cannot be read or is not a well-formed XML document";
        return false;
    }
    if (!doc.FindElem("mame") || !doc.IntoElem()) {
        *reason = "its root element is \"" + RootName(doc) + "\", not \"mame\"";
        return false;
    }
    // A list is of one form: its games are all "game" or all "machine".
    bool found = doc.FindElem("game");
    const char* tag = found ? "game" : "machine";
    for (found = found || doc.FindElem(tag); found; found = doc.FindElem(tag)) {
        if (!IsGame(&doc))
            continue;
        GameEntry* entry = new GameEntry;
        list->Games.Add(entry);
        entry->m_gamename = doc.GetAttrib("name");
        entry->m_cloneof = doc.GetAttrib("cloneof");
        if (doc.IntoElem()) {
            ReadGame(&doc, entry);
            doc.OutOfElem();
        }
    }
    if (list->Games.Count() == 0) {
        *reason = "it holds no \"game\" nor \"machine\" element";
        return false;
    }
    return true;
}

bool GameList::ParseMameXML(const std::string& path)
{
    std::string reason;
    if (ImportMameList(path, this, &reason))
        return true;
    Log("could not import the MAME list %s: %s", path.c_str(), reason.c_str());
    return false;
}
