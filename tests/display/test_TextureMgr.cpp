// The image cache through the holders that use it: one decode per path
// however many hold it, shared regardless of letter case, and a file read
// again only once every holder has let its image go. A file rewritten in
// between tells a shared image from a fresh decode.
#include "display/texturemgr.h"

#include "display/ovbitmap.h"
#include "tests/display/displaytest.h"

#include <gtest/gtest.h>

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

TEST_F(TextureMgrTest, ForeignBitmapIsIgnored)
{
    BITMAP* own = displaytest::SolidBitmap(2, 2, 1, 2, 3);
    TextureMgr::Instance()->RemoveRef(own);
    TextureMgr::Instance()->RemoveRef(nullptr);
    EXPECT_EQ(Rgb(own, 1, 1), 0x010203);  // still ours, still alive
    destroy_bitmap(own);
}

}  // namespace
