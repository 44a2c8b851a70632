#include "foundation/xmlhelper.h"

#include "foundation/listitem.h"
#include "platform/markup/markupstl.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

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
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        magnitude = std::min(limit, magnitude * 10 + (text[i] - '0'));
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// The index of an item element of the list `list` ("%s%d": the list's name
// and the index in its plain decimal form, the only one a search by that
// name can find), or -1 for any other element.
int64_t ItemIndex(std::string_view element, std::string_view list)
{
    if (element.size() <= list.size() || element.compare(0, list.size(), list) != 0)
        return -1;
    const std::string_view digits = element.substr(list.size());
    if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    int64_t index = 0;
    for (char c : digits) {
        if (!IsDigit(c))
            return -1;
        index = index * 10 + (c - '0');
    }
    return index <= INT32_MAX ? index : -1;
}

// How many entries the list at the current level gets: "ListCount", but
// never past the highest item present, nor more than twice the number of
// items present (missing items read as "", but a lone item named with a
// huge index must not make billions of them).
int ListLength(CMarkupSTL* doc, std::string_view name, int count)
{
    int64_t highest = -1;
    int64_t present = 0;
    doc->ForEachElemName([&](std::string_view element) {
        const int64_t index = ItemIndex(element, name);
        if (index >= 0) {
            highest = std::max(highest, index);
            ++present;
        }
    });
    return static_cast<int>(std::min({static_cast<int64_t>(count), highest + 1, 2 * present}));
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
    const int length = ListLength(doc, name, count);
    for (int i = 0; i < length; ++i) {
        std::string* item = new std::string;
        LoadXMLString(doc, std::string(name) + std::to_string(i), item);
        if (!list->Add(item))
            delete item;
    }
    doc->OutOfElem();
    return true;
}
