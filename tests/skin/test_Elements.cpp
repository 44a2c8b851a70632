// The skin elements themselves: the base's position rules and names, the
// text element's font, text and shadow, and the image element's loading,
// fitting and drawing modes.
#include "display/fontmanager.h"
#include "skin/skinscreen.h"
#include "skin/uiimage.h"
#include "skin/uitext.h"
#include "tests/support/skintestsupport.h"
#include "tests/support/tempstartdir.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An element with nothing of its own, to see the base's behaviour.
class Probe : public UIObject {
public:
    // The empty overrides add nothing of their own, so whatever a test sees on a Probe comes from
    // UIObject.
    void Render(OVRect*) override {}
    void Pause() override {}
    void Resume() override {}
    void Stop() override {}
};

// The probe gets no rectangle here, so the edges at 10 and 200 are the constructor's own. A point
// must lie strictly between them: 11 and 199 hit, 10 and 200 miss.
TEST(UIObjectBase, HitTestIsStrictOnEveryEdge)
{
    Probe probe;
    EXPECT_EQ(probe.Rect.top, 10);
    EXPECT_EQ(probe.Rect.left, 10);
    EXPECT_EQ(probe.Rect.right, 200);
    EXPECT_EQ(probe.Rect.bottom, 200);
    EXPECT_TRUE(probe.Visible);
    EXPECT_FALSE(probe.Dirty);
    EXPECT_TRUE(probe.HitTest(11, 11));
    EXPECT_TRUE(probe.HitTest(199, 199));
    // Each miss puts one coordinate exactly on an edge and keeps the other at 50, well inside, so
    // a failing line points to one edge: left, top, right, then bottom.
    EXPECT_FALSE(probe.HitTest(10, 50));
    EXPECT_FALSE(probe.HitTest(50, 10));
    EXPECT_FALSE(probe.HitTest(200, 50));
    EXPECT_FALSE(probe.HitTest(50, 200));
}

TEST(UIObjectBase, AbsolutePositionAddsEveryParent)
{
    Probe grandparent, parent, child;
    // OVRect is filled in the order top, left, right, bottom, so this grandparent stands at y 5
    // and x 7. Swapping the first two numbers would swap the axes in the sums below.
    grandparent.Rect = OVRect{5, 7, 0, 0};
    parent.Rect = OVRect{100, 50, 0, 0};
    child.Rect = OVRect{1, 2, 12, 11};
    parent.SetParent(&grandparent);
    child.SetParent(&parent);
    EXPECT_EQ(child.GetParent(), &parent);
    const UIPos pos = child.GetAbsPos();
    EXPECT_EQ(pos.x, 2 + 50 + 7);
    EXPECT_EQ(pos.y, 1 + 100 + 5);
    // The child's absolute corner is x 59, y 106, and one pixel further in on both axes is a hit.
    // The point (3, 2) lies inside the child's own numbers (left 2, top 1), so it would hit if the
    // parents were left out.
    EXPECT_TRUE(child.HitTest(60, 107));
    EXPECT_FALSE(child.HitTest(3, 2));
}

// With the parent set, the left edge is INT32_MIN + INT32_MAX = -1, but the right edge comes to
// twice INT32_MAX, which does not fit in 32 bits. The edges must therefore be worked out in a
// wider type; a wrapped right edge of -2 would make the point (0, 0) miss.
TEST(UIObjectBase, RectanglesAtTheEndsOfTheRangeDoNotOverflow)
{
    Probe parent, child;
    parent.Rect = OVRect{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    child.Rect = OVRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    EXPECT_TRUE(child.HitTest(0, 0));
    child.SetParent(&parent);
    EXPECT_EQ(child.GetAbsPos().x, -1);
    EXPECT_TRUE(child.HitTest(0, 0));
}

// The base turns Type into a name, and a code outside 0 to 6 gives "unknown", negative ones
// included. UIText answers "Text" whatever its Type holds: with 7 the base would have said
// "unknown".
TEST(UIObjectBase, ToStringNamesTheTypeCode)
{
    struct Case {
        int type;
        const char* text;
    } cases[] = {{0, "undefined"},   {1, "Text"},
                 {2, "Image"},       {3, "GameList"},
                 {4, "PreviewList"}, {5, "RotatingPreviewList"},
                 {6, "UIWindow"},    {7, "unknown"},
                 {-1, "unknown"}};
    for (const Case& c : cases) {
        Probe probe;
        probe.Type = c.type;
        EXPECT_EQ(probe.ToString(), c.text) << c.type;
    }
    SkinScreen screen;
    EXPECT_EQ(screen.ToString(), "undefined");
    UIText text;
    text.Type = 7;
    EXPECT_EQ(text.ToString(), "Text");
    UIImage image;
    EXPECT_EQ(image.ToString(), "Image");
}

TEST(UIObjectBase, ShowHideAndNameKey)
{
    Probe probe;
    probe.Hide();
    EXPECT_FALSE(probe.Visible);
    probe.Show();
    EXPECT_TRUE(probe.Visible);
    probe.SetName("Game_Name");
    // The key ignores case: a name set as "Game_Name" has the key of "GAME_NAME". One more letter
    // gives another key, so the check does not pass merely because keys are constant.
    EXPECT_EQ(probe.NameCrc, NameKey("GAME_NAME"));
    EXPECT_NE(probe.NameCrc, NameKey("GAME_NAMES"));
    // Names are not cut: a long one keeps every character.
    const std::string longName(80, 'N');
    probe.SetName(longName);
    EXPECT_EQ(probe.Name, longName);
}

TEST(UITextElement, TextsAndDefaults)
{
    UIText text;
    EXPECT_EQ(text.Type, 1);
    EXPECT_TRUE(text.Dirty);
    EXPECT_EQ(text.Text, "Hello World");
    EXPECT_EQ(text.Fontname, "slicker.ttf");
    EXPECT_EQ(text.Boldness, 600);
    EXPECT_EQ(text.Size, 16);
    EXPECT_EQ(text.ShadowDirection, 3);
    EXPECT_EQ(text.ShadowDepth, 3);
    // Dirty starts true, so it is cleared first to show that none of the SetText forms sets it
    // again. A new text can be drawn with the font the element already has.
    text.Dirty = false;
    text.SetText(42);
    EXPECT_EQ(text.Text, "42");
    text.SetText(-7);
    EXPECT_EQ(text.Text, "-7");
    // The percent sign must come through as it is, so the string may not be used as a format.
    text.SetText(std::string("100% fun"));
    EXPECT_EQ(text.Text, "100% fun");
    EXPECT_FALSE(text.Dirty);
}

// Draws texts with a real font on a grey ground. Grey is neither the red of the text nor the black
// of the shadow, so BoxOf can find each of them by colour alone.
class TextDrawingTest : public BackBufferTest {
protected:
    TempStartDir start;

    void SetUp() override
    {
        BackBufferTest::SetUp();
        std::filesystem::create_directories(start.path() + "/fonts");
        // The font gets the name that Draw asks for. Draw writes the path with a backslash, so
        // these tests also need such paths to be resolved under the start directory.
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   start.path() + "/fonts/slicker.ttf");
        clear_to_color(buffer(), makecol32(128, 128, 128));
    }

    // A red text of its own font in a rectangle, prepared and drawn.
    void Draw(UIText* text)
    {
        text->Fontname = "fonts\\slicker.ttf";
        text->Size = 24;
        text->TXTColor = 0x0000FF;  // red in the low byte
        text->Rect = OVRect{100, 100, 400, 140};
        OVRect offset{0, 0, 0, 0};
        // PreRender comes first because it fetches the font while the element is dirty; Render
        // then draws with it.
        text->PreRender(&offset);
        text->Render(&offset);
    }

    // The bounds start inside out, so the first matching pixel sets all four. Without a match the
    // box keeps left at 1 << 30 and right at -1, so the count has to be looked at before the edges
    // mean anything.
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        int count = 0;
    };
    // The colour is given with red in the high byte, the reverse of TXTColor: a text set to
    // 0x0000FF is looked for as 0xFF0000. Only exact matches count, so blended pixels are left
    // out. Right and bottom are the last matching pixels, not one past them.
    Box BoxOf(int rgb) const
    {
        Box box;
        for (int y = 0; y < buffer()->h; ++y) {
            for (int x = 0; x < buffer()->w; ++x) {
                if (Pixel(x, y) != rgb)
                    continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
        }
        return box;
    }
};

TEST_F(TextDrawingTest, TheTextStaysInsideItsRectangleInItsColour)
{
    UIText text;
    text.SetText("Wide words keep going far beyond the right edge of the box");
    Draw(&text);
    ASSERT_NE(text.TextFont, nullptr);
    EXPECT_FALSE(text.Dirty);
    const Box red = BoxOf(0xFF0000);
    // This guard is needed because an empty box would pass the four edge checks below: its left is
    // huge and its right is -1.
    ASSERT_GT(red.count, 50);
    EXPECT_GE(red.left, 100);
    EXPECT_LT(red.right, 400);
    EXPECT_GE(red.top, 100);
    EXPECT_LT(red.bottom, 140);
    // HasShadow is left at its default, so no black pixel may appear.
    EXPECT_EQ(BoxOf(0x000000).count, 0);
}

TEST_F(TextDrawingTest, TheShadowLiesUpAndRightForEveryDirection)
{
    for (int direction : {1, 2, 3, 4}) {
        SCOPED_TRACE(direction);
        // Pixels left from the previous direction would be counted into the new boxes, so each
        // turn starts on clean grey.
        clear_to_color(buffer(), makecol32(128, 128, 128));
        UIText text;
        text.SetText("MW");
        text.HasShadow = true;
        text.ShadowDirection = direction;
        text.ShadowDepth = 3;
        Draw(&text);
        const Box red = BoxOf(0xFF0000);
        const Box black = BoxOf(0x000000);
        ASSERT_GT(black.count, 0);
        // Directions 1 to 4 give the same offset, the depth to the right and the depth upwards.
        // With depth 3, red ending at x 150 has black ending at x 153, and black begins 3 rows
        // above red.
        EXPECT_EQ(black.right, red.right + 3);
        EXPECT_EQ(black.top, red.top - 3);
    }
}

// Directions outside 1 to 4 give the shadow no offset. It then lies exactly beneath the red text,
// which covers it completely, so no black pixel is left to count.
TEST_F(TextDrawingTest, AShadowWithoutDirectionHidesUnderTheText)
{
    for (int direction : {0, 5}) {
        SCOPED_TRACE(direction);
        clear_to_color(buffer(), makecol32(128, 128, 128));
        UIText text;
        text.SetText("MW");
        text.HasShadow = true;
        text.ShadowDirection = direction;
        Draw(&text);
        EXPECT_GT(BoxOf(0xFF0000).count, 0);
        EXPECT_EQ(BoxOf(0x000000).count, 0);
    }
}

// A text of 10 MB shows exactly what a short start of it shows, however
// it is aligned and turned, shadow and all; and a text changed in place
// (or set anew) shows its change, though each is measured once.
TEST_F(TextDrawingTest, ATextOfTenMegabytesShowsAsItsStartDoes)
{
    std::string huge;
    while (huge.size() < (10u << 20))
        huge += "Category of a long name ";
    // The repeated phrase is 24 characters long, so the first 200 hold eight whole phrases and the
    // word "Category". Both texts begin alike, and whatever lies beyond the box must not change a
    // pixel.
    const std::string start = huge.substr(0, 200);
    // Draws on a fresh ground and returns the whole buffer row by row, so the comparison also
    // catches pixels outside the text's rectangle. The picture stays in the buffer afterwards for
    // BoxOf to read.
    const auto drawn = [&](const std::string& text, int alignment, int orientation) {
        clear_to_color(buffer(), makecol32(128, 128, 128));
        UIText element;
        element.SetText(text);
        element.Alignment = alignment;
        element.Orientation = orientation;
        element.HasShadow = true;
        Draw(&element);
        std::vector<int> pixels;
        for (int y = 0; y < buffer()->h; ++y)
            for (int x = 0; x < buffer()->w; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    };
    for (int alignment : {0, 1, 2}) {
        for (int orientation : {0, 90, 180, 270}) {
            SCOPED_TRACE(testing::Message() << "alignment " << alignment << ", orientation " << orientation);
            const std::vector<int> expected = drawn(start, alignment, orientation);
            // Two blank buffers would compare equal, so the short text must first be seen to draw
            // something.
            ASSERT_GT(BoxOf(0xFF0000).count, 0);
            EXPECT_TRUE(drawn(huge, alignment, orientation) == expected);
        }
    }

    UIText element;
    element.SetText(huge);
    clear_to_color(buffer(), makecol32(128, 128, 128));
    Draw(&element);
    const Box before = BoxOf(0xFF0000);
    // This writes into the string directly, past SetText, and keeps its length. A remembered
    // measurement must therefore be checked against the characters themselves, or the old text
    // would still be shown. A dot covers fewer pixels than the "C" it replaces, so the red count
    // changes.
    element.Text[0] = '.';
    clear_to_color(buffer(), makecol32(128, 128, 128));
    Draw(&element);
    EXPECT_NE(BoxOf(0xFF0000).count, before.count);
    element.SetText("MW");
    clear_to_color(buffer(), makecol32(128, 128, 128));
    Draw(&element);
    EXPECT_LT(BoxOf(0xFF0000).right, 200);
}

// The font is asked for only while the element is dirty; a new text needs
// none, and a font that cannot be made is not asked for every frame.
TEST_F(TextDrawingTest, TheFontIsMadeOnlyWhileDirty)
{
    UIText text;
    Draw(&text);
    FontEntry* font = text.TextFont;
    ASSERT_NE(font, nullptr);
    text.SetText("Other");
    // The null pointer serves as a marker: a PreRender on a clean element must leave it null, and
    // one on a dirty element must fill it in again, with the same entry as before.
    text.TextFont = nullptr;
    OVRect offset{0, 0, 0, 0};
    text.PreRender(&offset);
    EXPECT_EQ(text.TextFont, nullptr);
    text.Dirty = true;
    text.PreRender(&offset);
    EXPECT_EQ(text.TextFont, font);

    std::filesystem::remove(start.path() + "/fonts/slicker.ttf");
    UIText lost;
    // Neither this name nor this size has been used before, so no font made earlier can answer the
    // request.
    lost.Fontname = "fonts\\nowhere.ttf";
    lost.Size = 31;
    lost.PreRender(&offset);
    EXPECT_EQ(lost.TextFont, nullptr);
    // Dirty is cleared even though the font failed; otherwise the request would be repeated with
    // every frame. Render must then cope with a null TextFont.
    EXPECT_FALSE(lost.Dirty);
    lost.Render(&offset);
}

class ImageDrawingTest : public BackBufferTest {
protected:
    TempStartDir start{FixtureDir("colours")};

    void SetUp() override
    {
        BackBufferTest::SetUp();
        // Blue is the ground of the image tests: a pixel reading 0x0000FF means that nothing was
        // drawn there.
        clear_to_color(buffer(), makecol32(0, 0, 255));
    }

    void Draw(UIImage* image, const char* file, OVRect rect = {0, 0, 100, 100})
    {
        image->FixedFileName = file;
        // Setting Dirty makes each call a full rebuild, even for a file the element already shows.
        image->Dirty = true;
        image->Rect = rect;
        OVRect offset{0, 0, 0, 0};
        image->PreRender(&offset);
        image->Render(&offset);
    }

    // Counts lines, so a line that names the text twice counts once. LogCount below counts
    // occurrences instead, and together they show one report that is not split over several lines.
    int LogLinesNaming(const std::string& text) const
    {
        std::istringstream log(start.Read("olvanti.log"));
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }
    int LogCount(const std::string& text) const
    {
        const std::string log = start.Read("olvanti.log");
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
};

TEST_F(ImageDrawingTest, APictureIsFittedIntoItsRectangle)
{
    UIImage image;
    Draw(&image, "red.png", OVRect{0, 0, 100, 50});
    EXPECT_TRUE(image.Loaded);
    EXPECT_FALSE(image.Dirty);
    // The picture keeps its shape: its height is fitted to 50, which makes it 50 wide, and it is
    // centred with (100 - 50) / 2 = 25 free columns on each side. The pixels just outside, at x 24
    // and x 75, stay blue.
    EXPECT_EQ(CountColour(25, 0, 75, 50, 0xFF0000), 50 * 50);
    EXPECT_EQ(Pixel(24, 25), 0x0000FF);
    EXPECT_EQ(Pixel(75, 25), 0x0000FF);
    EXPECT_EQ(Pixel(50, 50), 0x0000FF);
}

// The mask picture is magenta on the left and green on the right. Masking lets the blue ground
// show through the magenta. With HasAlpha set the mask is ignored: at 128 magenta over blue gives
// about 0x8000FF and green about 0x00807F, and the tolerance of 2 allows for rounding in the
// blend.
TEST_F(ImageDrawingTest, TheDrawingModeFollowsAlphaThenMask)
{
    struct Case {
        const char* name;
        bool hasAlpha;
        int alpha;
        bool transparent;
        int expectedAt10;  // left half of the mask picture
        int expectedAt90;  // its right half
        int tolerance;
    } cases[] = {
        {"plain", false, 255, false, 0xFF00FF, 0x00FF00, 0},
        {"opaque alpha", true, 255, false, 0xFF00FF, 0x00FF00, 0},
        {"mask", false, 255, true, 0x0000FF, 0x00FF00, 0},
        {"alpha wins over mask", true, 128, true, 0x8000FF, 0x00807F, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_to_color(buffer(), makecol32(0, 0, 255));
        UIImage image;
        image.HasAlpha = c.hasAlpha;
        image.AlphaVal = static_cast<uint8_t>(c.alpha);
        image.HasTransparancies = c.transparent;
        Draw(&image, "mask.png");
        EXPECT_EQ(CountColour(10, 50, 11, 51, c.expectedAt10, c.tolerance), 1)
            << std::hex << Pixel(10, 50);
        EXPECT_EQ(CountColour(90, 50, 91, 51, c.expectedAt90, c.tolerance), 1)
            << std::hex << Pixel(90, 50);
    }
}

TEST_F(ImageDrawingTest, NoPictureMeansNothingDrawnAndNothingLogged)
{
    for (const char* file : {"nofile", ""}) {
        UIImage image;
        Draw(&image, file);
        EXPECT_FALSE(image.Loaded);
        EXPECT_EQ(CountColour(0, 0, 100, 100, 0x0000FF), 100 * 100);
    }
    UIImage fresh;
    EXPECT_EQ(fresh.FixedFileName, "nofile");
    OVRect offset{0, 0, 0, 0};
    fresh.PreRender(&offset);
    fresh.Render(&offset);
    // This element keeps its default rectangle, so the whole screen is checked instead of the 100
    // by 100 corner that Draw uses.
    EXPECT_EQ(CountColour(0, 0, 640, 480, 0x0000FF), 640 * 480);
    EXPECT_EQ(LogCount("could not load image"), 0);
}

// A video the artwork lookup found, or a file that is no picture, shows
// nothing; it is reported once however often the element is rebuilt, in
// one line with its reason.
TEST_F(ImageDrawingTest, AFileThatIsNoPictureShowsNothingAndIsLoggedOnce)
{
    const struct {
        const char* file;
        // The two unreadable files are matched up to the bracket that opens the reason; the
        // missing one is matched with its reason.
        const char* line;
    } cases[] = {
        {"clip.avi", "image clip.avi ("},
        {"broken.png", "image broken.png ("},
        {"missing.png", "could not load image missing.png: no such file"},
    };
    for (const auto& c : cases) {
        const char* file = c.file;
        SCOPED_TRACE(file);
        UIImage image, other;
        for (int frame = 0; frame < 3; ++frame)
            Draw(&image, file);
        image.Pause();
        image.Resume();
        Draw(&image, file);
        // A good picture in between makes sure that the next failure takes Loaded back to false
        // and does not bring a second report. In all, the bad file is tried six times here, by two
        // elements.
        Draw(&image, "red.png");
        clear_to_color(buffer(), makecol32(0, 0, 255));
        Draw(&image, file);
        Draw(&other, file);
        EXPECT_FALSE(image.Loaded);
        EXPECT_FALSE(other.Loaded);
        EXPECT_EQ(CountColour(0, 0, 100, 100, 0x0000FF), 100 * 100);
        EXPECT_EQ(LogCount(c.line), 1);
        EXPECT_EQ(LogLinesNaming(file), 1) << "the only line that names it";
    }
    // Both counts are 1, so the reason about the extension belongs to clip.avi alone and
    // broken.png was refused for another one.
    EXPECT_EQ(LogCount("image clip.avi (" ), LogCount("no reader takes pictures of this extension"));
}

TEST_F(ImageDrawingTest, PausedDrawsNothingUntilResumedAndDrawn)
{
    UIImage image;
    Draw(&image, "red.png");
    image.Pause();
    EXPECT_FALSE(image.Loaded);
    // Pause drops the picture without marking the element dirty, which is why the PreRender below
    // does not load it again. Resume sets Dirty, and the picture returns with the next PreRender.
    EXPECT_FALSE(image.Dirty);
    clear_to_color(buffer(), makecol32(0, 0, 255));
    OVRect offset{0, 0, 0, 0};
    image.PreRender(&offset);
    image.Render(&offset);
    EXPECT_EQ(Pixel(50, 50), 0x0000FF);
    image.Resume();
    EXPECT_TRUE(image.Dirty);
    image.PreRender(&offset);
    image.Render(&offset);
    EXPECT_EQ(Pixel(50, 50), 0xFF0000);
}

// Rebuilding an element that shows the same file takes the cached picture
// again instead of decoding the file anew.
TEST_F(ImageDrawingTest, RebuildingTheSameFileKeepsTheCachedPicture)
{
    UIImage image;
    Draw(&image, "red.png");
    BITMAP* first = image.Bitmap;
    ASSERT_NE(first, nullptr);
    Draw(&image, "red.png");
    EXPECT_EQ(image.Bitmap, first);
    Draw(&image, "green.png");
    EXPECT_NE(image.Bitmap, nullptr);
    // The pixel is read because a non-null pointer alone does not tell which picture it holds.
    EXPECT_EQ(Pixel(50, 50), 0x00FF00);
}

TEST_F(ImageDrawingTest, ClearEmptiesTheElementAtOnce)
{
    UIImage image;
    Draw(&image, "red.png");
    // Clear takes effect without a PreRender: name, Dirty and Loaded change at once, and later
    // frames find nothing to load or draw.
    image.Clear();
    EXPECT_EQ(image.FixedFileName, "");
    EXPECT_FALSE(image.Dirty);
    EXPECT_FALSE(image.Loaded);
    clear_to_color(buffer(), makecol32(0, 0, 255));
    OVRect offset{0, 0, 0, 0};
    image.PreRender(&offset);
    image.Render(&offset);
    EXPECT_EQ(Pixel(50, 50), 0x0000FF);
}

// A quarter turn clockwise about the fitted rectangle's top-left corner
// swings the picture to the left of that corner.
TEST_F(ImageDrawingTest, DisplayRotatedTurnsAboutTheTopLeftCorner)
{
    UIImage image;
    image.FixedFileName = "red.png";
    image.Rect = OVRect{0, 100, 200, 100};
    OVRect offset{0, 0, 0, 0};
    // Allegro divides the circle into 256 steps, so 64 is a quarter turn. The corner is at (100,
    // 0); the point (150, 50), 50 right and 50 below it, moves to 50 left and 50 below, which is
    // (50, 50). No PreRender is called, so DisplayRotated has to load the picture itself.
    image.DisplayRotated(&offset, 64);
    EXPECT_FALSE(image.Dirty);
    EXPECT_EQ(Pixel(50, 50), 0xFF0000);
    EXPECT_EQ(Pixel(150, 50), 0x0000FF);
}

}  // namespace
