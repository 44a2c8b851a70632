#include "display/ovrect.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* name;
    OVRect rect;
    int sourceWidth;
    int sourceHeight;
    OVRect expected;
};

const FitCase kCases[] = {
    // Width-limited: 50 rows tall, centred vertically.
    {"wide source", {0, 0, 100, 100}, 200, 100, {25, 0, 100, 75}},
    // Height-limited: 50 columns wide, centred horizontally.
    {"tall source", {0, 0, 100, 100}, 100, 200, {0, 25, 75, 100}},
    // 99 rows fit at full width; half a row of slack rounds to no offset.
    {"nearly square", {0, 0, 100, 100}, 100, 99, {0, 0, 100, 99}},
    // One row taller than the rectangle is still a width-limited fit.
    {"one row over", {0, 0, 100, 100}, 100, 101, {0, 0, 100, 101}},
    {"two rows over", {0, 0, 100, 100}, 100, 102, {0, 1, 99, 100}},
    {"offset rect", {10, 20, 120, 60}, 100, 100, {10, 45, 95, 60}},
    {"exact aspect", {5, 5, 325, 245}, 640, 480, {5, 5, 325, 245}},
};

TEST(BestFitRect, FitsCentredWithTheSourceAspect)
{
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        OVRect out{0, 0, 0, 0};
        BestFitRect(c.rect, c.sourceWidth, c.sourceHeight, &out);
        EXPECT_EQ(out.top, c.expected.top);
        EXPECT_EQ(out.left, c.expected.left);
        EXPECT_EQ(out.right, c.expected.right);
        EXPECT_EQ(out.bottom, c.expected.bottom);
    }
}

TEST(BestFitRect, ZeroSourceSizeLeavesTheResultUntouched)
{
    const OVRect sentinel{7, 8, 9, 10};
    for (auto size : {std::pair<int, int>{0, 100}, {100, 0}, {0, 0}}) {
        OVRect out = sentinel;
        BestFitRect(OVRect{0, 0, 100, 100}, size.first, size.second, &out);
        EXPECT_EQ(out.top, sentinel.top);
        EXPECT_EQ(out.left, sentinel.left);
        EXPECT_EQ(out.right, sentinel.right);
        EXPECT_EQ(out.bottom, sentinel.bottom);
    }
}

}  // namespace
