#include "catalogue/xmlreading.h"

#include <string_view>

RootLevel::RootLevel(CMarkupSTL* doc, const char* rootName)
    : m_level(doc), m_entered(doc->FindElem(rootName) && doc->IntoElem())
{
    if (!m_entered)
        m_level = &m_empty;
}

void RootLevel::Leave()
{
    if (m_entered)
        m_level->OutOfElem();
    m_entered = false;
}

std::string NumberedName(const char* prefix, int index)
{
    return prefix + std::to_string(index);
}

namespace {

// The index of a name written as "<prefix>%d" with a non-negative index, or
// -1 for any other name. Only the form the writers produce counts ("Entry_01"
// is not index 1), since only that form is ever searched for.
long NumberedIndex(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return -1;
    std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    long index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        index = index * 10 + (c - '0');
    }
    return index;
}

}  // namespace

void ForEachNumberedElement(CMarkupSTL* doc, const char* prefix, long count,
                            const std::function<void(CMarkupSTL*)>& read)
{
    long highest = -1;
    std::string_view prefixView(prefix);
    doc->ForEachElemName([&](std::string_view name) {
        long index = NumberedIndex(name, prefixView);
        if (index > highest)
            highest = index;
    });
    long end = count < highest + 1 ? count : highest + 1;
    for (long i = 0; i < end; ++i) {
        if (doc->FindElem(NumberedName(prefix, static_cast<int>(i))) && doc->IntoElem()) {
            read(doc);
            doc->OutOfElem();
        }
    }
}
