#include "foundation/numberedelements.h"

#include "platform/markup/markupstl.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// One read as a list of events: "3=c" for index 3 found on the element
// whose text is "c", "3?" for index 3 stood in for as missing.
using Trace = std::vector<std::string>;

// A level "R" holding `before` (the element read last before the items,
// made current), then one element per name, its text being its place.
void Enter(CMarkupSTL& doc, const std::vector<std::string>& names)
{
    std::string text = "<R><Start/>";
    for (size_t i = 0; i < names.size(); ++i)
        text += "<" + names[i] + ">" + std::string(1, char('a' + i)) + "</" + names[i] + ">";
    ASSERT_TRUE(doc.SetDoc(text + "<End/></R>"));
    ASSERT_TRUE(doc.FindElem("R"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("Start"));
}

Trace Read(const std::vector<std::string>& names, int64_t count)
{
    CMarkupSTL doc;
    Enter(doc, names);
    Trace trace;
    ReadNumberedElements(
        &doc, "I", count, [&](int i) { trace.push_back(std::to_string(i) + "=" + doc.GetData()); },
        [&](int i) { trace.push_back(std::to_string(i) + "?"); });
    // The reader leaves the last element found current.
    trace.push_back(doc.FindElem("End") ? "end" : "end lost");
    return trace;
}

// The reading the files have always had: for each index below the count,
// one forward search from the last element found. Missing indices after
// the last one found are no item.
Trace SearchEachIndex(const std::vector<std::string>& names, int64_t count)
{
    CMarkupSTL doc;
    Enter(doc, names);
    Trace trace;
    size_t kept = 0;
    for (int i = 0; i < count; ++i) {
        if (doc.FindElem("I" + std::to_string(i))) {
            trace.push_back(std::to_string(i) + "=" + doc.GetData());
            kept = trace.size();
        } else {
            trace.push_back(std::to_string(i) + "?");
        }
    }
    trace.resize(kept);
    trace.push_back(doc.FindElem("End") ? "end" : "end lost");
    return trace;
}

}  // namespace

// Every arrangement of up to four elements drawn from four indices and a
// name of another kind (every order of 0 to 3 among them), against every
// count up to five: one walk gives what a search per index gives, order,
// repeats, gaps and all.
TEST(NumberedElements, OneWalkReadsWhatASearchPerIndexReads)
{
    const std::vector<std::string> pool = {"I0", "I1", "I2", "I3", "I01"};
    std::vector<std::vector<std::string>> arrangements = {{}};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::vector<std::string>> longer;
        for (const auto& shorter : arrangements) {
            if (static_cast<int>(shorter.size()) != length - 1)
                continue;
            for (const std::string& name : pool) {
                auto next = shorter;
                next.push_back(name);
                longer.push_back(next);
            }
        }
        arrangements.insert(arrangements.end(), longer.begin(), longer.end());
    }
    for (const auto& names : arrangements) {
        for (int count = -1; count <= 5; ++count) {
            std::string shown;
            for (const std::string& name : names)
                shown += name + " ";
            ASSERT_EQ(Read(names, count), SearchEachIndex(names, count)) << shown << "count " << count;
        }
    }
}

TEST(NumberedElements, HugeIndicesAndCountsCostOnlyTheElementsPresent)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        int64_t count;
        Trace trace;
    };
    Trace bigGap;
    for (int i = 1; i <= kMaxMissingItems; ++i)
        bigGap.push_back(std::to_string(i) + "?");
    Trace afterGap = {"0=a"};
    afterGap.insert(afterGap.end(), bigGap.begin(), bigGap.end());
    afterGap.push_back("2147483646=b");
    afterGap.push_back("end");
    const std::vector<Case> cases = {
        {"huge count, two items", {"I0", "I1"}, INT64_MAX, {"0=a", "1=b", "end"}},
        {"the highest index a file can name", {"I0", "I2147483646"}, INT_MAX, afterGap},
        {"an index past the int range is no index", {"I0", "I2147483648"}, INT64_MAX, {"0=a", "end"}},
        {"index at the count is not read", {"I0", "I5"}, 5, {"0=a", "end"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.names, c.count), c.trace) << c.what;
}

// A game list of many thousands of numbered entries, the last of them with
// the highest index there is: every entry read once.
TEST(NumberedElements, ALargeLevelIsReadInOneWalk)
{
    std::string text = "<R>";
    const int entries = 50000;
    for (int i = 0; i < entries; ++i)
        text += "<I" + std::to_string(i) + "/>";
    text += "<I2147483646/></R>";
    CMarkupSTL doc;
    ASSERT_TRUE(doc.SetDoc(text));
    ASSERT_TRUE(doc.FindElem("R"));
    ASSERT_TRUE(doc.IntoElem());
    int found = 0, missing = 0;
    ReadNumberedElements(&doc, "I", INT_MAX, [&](int) { ++found; }, [&](int) { ++missing; });
    EXPECT_EQ(found, entries + 1);
    EXPECT_EQ(missing, kMaxMissingItems);
}
