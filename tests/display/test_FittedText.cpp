#include "display/fittedtext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Measures with a stand-in font of 10 pixels a character, counting the
// measures.
class FittedTextTest : public ::testing::Test {
protected:
    FittedText fitted;
    int measures = 0;
    const int fontA = 0;
    const int fontB = 0;

    const alfont::TextFit& Fit(const void* font, const std::string& text, int available)
    {
        return fitted.Fit(font, text, available, [this](const char* t, int room) {
            ++measures;
            return alfont::FitStart(t, room, [](uint32_t) { return 10; });
        });
    }
};

// Drawn every frame, a text is measured once; again only when the text
// within what its result depended on, the font or the room changes.
TEST_F(FittedTextTest, MeasuresOncePerChangeOfText)
{
    std::string text;
    while (text.size() < (10u << 20))
        text += "Category of a long name ";

    for (int frame = 0; frame < 100; ++frame)
        EXPECT_EQ(Fit(&fontA, text, 200).bytes, 20u);
    EXPECT_EQ(measures, 1);

    // The same text set anew, and one that differs only past what fits.
    const std::string copy = text;
    Fit(&fontA, copy, 200);
    text[5u << 20] = '!';
    Fit(&fontA, text, 200);
    EXPECT_EQ(measures, 1);

    const struct {
        const char* what;
        std::string text;
        const void* font;
        int available;
        size_t bytes;
    } changes[] = {
        {"a letter of the start changed", "Xategory of a long name", &fontA, 200, 20},
        {"the letter after the start changed", std::string("Xategory of a long name").replace(20, 1, "N"),
         &fontA, 200, 20},
        {"another font", std::string("Xategory of a long name").replace(20, 1, "N"), &fontB, 200, 20},
        {"more room", std::string("Xategory of a long name").replace(20, 1, "N"), &fontB, 210, 21},
        {"cut short inside the start", "Xategory", &fontB, 210, 8},
        {"empty", "", &fontB, 210, 0},
        {"text again", "Short", &fontB, 210, 5},
    };
    int expected = 1;
    for (const auto& c : changes) {
        EXPECT_EQ(Fit(c.font, c.text, c.available).bytes, c.bytes) << c.what;
        EXPECT_EQ(measures, ++expected) << c.what;
        Fit(c.font, c.text, c.available);
        EXPECT_EQ(measures, expected) << c.what << ", drawn again";
    }
}

// A text that fits whole depends on its end: a letter added is measured.
TEST_F(FittedTextTest, TextThatFitsWholeIsMeasuredWhenItGrows)
{
    EXPECT_EQ(Fit(&fontA, "abc", 100).bytes, 3u);
    EXPECT_EQ(Fit(&fontA, "abcd", 100).bytes, 4u);
    EXPECT_EQ(Fit(&fontA, "abc", 100).bytes, 3u);
    EXPECT_EQ(measures, 3);
}

}  // namespace
