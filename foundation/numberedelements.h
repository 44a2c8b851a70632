#pragma once

// Records and list items numbered "<prefix>0", "<prefix>1", ... as the
// files write them. Readers have always taken them by searching, for each
// index from 0 below the stored count, the next element of that name after
// the last one found: items must stand in index order, an index whose
// element is missing is passed over, and one that stands before the last
// element found is never reached.
//
// This reader gives exactly that result in one walk of the level, whatever
// the count claims and however large an index a damaged file names, so a
// count can neither hang the program nor run past the highest index
// present.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CMarkupSTL;

// "<prefix><index>", the name of the numbered element of that index.
std::string NumberedName(std::string_view prefix, int index);

// Calls `found(i)` for every index i below `count` that the search above
// finds, in rising order, with the document positioned on that element (it
// is current, not entered). Afterwards the last element found is current
// (the position is unchanged when none was).
//
// `missing(i)`, when given, is called in its place for each index that is
// not found and lies below the last index found, so a gap in the middle of
// the items keeps the later items at their places. At most kMaxMissingItems
// missing indices are stood in for in one read: a lone item with a huge
// index must not make billions of empty ones; further gaps are passed over.
constexpr int kMaxMissingItems = 256;
void ReadNumberedElements(CMarkupSTL* doc, std::string_view prefix, int64_t count,
                          const std::function<void(int)>& found,
                          const std::function<void(int)>& missing = nullptr);
