#pragma once

// The edits both XML fuzz targets make on a document read to be edited, and
// what they compare it by: the same edits on a document read plainly must
// give a document that reads the same.

#include "platform/markup/markupstl.h"
#include "tests/fuzz/markupwalk.h"

#include <string>
#include <string_view>
#include <vector>

// The root's children in order; `each(doc)` runs with each one current.
template <class Each>
void ForEachRootChild(CMarkupSTL& doc, Each each)
{
    std::vector<std::string> names;
    doc.ForEachElemName([&](std::string_view name) { names.emplace_back(name); });
    for (const std::string& name : names)
        if (doc.FindElem(name))
            each(doc);
}

// Replaces the root's first two values (one with text, one emptied), makes
// the third a record, adds an element into the first record and one after
// it, and one at the root's end. The texts are ASCII, which every encoding
// writes as it stands.
inline void EditAsTheFavouritesDo(CMarkupSTL& doc)
{
    std::vector<std::string> roots;
    doc.ForEachElemName([&](std::string_view name) { roots.emplace_back(name); });
    if (roots.empty() || !doc.FindElem(roots.front()) || !doc.IntoElem())
        return;
    int values = 0;
    bool recordDone = false;
    ForEachRootChild(doc, [&](CMarkupSTL& d) {
        if (d.SetData(values == 0 ? "new & <value>" : "")) {
            if (++values == 3) {
                d.IntoElem();
                d.AddElem("inner", "i");
                d.OutOfElem();
            }
        } else if (!recordDone) {
            recordDone = true;
            d.IntoElem();
            d.AddElem("first", "]]>");
            d.OutOfElem();
            d.AddElem("after", "a");
        }
    });
    doc.OutOfElem();
    doc.IntoElem();
    doc.AddElem("extra", "x<&>");
}

// The document as the readers see it: every element's name and value, and
// where each level ends.
inline std::string ReadersView(CMarkupSTL& doc)
{
    std::string view;
    WalkAsTheReadersDo(
        doc, [&](const std::string& name) { view += "<" + name + ">" + doc.GetData() + "|"; }, [&] { view += ")"; });
    return view;
}
