// Feeds arbitrary bytes to the XML document: parsing, the positional walk
// the readers do, and writing must never crash, and what the document writes
// must read back to the same document. Read to be edited, it must take the
// same documents, write an unedited one back byte for byte, and an edited
// one so that it reads as the same edits on a plainly read document do (in
// the written form, to the byte).
#include "platform/markup/markupstl.h"
#include "tests/fuzz/markupedits.h"
#include "tests/fuzz/markupwalk.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckEdited(const std::string& text)
{
    CMarkupSTL kept, plain;
    if (!kept.SetDocToEdit(text) || !plain.SetDoc(text) || kept.GetDoc() != text)
        abort();
    const bool writtenForm = plain.GetDoc() == text;
    EditAsTheFavouritesDo(kept);
    EditAsTheFavouritesDo(plain);
    CMarkupSTL keptAgain, plainAgain;
    const std::string edited = kept.GetDoc();
    if (!keptAgain.SetDoc(edited) || !plainAgain.SetDoc(plain.GetDoc()))
        abort();
    if (ReadersView(keptAgain) != ReadersView(plainAgain))
        abort();
    if (writtenForm && edited != plain.GetDoc())
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CMarkupSTL doc;
    if (!doc.SetDoc(text)) {
        CMarkupSTL kept;
        if (!doc.GetDoc().empty() || kept.SetDocToEdit(text) || !kept.GetDoc().empty())
            abort();
        return 0;
    }
    CheckEdited(text);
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
