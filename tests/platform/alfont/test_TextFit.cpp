#include "platform/alfont/textfit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Advances of a stand-in font that count how often they are asked for:
// 10 pixels a character, none for the combining acute accent (U+0301).
struct CountingAdvance {
    int* calls;
    int operator()(uint32_t code) const
    {
        ++*calls;
        return code == 0x301 ? 0 : 10;
    }
};

alfont::TextFit Fit(const std::string& text, int available, int* calls)
{
    return alfont::FitStart(text.c_str(), available, CountingAdvance{calls});
}

TEST(TextFit, TakesTheLongestStartThatFits)
{
    const struct {
        const char* what;
        std::string text;
        int available;
        size_t bytes;
        int length;
    } cases[] = {
        {"fits whole", "abc", 30, 3, 30},
        {"fits whole with room", "abc", 1000, 3, 30},
        {"cut", "abcdef", 35, 3, 30},
        {"nothing fits", "abc", 9, 0, 0},
        {"no room", "abc", 0, 0, 0},
        {"negative room", "abc", -5, 0, 0},
        {"empty", "", 100, 0, 0},
        // A two-byte letter is one character, never split.
        {"two-byte letters", "\xD0\xA8\xD0\xA8\xD0\xA8", 25, 4, 20},
        // A mark without advance stays with the letter before it, also at
        // the very end of the room.
        {"marks at the end of the room", "ab\xCC\x81" "c", 20, 4, 20},
        // A byte of no UTF-8 sequence is a character of its own.
        {"stray lead byte", "a\xE0" "bc", 25, 2, 20},
    };
    for (const auto& c : cases) {
        int calls = 0;
        const alfont::TextFit fit = Fit(c.text, c.available, &calls);
        EXPECT_EQ(fit.bytes, c.bytes) << c.what;
        EXPECT_EQ(fit.length, c.length) << c.what;
        EXPECT_LE(fit.examined, c.text.size() + 1) << c.what;
        EXPECT_GE(fit.examined, fit.bytes + 1) << c.what;
    }
}

// A text of 10 MB costs what fits of it, not its length: the characters
// of the start that fits and the one after it are measured, no more.
TEST(TextFit, TenMegabytesAreMeasuredOnlyAsFarAsTheyFit)
{
    std::string text;
    while (text.size() < (10u << 20))
        text += "A category name of a length nobody meant ";
    int calls = 0;
    const alfont::TextFit fit = Fit(text, 600, &calls);
    EXPECT_EQ(fit.bytes, 60u);
    EXPECT_EQ(fit.length, 600);
    EXPECT_EQ(calls, 61);
    EXPECT_EQ(fit.examined, 64u);
}

// Characters without advance fit anywhere; a text of nothing else is still
// measured only as far as a few of them for every pixel of the room.
TEST(TextFit, TenMegabytesOfMarksAreMeasuredABoundedWay)
{
    std::string text;
    while (text.size() < (10u << 20))
        text += "\xCC\x81";
    for (int available : {0, 1, 600}) {
        int calls = 0;
        const alfont::TextFit fit = Fit(text, available, &calls);
        const size_t most = alfont::MostCharactersFitting(available);
        EXPECT_EQ(static_cast<size_t>(calls), most) << available;
        EXPECT_EQ(fit.bytes, 2 * most) << available;
        EXPECT_EQ(fit.length, 0) << available;
    }
}

// A damaged font's negative advance counts as none: a longer start is
// never narrower than a shorter one, so cutting stays at the first
// character that does not fit.
TEST(TextFit, NegativeAdvanceCountsAsNone)
{
    int calls = 0;
    const alfont::TextFit fit = alfont::FitStart("abcd", 15, [&calls](uint32_t code) {
        ++calls;
        return code == 'b' ? -50 : 10;
    });
    EXPECT_EQ(fit.bytes, 2u);
    EXPECT_EQ(fit.length, 10);
    EXPECT_EQ(calls, 3);
}

}  // namespace
