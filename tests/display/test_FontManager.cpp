// Fonts and text drawing against a real TrueType font: a scratch start
// directory holds DejaVu Sans as fonts\slicker.ttf (the stand-in for any
// missing font) and DejaVu Sans Mono as fonts\mono.ttf. Expected pictures
// come from the text layer itself, drawn at the position the rules give.
#include "display/fontmanager.h"

#include "core/log.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/alfont/alfont.h"
#include "platform/hostfs/readgate.h"
#include "tests/display/displaytest.h"
#include "tests/support/logsince.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

using displaytest::Rgb;
using displaytest::SameImage;

const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kDejaVuMono[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

bool CopyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return in && out;
}

class FontManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        alfont_init();
        alfont_text_mode(-1);
        s_start = MakeTempDir("olvanti-display");
        const std::string fonts = s_start + "/fonts";
        mkdir(fonts.c_str(), 0755);
        s_ready = CopyFile(kDejaVu, fonts + "/slicker.ttf") &&
                  CopyFile(kDejaVuMono, fonts + "/mono.ttf");
    }

    void SetUp() override
    {
        if (!s_ready)
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        DirManager::Instance()->basepath = s_start + pathsep;
        back = displaytest::UseBackBuffer(320, 240, 32);
        font = fonts.CreateFont("fonts\\mono.ttf", 16, 0, false, false);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(font->Font, nullptr);
    }

    void TearDown() override
    {
        Screen::Instance()->Cleanup(true);
        if (expected)
            destroy_bitmap(expected);
    }

    // A cleared bitmap like the back buffer, with the text drawn at (x, y).
    BITMAP* Expected(const std::string& text, int x, int y, int colour = makecol(255, 255, 255))
    {
        if (expected)
            destroy_bitmap(expected);
        expected = create_bitmap(back->w, back->h);
        clear_to_color(expected, makecol(0, 0, 0));
        alfont_textout(expected, font->Font, text.c_str(), x, y, colour);
        return expected;
    }

    int Length(const std::string& text) { return alfont_text_length(font->Font, text.c_str()); }

    bool BackBufferIsEmpty()
    {
        for (int y = 0; y < back->h; ++y)
            for (int x = 0; x < back->w; ++x)
                if (Rgb(back, x, y) != 0)
                    return false;
        return true;
    }

    // True when every lit pixel of the back buffer lies inside r, and some are lit.
    bool LitOnlyInside(const OVRect& r)
    {
        bool any = false;
        for (int y = 0; y < back->h; ++y)
            for (int x = 0; x < back->w; ++x) {
                if (Rgb(back, x, y) == 0)
                    continue;
                any = true;
                if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
                    return false;
            }
        return any;
    }

    static inline std::string s_start;
    static inline bool s_ready = false;

    FontManager fonts;
    FontEntry* font = nullptr;
    BITMAP* back = nullptr;
    BITMAP* expected = nullptr;
};

TEST_F(FontManagerTest, EntriesAreSharedByFileAndAllFourStyleValues)
{
    EXPECT_EQ(fonts.CreateFont("fonts\\mono.ttf", 16, 0, false, false), font);
    EXPECT_EQ(fonts.Find("fonts\\mono.ttf", 16, 0, false, false), font);

    // The file name compares exactly; the other values each make an entry.
    FontEntry* others[] = {
        fonts.CreateFont("FONTS\\MONO.TTF", 16, 0, false, false),
        fonts.CreateFont("fonts\\mono.ttf", 17, 0, false, false),
        fonts.CreateFont("fonts\\mono.ttf", 16, 1, false, false),
        fonts.CreateFont("fonts\\mono.ttf", 16, 0, true, false),
        fonts.CreateFont("fonts\\mono.ttf", 16, 0, false, true),
    };
    for (size_t i = 0; i < std::size(others); ++i) {
        ASSERT_NE(others[i], nullptr) << i;
        EXPECT_NE(others[i], font) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(others[i], others[j]) << i << " " << j;
    }
    EXPECT_EQ(others[0]->FontFile, "FONTS\\MONO.TTF");
    EXPECT_EQ(fonts.Find("fonts\\mono.ttf", 16, 2, false, false), nullptr);
}

TEST_F(FontManagerTest, MissingFontIsReplacedBySlicker)
{
    FontEntry* missing = fonts.CreateFont("fonts\\nosuch.ttf", 16, 0, false, false);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->FontFile, "fonts\\nosuch.ttf");
    EXPECT_EQ(fonts.CreateFont("fonts\\nosuch.ttf", 16, 0, false, false), missing);

    ALFONT_FONT* slicker = alfont_load_font((s_start + pathsep + "fonts\\slicker.ttf").c_str());
    ASSERT_NE(slicker, nullptr);
    alfont_set_font_size(slicker, 16);
    const char text[] = "Wide and iiiii narrow";
    EXPECT_EQ(alfont_text_length(missing->Font, text), alfont_text_length(slicker, text));
    EXPECT_NE(alfont_text_length(missing->Font, text), Length(text));  // not the mono font
    alfont_destroy_font(slicker);
}

TEST_F(FontManagerTest, NothingLoadableGivesNoEntryAndNoText)
{
    // A start directory without the stand-in font.
    const std::string bare = MakeTempDir("olvanti-display");
    DirManager::Instance()->basepath = bare + pathsep;
    EXPECT_EQ(fonts.CreateFont("fonts\\nosuch.ttf", 16, 0, false, false), nullptr);
    EXPECT_EQ(fonts.Find("fonts\\nosuch.ttf", 16, 0, false, false), nullptr);

    OVRect rect{0, 0, 320, 240};
    EXPECT_EQ(fonts.DrawText(nullptr, rect, "text", 0, 0xFFFFFF, 0), 1);
    FontEntry fontless;
    fonts.DrawText(&fontless, rect, "text", 0, 0xFFFFFF, 0);
    EXPECT_TRUE(BackBufferIsEmpty());
}

// A font named by a skin may be anything the host has. Each of these is
// said once, with the name as configured, the host path and the reason,
// however many elements ask for it, and is not read again: an element asks
// at every rebuild.
TEST_F(FontManagerTest, AFontThatIsNoFontFileIsSaidOnceAndNotReadAgain)
{
    SetLogPath((s_start + "/").c_str());
    hostfs::ForgetFailures();
    const std::string folder = s_start + "/fonts/";
    ASSERT_EQ(mkfifo((folder + "pipe.ttf").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (folder + "zero.ttf").c_str()), 0);
    const int fd = open((folder + "sparse.ttf").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_EQ(ftruncate(fd, 2LL << 30), 0);
    close(fd);
    std::ofstream(folder + "damaged.ttf") << std::string(5000, 'x');
    const struct {
        const char* configured;
        const char* host;
        const char* reason;
    } cases[] = {
        {"fonts\\pipe.ttf", "pipe.ttf", "a named pipe, not a regular file"},
        {"fonts\\zero.ttf", "zero.ttf", "a character device, not a regular file"},
        {"fonts\\sparse.ttf", "sparse.ttf", "2147483648 bytes, more than the 67108864 a font may have"},
        {"fonts\\damaged.ttf", "damaged.ttf", "FreeType cannot read it as a font"},
    };
    size_t seen = 0;
    LogSince(s_start, seen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        for (int size : {16, 20, 16})
            EXPECT_EQ(fonts.CreateFont(c.configured, size, 0, false, false), nullptr);
        const std::string log = LogSince(s_start, seen);
        const std::string line = std::string("font ") + c.configured + " (" + s_start + "/fonts/" + c.host
                                 + ") not loaded: " + c.reason;
        ASSERT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << "said again:\n" << log;
        EXPECT_EQ(log.find("font", log.find(line) + line.size()), std::string::npos) << "said again:\n" << log;
    }
}

TEST_F(FontManagerTest, ColourIsBlueGreenRedWithRedInTheLowByte)
{
    struct Case {
        int colour;
        int rgb;
    };
    for (const Case& c : {Case{0x0000FF, 0xFF0000}, Case{0xFF0000, 0x0000FF},
                          Case{0x00FF00, 0x00FF00}, Case{0x336699, 0x996633}}) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.colour);
        clear_bitmap(back);
        OVRect rect{0, 0, 320, 240};
        fonts.DrawText(font, rect, "HHHH", 0, c.colour, 0);
        const int r = (c.rgb >> 16) & 0xFF, g = (c.rgb >> 8) & 0xFF, b = c.rgb & 0xFF;
        EXPECT_TRUE(SameImage(back, Expected("HHHH", 0, 0, makecol(r, g, b))));
        bool full = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                full = full || Rgb(back, x, y) == c.rgb;
        EXPECT_TRUE(full) << "no pixel fully in the colour";
    }
}

TEST_F(FontManagerTest, TextIsCutFromItsEndUntilItFits)
{
    const std::string text = "The quick brown fox jumps";
    ASSERT_GT(Length(text), 100);
    std::string fits = text;
    while (!fits.empty() && Length(fits) > 100)
        fits.pop_back();

    OVRect rect{10, 20, 120, 60};
    fonts.DrawText(font, rect, text.c_str(), 0, 0xFFFFFF, 0);
    EXPECT_TRUE(SameImage(back, Expected(fits, 20, 10)));

    // Right alignment of a cut text that is shorter than the rectangle.
    clear_bitmap(back);
    fonts.DrawText(font, rect, text.c_str(), 2, 0xFFFFFF, 0);
    const int x = Length(fits) < 100 ? 120 - Length(fits) : 20;
    EXPECT_TRUE(SameImage(back, Expected(fits, x, 10)));
}

TEST_F(FontManagerTest, CuttingNeverSplitsACharacter)
{
    // A two-byte UTF-8 letter (Cyrillic SHA) that is wider than its lead
    // byte shown alone (as the Latin-1 ETH). Room for three letters and a
    // lone lead byte: a cut byte by byte would keep half of the fourth.
    font = fonts.CreateFont("fonts\\slicker.ttf", 16, 0, false, false);
    ASSERT_NE(font, nullptr);
    const std::string letter = "\xD0\xA8";
    const int one = Length(letter);
    const int lone = Length("\xD0");
    ASSERT_GT(lone, 0);
    ASSERT_GT(one, lone);
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += letter;

    OVRect rect{0, 0, 3 * one + lone, 40};
    fonts.DrawText(font, rect, text.c_str(), 0, 0xFFFFFF, 0);
    EXPECT_TRUE(SameImage(back, Expected(text.substr(0, 3 * letter.size()), 0, 0)));
}

TEST_F(FontManagerTest, AlignmentPlacesTheTextInTheRectangle)
{
    const std::string text = "50% off %s";  // drawn as it stands, never formatted
    const int len = Length(text);
    struct Case {
        const char* name;
        unsigned long alignment;
        int width;  // of the rectangle, starting at left 30
        int x;      // expected left of the text
        int y;
    };
    const Case cases[] = {
        {"left", 0, 200, 30, 50},
        {"centred", 1, 200, 30 + ((200 - len) >> 1), 50},
        {"centred, one pixel of slack", 1, len + 1, 30, 50},
        {"right", 2, 200, 30 + 200 - len, 50},
        {"right, exactly as wide", 2, len, 30, 50},
        {"unknown: the buffer's corner", 3, 200, 0, 0},
        {"unknown, huge", 0xFFFFFFFFul, 200, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_bitmap(back);
        OVRect rect{50, 30, 30 + c.width, 100};
        fonts.DrawText(font, rect, text.c_str(), c.alignment, 0xFFFFFF, 0);
        EXPECT_TRUE(SameImage(back, Expected(text, c.x, c.y)));
    }
}

TEST_F(FontManagerTest, TurnedTextLiesWhereItsOrientationPutsIt)
{
    const std::string text = "Turned";
    const int len = Length(text);
    const int th = alfont_text_height(font->Font);
    // A tall narrow rectangle: the turned text fits its height, not its width.
    const OVRect rect{20, 100, 100 + th + 4, 20 + len + 10};

    struct Case {
        int orientation;
        OVRect lit;  // where the text's pixels must be
    };
    const Case cases[] = {
        {90, rect},
        {270, rect},
        // Upside down, up and left of the rectangle's top-left corner.
        {180, {rect.top - th, rect.left - len, rect.left, rect.top}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        clear_bitmap(back);
        OVRect r = rect;
        fonts.DrawText(font, r, text.c_str(), 0, 0xFFFFFF, c.orientation);
        EXPECT_TRUE(LitOnlyInside(c.lit));
        // White on black stays grey at its smoothed edges: they blend with
        // what lies beneath, never with a key colour.
        for (int y = 0; y < back->h; ++y)
            for (int x = 0; x < back->w; ++x) {
                const int rgb = Rgb(back, x, y);
                ASSERT_TRUE((rgb >> 16) == (rgb & 0xFF) && (rgb & 0xFF) == ((rgb >> 8) & 0xFF))
                    << x << "," << y << " is " << std::hex << rgb;
            }
    }
    // 90 runs downward from the top, 270 upward from the bottom.
    auto litRows = [this](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < back->w; ++x)
                if (Rgb(back, x, y))
                    return true;
        return false;
    };
    clear_bitmap(back);
    OVRect r = rect;
    fonts.DrawText(font, r, text.c_str(), 0, 0xFFFFFF, 90);
    EXPECT_FALSE(litRows(rect.top + len + 1, rect.bottom));
    clear_bitmap(back);
    fonts.DrawText(font, r, text.c_str(), 0, 0xFFFFFF, 270);
    EXPECT_FALSE(litRows(rect.top, rect.bottom - len - 1));
}

TEST_F(FontManagerTest, OtherOrientationsAndEmptyTextsDrawNothing)
{
    OVRect rect{0, 0, 300, 200};
    fonts.DrawText(font, rect, "Slanted", 0, 0xFFFFFF, 45);
    for (int orientation : {0, 90, 180, 270})
        fonts.DrawText(font, rect, "", 0, 0xFFFFFF, orientation);
    // A rectangle with no room cuts every character.
    OVRect none{100, 100, 100, 100};
    for (int orientation : {0, 90, 180, 270})
        fonts.DrawText(font, none, "Text", 0, 0xFFFFFF, orientation);
    OVRect inverted{100, 100, 50, 50};
    fonts.DrawText(font, inverted, "Text", 2, 0xFFFFFF, 0);
    fonts.DrawText(font, rect, nullptr, 0, 0xFFFFFF, 0);
    EXPECT_TRUE(BackBufferIsEmpty());
}

TEST_F(FontManagerTest, RectanglesSpanningTheWholeCoordinateRangeDrawWithoutOverflow)
{
    // A skin or an imported layout may give edges at both ends of the
    // range: the room in between is then wider than any int holds.
    const std::string text = "Edge";
    const int len = Length(text);
    OVRect wide{50, INT32_MIN, 200, 100};
    fonts.DrawText(font, wide, text.c_str(), 2, 0xFFFFFF, 0);  // right-aligned: ends at 200
    EXPECT_TRUE(SameImage(back, Expected(text, 200 - len, 50)));

    // Left-aligned or centred, the text starts far off the buffer; turned,
    // it lies past the far edge. Nothing shows and nothing overflows.
    clear_bitmap(back);
    OVRect whole{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    for (unsigned long alignment : {0ul, 1ul})
        fonts.DrawText(font, whole, text.c_str(), alignment, 0xFFFFFF, 0);
    OVRect farRight{0, INT32_MAX - 2, INT32_MAX, INT32_MAX};
    for (int orientation : {90, 180, 270})
        fonts.DrawText(font, farRight, text.c_str(), 0, 0xFFFFFF, orientation);
    EXPECT_TRUE(BackBufferIsEmpty());
}

TEST_F(FontManagerTest, StopDestroysTheFontsButKeepsTheEntries)
{
    fonts.Stop();
    EXPECT_EQ(font->Font, nullptr);
    EXPECT_EQ(fonts.Find("fonts\\mono.ttf", 16, 0, false, false), font);
    OVRect rect{0, 0, 320, 240};
    fonts.DrawText(font, rect, "after stop", 0, 0xFFFFFF, 0);
    EXPECT_TRUE(BackBufferIsEmpty());
}

}  // namespace
