#include "foundation/numberedelements.h"

#include "platform/markup/markupstl.h"

#include <algorithm>
#include <vector>

namespace {

// The index of an element named "<prefix>%d", or -1 for any other name.
// Only the plain decimal form counts ("Entry_01" is not index 1): it is
// the only one a search by name can find.
int64_t NumberedIndex(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    int64_t index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        index = index * 10 + (c - '0');
    }
    return index <= INT32_MAX ? index : -1;
}

struct Candidate {
    int64_t index;
    uint32_t place;  // among the elements after the starting position
};

}  // namespace

std::string NumberedName(std::string_view prefix, int index)
{
    return std::string(prefix) + std::to_string(index);
}

void ReadNumberedElements(CMarkupSTL* doc, std::string_view prefix, int64_t count,
                          const std::function<void(int)>& found, const std::function<void(int)>& missing)
{
    std::vector<Candidate> candidates;
    uint32_t place = 0;
    doc->ForEachNextElemName([&](std::string_view name) {
        const int64_t index = NumberedIndex(name, prefix);
        if (index >= 0 && index < count)
            candidates.push_back({index, place});
        ++place;
    });
    // By index, and within one index in document order: the search for an
    // index finds its first element after the last one found, and every
    // index without such an element is passed over without moving.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.index < b.index; });

    int64_t lastIndex = -1;
    int64_t lastPlace = -1;
    int standIns = kMaxMissingItems;
    for (size_t group = 0; group < candidates.size();) {
        const int64_t index = candidates[group].index;
        size_t end = group;
        while (end < candidates.size() && candidates[end].index == index)
            ++end;
        const auto next = std::find_if(candidates.begin() + static_cast<std::ptrdiff_t>(group),
                                       candidates.begin() + static_cast<std::ptrdiff_t>(end),
                                       [&](const Candidate& c) { return c.place > lastPlace; });
        if (next != candidates.begin() + static_cast<std::ptrdiff_t>(end)) {
            for (int64_t gap = lastIndex + 1; missing && gap < index && standIns > 0; ++gap, --standIns)
                missing(static_cast<int>(gap));
            // The first element of this name after the last one found:
            // the one just chosen.
            doc->FindElem(NumberedName(prefix, static_cast<int>(index)));
            found(static_cast<int>(index));
            lastIndex = index;
            lastPlace = next->place;
        }
        group = end;
    }
}
