// The image cache through the holders that use it: one decode per path
// however many hold it, shared regardless of letter case, and a file read
// again only once every holder has let its image go. A file rewritten in
// between tells a shared image from a fresh decode.
#include "display/texturemgr.h"

#include "display/gif/sgif.h"
#include "display/ovbitmap.h"
#include "tests/display/displaytest.h"

#include <gtest/gtest.h>

#include <loadpng.h>

namespace {

using displaytest::Rgb;

class TextureMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_color_depth(32);
        dir = MakeTempDir("olvanti-display");
        ASSERT_FALSE(dir.empty());
        path = dir + "/Picture.bmp";
    }

    // Writes a 4 by 2 image of one colour.
    void WriteImage(const std::string& file, int r, int g, int b)
    {
        BITMAP* bmp = displaytest::SolidBitmap(4, 2, r, g, b);
        ASSERT_EQ(save_bitmap(file.c_str(), bmp, nullptr), 0);
        destroy_bitmap(bmp);
    }

    std::string dir;
    std::string path;
};

TEST_F(TextureMgrTest, HoldersShareOneImageUntilTheLastLetsGo)
{
    WriteImage(path, 255, 0, 0);
    OVBitmap first, second, third;
    ASSERT_TRUE(first.Load(path.c_str()));
    ASSERT_TRUE(second.Load(path.c_str()));
    EXPECT_EQ(first.Bitmap, second.Bitmap);
    EXPECT_TRUE(first.Loaded);
    EXPECT_EQ(first.ImageFile, path);

    // One holder gone: the other's image stays, and a new holder gets it
    // without reading the (now different) file.
    first.Release();
    EXPECT_FALSE(first.Loaded);
    EXPECT_EQ(first.Bitmap, nullptr);
    EXPECT_EQ(first.ImageFile, path);
    WriteImage(path, 0, 0, 255);
    ASSERT_TRUE(third.Load(path.c_str()));
    EXPECT_EQ(third.Bitmap, second.Bitmap);
    EXPECT_EQ(Rgb(third.Bitmap, 0, 0), 0xFF0000);

    // Every holder gone: the next load decodes the file again.
    second.Release();
    third.Release();
    ASSERT_TRUE(first.Load(path.c_str()));
    EXPECT_EQ(Rgb(first.Bitmap, 0, 0), 0x0000FF);
    first.Release();
}

TEST_F(TextureMgrTest, PathsDifferingInLetterCaseShareOneImage)
{
    WriteImage(path, 0, 255, 0);
    OVBitmap lower, upper;
    ASSERT_TRUE(lower.Load((dir + "/picture.bmp").c_str()));
    ASSERT_TRUE(upper.Load((dir + "/PICTURE.BMP").c_str()));
    EXPECT_EQ(lower.Bitmap, upper.Bitmap);
    lower.Release();
    upper.Release();
}

TEST_F(TextureMgrTest, MissingFileLoadsNothing)
{
    OVBitmap holder;
    EXPECT_FALSE(holder.Load((dir + "/absent.bmp").c_str()));
    EXPECT_FALSE(holder.Loaded);
    EXPECT_EQ(holder.Bitmap, nullptr);
    EXPECT_FALSE(holder.Load(nullptr));
    EXPECT_EQ(Screen::Instance()->OVLoadMedia(nullptr), nullptr);
    holder.Release();
}

TEST_F(TextureMgrTest, LoadingAnotherImageGivesTheFirstOneBack)
{
    const std::string other = dir + "/other.bmp";
    WriteImage(path, 255, 0, 0);
    WriteImage(other, 0, 255, 0);

    OVBitmap holder;
    ASSERT_TRUE(holder.Load(path.c_str()));
    ASSERT_TRUE(holder.Load(other.c_str()));
    EXPECT_EQ(Rgb(holder.Bitmap, 0, 0), 0x00FF00);
    EXPECT_EQ(holder.ImageFile, other);

    // The first image had no holder left, so it was freed and is read anew.
    WriteImage(path, 0, 0, 255);
    OVBitmap again;
    ASSERT_TRUE(again.Load(path.c_str()));
    EXPECT_EQ(Rgb(again.Bitmap, 0, 0), 0x0000FF);

    // A load that fails also lets the held image go.
    EXPECT_FALSE(again.Load((dir + "/absent.bmp").c_str()));
    EXPECT_EQ(again.Bitmap, nullptr);
    WriteImage(path, 255, 255, 255);
    ASSERT_TRUE(again.Load(path.c_str()));
    EXPECT_EQ(Rgb(again.Bitmap, 0, 0), 0xFFFFFF);

    again.Release();
    holder.Release();
}

TEST_F(TextureMgrTest, ReloadingTheSameImageKeepsItDecoded)
{
    WriteImage(path, 255, 0, 0);
    OVBitmap holder;
    ASSERT_TRUE(holder.Load(path.c_str()));
    BITMAP* before = holder.Bitmap;
    WriteImage(path, 0, 0, 255);
    ASSERT_TRUE(holder.Load(path.c_str()));
    EXPECT_EQ(holder.Bitmap, before);
    EXPECT_EQ(Rgb(holder.Bitmap, 0, 0), 0xFF0000);
    holder.Release();
}

TEST_F(TextureMgrTest, RestoreLoadsTheKeptPathAgain)
{
    WriteImage(path, 255, 0, 0);
    OVBitmap holder;
    ASSERT_TRUE(holder.Load(path.c_str()));
    holder.Pause(0);
    EXPECT_FALSE(holder.Loaded);
    holder.Restore(0);
    EXPECT_TRUE(holder.Loaded);
    ASSERT_NE(holder.Bitmap, nullptr);
    holder.Release();
}

// At 8 bits the display shows the 3-3-2 palette, which no file holds:
// whether a file keeps true colour or indices into a palette of its own,
// its pictures must come out in their own colours, and magenta must still
// land on the mask index.
TEST_F(TextureMgrTest, AtEightBitsPicturesKeepTheirOwnColours)
{
    register_png_file_type();
    init_gif();
    const int colours[] = {0xFF0000, 0xFFFF00, 0x0000FF, 0xFF00FF};
    const int count = 4;

    // A palette unlike the display's: the colours at indices 1 to 4.
    PALETTE own;
    for (int i = 0; i < PAL_SIZE; ++i)
        own[i] = RGB{0, 0, 0, 0};
    BITMAP* paletted = create_bitmap_ex(8, count, 1);
    BITMAP* trueColour = create_bitmap_ex(24, count, 1);
    for (int x = 0; x < count; ++x) {
        const int r = colours[x] >> 16, g = (colours[x] >> 8) & 0xFF, b = colours[x] & 0xFF;
        own[x + 1] = RGB{static_cast<unsigned char>(r / 4), static_cast<unsigned char>(g / 4),
                         static_cast<unsigned char>(b / 4), 0};
        putpixel(paletted, x, 0, x + 1);
        putpixel(trueColour, x, 0, makecol24(r, g, b));
    }
    const struct {
        const char* file;
        BITMAP* image;
    } cases[] = {
        {"true.png", trueColour},    {"true.bmp", trueColour},    {"paletted.png", paletted},
        {"paletted.bmp", paletted}, {"paletted.gif", paletted}, {"paletted.pcx", paletted},
    };
    for (const auto& c : cases)
        ASSERT_EQ(save_bitmap((dir + "/" + c.file).c_str(), c.image, own), 0) << c.file;
    destroy_bitmap(paletted);
    destroy_bitmap(trueColour);

    PALETTE display;
    generate_332_palette(display);
    set_color_depth(8);
    set_palette(display);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        OVBitmap holder;
        ASSERT_TRUE(holder.Load((dir + "/" + c.file).c_str()));
        ASSERT_EQ(bitmap_color_depth(holder.Bitmap), 8);
        EXPECT_EQ(get_color_depth(), 8);  // what the next bitmaps are made at
        for (int x = 0; x < count; ++x)
            EXPECT_EQ(Rgb(holder.Bitmap, x, 0), colours[x]) << "pixel " << x;
        EXPECT_EQ(getpixel(holder.Bitmap, count - 1, 0), MASK_COLOR_8);
        holder.Release();
    }
    set_palette(default_palette);
}

TEST_F(TextureMgrTest, ForeignBitmapIsIgnored)
{
    BITMAP* own = displaytest::SolidBitmap(2, 2, 1, 2, 3);
    TextureMgr::Instance()->RemoveRef(own);
    TextureMgr::Instance()->RemoveRef(nullptr);
    EXPECT_EQ(Rgb(own, 1, 1), 0x010203);  // still ours, still alive
    destroy_bitmap(own);
}

}  // namespace
