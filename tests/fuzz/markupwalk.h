#pragma once

// The walk both XML fuzz targets make: every element visited the way the
// readers reach it, each level's names in order through FindElem, then into
// its children. The levels still to finish are kept on a stack rather than in
// recursion, so any depth is walked.

#include "platform/markup/markupstl.h"

#include <string>
#include <string_view>
#include <vector>

// visit(name) runs with the element current, before the walk enters it;
// leave() runs once a level's elements are all visited, before the walk
// steps out of it (the document level last). False when the document cannot
// find or enter an element it listed, or step out of a level it entered.
template <class Visit, class Leave>
bool WalkAsTheReadersDo(CMarkupSTL& doc, Visit visit, Leave leave)
{
    struct Level {
        std::vector<std::string> names;
        size_t next = 0;
    };
    std::vector<Level> levels(1);
    const auto listNames = [&] {
        doc.ForEachElemName([&](std::string_view name) { levels.back().names.emplace_back(name); });
    };
    listNames();
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.names.size()) {
            leave();
            levels.pop_back();
            if (!levels.empty() && !doc.OutOfElem())
                return false;
            continue;
        }
        const std::string& name = level.names[level.next++];
        if (!doc.FindElem(name))
            return false;
        visit(name);
        if (!doc.IntoElem())
            return false;
        levels.emplace_back();
        listNames();
    }
    return true;
}
