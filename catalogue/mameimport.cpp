#include "catalogue/gamelist.h"

#include "catalogue/gameentry.h"
#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"

#include <climits>
#include <cstdlib>

// The import of the list of games that MAME writes about itself: one entry
// per "game" element of the "mame" document, with the values the skins
// show. Each game's values are searched forward in the order MAME writes
// them, so a value out of that order is not found, as with every reader of
// the front end.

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

// Inside a game element: its description, year and manufacturer, then the
// screen of the first "video" and the controls of the first "input" after
// them.
void ReadGame(CMarkupSTL* doc, GameEntry* entry)
{
    LoadXMLString(doc, "description", &entry->m_description);
    LoadXMLVar(doc, "year", &entry->year);
    LoadXMLString(doc, "manufacturer", &entry->m_manufacturer);
    if (doc->FindElem("video")) {
        entry->screentype = doc->GetAttrib("screen");
        entry->orientation = doc->GetAttrib("orientation");
        entry->xsize = LeadingNumber(doc->GetAttrib("width"));
        entry->ysize = LeadingNumber(doc->GetAttrib("height"));
    }
    if (doc->FindElem("input"))
        entry->controls = doc->GetAttrib("control");
}

}  // namespace

bool GameList::ParseMameXML(const std::string& path)
{
    CMarkupSTL doc;
    Release();
    if (!doc.Load(path))
        return false;
    if (!doc.FindElem("mame") || !doc.IntoElem())
        return true;
    while (doc.FindElem("game")) {
        GameEntry* entry = AppendEntry();
        entry->m_gamename = doc.GetAttrib("name");
        entry->m_cloneof = doc.GetAttrib("cloneof");
        if (doc.IntoElem()) {
            ReadGame(&doc, entry);
            doc.OutOfElem();
        }
    }
    return true;
}
