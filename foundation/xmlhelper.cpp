/*
 * Turns typed values into element text and back. The number writers end in SaveXMLVar, which
 * passes decimal text to SaveXMLString; the number readers end in LoadXMLVar, which parses what
 * LoadXMLString fetched. LoadXMLString empties its target when the element is missing, and since
 * empty text parses as 0, the readers built on it need no failure branch. The list functions step
 * into the list's element and back out, so the caller's next call works beside the list.
 */
#include "foundation/xmlhelper.h"

#include "foundation/listitem.h"
#include "foundation/numberedelements.h"
#include "platform/markup/markupstl.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// atoi as the 32-bit C library does it (strtol into a 32-bit long): out of
// range gives the nearest limit rather than a wrapped value.
int32_t ParseInt32(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // A limit on the magnitude: 2147483647, or 2147483648 after a minus sign. INT32_MIN is widened
    // before it is negated because its opposite does not fit in 32 bits.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t magnitude = 0;
    // Cutting back at each digit keeps the 64-bit product from overflowing however many digits
    // follow: 3000000000 becomes 2147483647 at its last digit and would stay there.
    for (; i < text.size() && IsDigit(text[i]); ++i)
        magnitude = std::min(limit, magnitude * 10 + (text[i] - '0'));
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

bool SaveXMLString(CMarkupSTL* doc, std::string_view name, const std::string& value)
{
    return doc->AddElem(name, value);
}

bool SaveXMLVar(CMarkupSTL* doc, std::string_view name, int value)
{
    return SaveXMLString(doc, name, std::to_string(value));
}

// A long of the files is 32 bits wide; the host's may be wider.
bool SaveXMLLongVar(CMarkupSTL* doc, std::string_view name, long value)
{
    return SaveXMLVar(doc, name, static_cast<int32_t>(value));
}

bool SaveXMLChar(CMarkupSTL* doc, std::string_view name, unsigned char value)
{
    // Widened to int, so the character 'A' is written as 65.
    return SaveXMLVar(doc, name, value);
}

bool SaveXMLBool(CMarkupSTL* doc, std::string_view name, bool value)
{
    return SaveXMLString(doc, name, value ? "True" : "False");
}

bool SaveXMLStringList(CMarkupSTL* doc, std::string_view name, const List* list)
{
    // Without its own element the items would land in whatever element was
    // current before.
    if (!doc->AddElem(name))
        return false;
    doc->IntoElem();
    SaveXMLVar(doc, "ListCount", list->count);
    int index = 0;
    for (const ListItem* node = list->head; node; node = node->next, ++index) {
        const std::string* text = static_cast<const std::string*>(node->item);
        // A null item still gets an element, an empty one, so the numbering has no gap.
        SaveXMLString(doc, std::string(name) + std::to_string(index), text ? *text : std::string());
    }
    doc->OutOfElem();
    return true;
}

bool LoadXMLString(CMarkupSTL* doc, std::string_view name, std::string* value)
{
    if (!doc->FindElem(name)) {
        value->clear();
        return false;
    }
    doc->GetData(value);
    return true;
}

bool LoadXMLVar(CMarkupSTL* doc, std::string_view name, int* value)
{
    std::string text;
    const bool found = LoadXMLString(doc, name, &text);
    *value = ParseInt32(text);
    return found;
}

bool LoadXMLLongVar(CMarkupSTL* doc, std::string_view name, long* value)
{
    int number = 0;
    const bool found = LoadXMLVar(doc, name, &number);
    *value = number;
    return found;
}

bool LoadXMLChar(CMarkupSTL* doc, std::string_view name, unsigned char* value)
{
    // The cast below wraps: 300 is stored as 44 and -1 as 255.
    int number = 0;
    const bool found = LoadXMLVar(doc, name, &number);
    *value = static_cast<unsigned char>(number);
    return found;
}

bool LoadXMLBool(CMarkupSTL* doc, std::string_view name, bool* value)
{
    std::string text;
    const bool found = LoadXMLString(doc, name, &text);
    *value = text == "True";
    return found;
}

bool LoadXMLStringList(CMarkupSTL* doc, std::string_view name, List* list)
{
    if (!doc->FindElem(name))
        return false;
    doc->IntoElem();
    int count = 0;
    LoadXMLVar(doc, "ListCount", &count);
    // When Add returns false the string is freed here; otherwise it stays allocated for the list.
    const auto append = [list](std::string* item) {
        if (!list->Add(item))
            delete item;
    };
    ReadNumberedElements(
        doc, name, count, [&](int) { append(new std::string(doc->GetData())); },
        [&](int) { append(new std::string); });
    doc->OutOfElem();
    return true;
}
