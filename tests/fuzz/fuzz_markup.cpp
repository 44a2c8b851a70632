// Feeds arbitrary bytes to the XML document: parsing, the positional walk
// the readers do, and writing must never crash, and what the document writes
// must read back to the same document.
#include "platform/markup/markupstl.h"
#include "tests/fuzz/markupwalk.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMarkupSTL doc;
    if (!doc.SetDoc(std::string(reinterpret_cast<const char*>(data), size))) {
        if (!doc.GetDoc().empty())
            abort();
        return 0;
    }
    // Each element's text and an attribute are read on the way.
    const bool walked = WalkAsTheReadersDo(
        doc,
        [&](const std::string&) {
            doc.GetData();
            doc.GetAttrib("name");
        },
        [] {});
    if (!walked || doc.OutOfElem() || doc.FindElem(std::string()))
        abort();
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
