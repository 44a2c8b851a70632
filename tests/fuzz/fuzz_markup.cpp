// Feeds arbitrary bytes to the XML document: parsing, the positional walk
// the readers do, and writing must never crash, and what the document writes
// must read back to the same document.
#include "platform/markup/markupstl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Visits every element the way the readers do: each level's names in order
// through FindElem, its text and an attribute, then into its children. The
// levels still to finish are kept on a stack rather than in recursion.
void Walk(CMarkupSTL& doc)
{
    struct Level {
        std::vector<std::string> names;
        size_t next = 0;
    };
    std::vector<Level> levels(1);
    doc.ForEachElemName([&](std::string_view name) { levels.back().names.emplace_back(name); });
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.names.size()) {
            levels.pop_back();
            if (!levels.empty() && !doc.OutOfElem())
                abort();
            continue;
        }
        if (!doc.FindElem(level.names[level.next++]))
            abort();
        doc.GetData();
        doc.GetAttrib("name");
        if (!doc.IntoElem())
            abort();
        levels.emplace_back();
        doc.ForEachElemName([&](std::string_view name) { levels.back().names.emplace_back(name); });
    }
    if (doc.OutOfElem() || doc.FindElem(std::string()))
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMarkupSTL doc;
    if (!doc.SetDoc(std::string(reinterpret_cast<const char*>(data), size))) {
        if (!doc.GetDoc().empty())
            abort();
        return 0;
    }
    Walk(doc);
    const std::string written = doc.GetDoc();
    CMarkupSTL again;
    if (!again.SetDoc(written) || again.GetDoc() != written)
        abort();
    if (doc.AddElem("second", "x"))
        abort();
    doc.IntoElem();
    doc.AddElem("extra", "x<&>");
    doc.GetDoc();
    return 0;
}
