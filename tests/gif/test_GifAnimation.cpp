// Animated GIFs: compositing, disposal, the frame list and its look-ups,
// the other loaders and writing an animation back.
#include "display/gif/sgif.h"

#include "tests/gif/gifbuilder.h"
#include "tests/gif/giftestutil.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

namespace giftest {
namespace {

using GifAnimation = GifTest;

// Takes the memory loader, so no file is needed. The colour depth and gif_a_settings in force at
// the call shape the frames, so a test sets them first. The result belongs to the caller, who
// releases it with free_gifa.
animation* FromBytes(const Bytes& bytes)
{
    return load_gif_animated_memory(bytes.data(), bytes.size());
}

// A 4x4 screen whose background is entry 2: a full frame of 1s, a 2x2
// frame at (1,1) with transparent index 0, then a 1x1 frame of 3 at (0,0).
Bytes ThreeFrames(int secondDisposal)
{
    // The delays 10, 20 and 30 differ so that a test can tell which frame it was given. Only the
    // second image's disposal is a parameter, since its effect shows in the third frame: that
    // image draws just the corner pixel and leaves the 2x2 area as the disposal left it.
    GifBuilder gif;
    gif.Header(4, 4, 2, 2)
        .Control(false, 0, 10).Descriptor(0, 0, 4, 4).Pixels(2, std::vector<int>(16, 1))
        .Control(true, 0, 20, secondDisposal).Descriptor(1, 1, 2, 2).Pixels(2, {2, 0, 2, 3})
        .Control(false, 0, 30).Descriptor(0, 0, 1, 1).Pixels(2, {3})
        .Trailer();
    return gif.bytes();
}

// Lets an expected picture stand inside EXPECT_EQ: the preprocessor would split a bare braced list
// at its commas, while the parentheses of this call keep it one argument.
std::vector<int> Rows(std::initializer_list<int> values) { return values; }

// Disposal 0 leaves each image in place for the next. The second image holds 2, 0 above 2, 3 with
// 0 transparent, so the 1 beneath still shows at (2,1) while the other three pixels are replaced.
TEST_F(GifAnimation, FramesAreCompositedOntoTheLogicalScreen)
{
    animation* anim = FromBytes(ThreeFrames(0));
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->count, 3);
    EXPECT_EQ(anim->width, 4);
    EXPECT_EQ(anim->height, 4);
    EXPECT_EQ(anim->background, 2);
    EXPECT_TRUE(anim->has_global_table);
    EXPECT_EQ(anim->clock, 0);
    EXPECT_EQ(Pixels(get_gifa_bitmapn(anim, 1)), Rows({1, 1, 1, 1,
                                                        1, 2, 1, 1,
                                                        1, 2, 3, 1,
                                                        1, 1, 1, 1}));
    EXPECT_EQ(Pixels(get_gifa_bitmapn(anim, 2)), Rows({3, 1, 1, 1,
                                                        1, 2, 1, 1,
                                                        1, 2, 3, 1,
                                                        1, 1, 1, 1}));
    EXPECT_EQ(get_gifa_framen(anim, 0)->delay, 10);
    EXPECT_EQ(get_gifa_framen(anim, 2)->delay, 30);
    // Palette components have 6 bits: Blue(3) is 3 * 37 = 111, kept as 111 >> 2 = 27.
    EXPECT_EQ(get_gifa_framen(anim, 1)->palette[3].b, Blue(3) >> 2);
    free_gifa(anim);
}

// What the second image's disposal did can be seen in frame 2. Value 2 fills the whole 2x2 area
// with background entry 2, the transparent pixel's place included; value 3 puts back the 1s that
// were there before the second image.
TEST_F(GifAnimation, DisposalClearsOrRestoresTheImagesArea)
{
    animation* cleared = FromBytes(ThreeFrames(2));
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(Pixels(get_gifa_bitmapn(cleared, 2)), Rows({3, 1, 1, 1,
                                                           1, 2, 2, 1,
                                                           1, 2, 2, 1,
                                                           1, 1, 1, 1}));
    free_gifa(cleared);

    animation* restored = FromBytes(ThreeFrames(3));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Pixels(get_gifa_bitmapn(restored, 2)), Rows({3, 1, 1, 1,
                                                            1, 1, 1, 1,
                                                            1, 1, 1, 1,
                                                            1, 1, 1, 1}));
    free_gifa(restored);
}

TEST_F(GifAnimation, CanvasStartsAsBackgroundOrTransparent)
{
    GifBuilder gif;
    // The image covers x = 1 alone, so the pixels at 0 and 2 show what the canvas was filled with
    // before any drawing.
    gif.Header(3, 1, 2, 2).Descriptor(1, 0, 1, 1).Pixels(2, {1}).Trailer();
    animation* anim = FromBytes(gif.bytes());
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(Pixels(get_gifa_bitmapn(anim, 0)), Rows({2, 1, 2}));
    free_gifa(anim);

    // With this setting the same bytes give index 0 around the image, though the file names entry
    // 2 as its background.
    gif_a_settings = GIF_A_CLEAR_TO_MASK;
    anim = FromBytes(gif.bytes());
    EXPECT_EQ(Pixels(get_gifa_bitmapn(anim, 0)), Rows({0, 1, 0}));
    free_gifa(anim);
    gif_a_settings = 0;

    // At depth 32 the frames come out in true colour. Entry 2 is (8, 253, 74); cut to 6 bits and
    // scaled back it is (8, 252, 72), hence the & 0xFC. The depth stays at 32 for the second file
    // below.
    set_color_depth(32);
    anim = FromBytes(gif.bytes());
    BITMAP* frame = get_gifa_bitmapn(anim, 0);
    EXPECT_EQ(bitmap_color_depth(frame), 32);
    EXPECT_EQ(getpixel(frame, 0, 0), makecol32(Red(2) & 0xFC, Green(2) & 0xFC, Blue(2) & 0xFC));
    free_gifa(anim);

    // Background index 0 is the transparent one.
    GifBuilder zero;
    zero.Header(2, 1, 2, 0).Descriptor(1, 0, 1, 1).Pixels(2, {1}).Trailer();
    anim = FromBytes(zero.bytes());
    EXPECT_EQ(getpixel(get_gifa_bitmapn(anim, 0), 0, 0), makecol32(255, 0, 255));
    free_gifa(anim);
}

// Each image gets the colours of the global table afresh, and a graphic
// control extension applies to the one image after it.
TEST_F(GifAnimation, TransparencyOfOneImageDoesNotCarryOver)
{
    GifBuilder gif;
    gif.Header(2, 1, 2, 0)
        .Control(true, 3, 10).Descriptor(0, 0, 2, 1).Pixels(2, {1, 3})
        .Descriptor(0, 0, 2, 1).Pixels(2, {3, 0})
        .Trailer();
    animation* anim = FromBytes(gif.bytes());
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->count, 2);
    // Index 0 stands for transparent in a loaded frame, so the file's transparent 3 comes out as
    // 0, and palette slot 3 holds the colour of entry 0: a blue of 0 instead of 27.
    EXPECT_EQ(Pixels(get_gifa_bitmapn(anim, 0)), Rows({1, 0}));
    EXPECT_EQ(get_gifa_framen(anim, 0)->palette[3].b, Blue(0) >> 2);
    // No control extension precedes this image, so 3 is an ordinary pixel again, slot 3 has its
    // own blue of 27, and the delay is 0 rather than the 10 of the first image.
    EXPECT_EQ(Pixels(get_gifa_bitmapn(anim, 1)), Rows({3, 0}));
    EXPECT_EQ(get_gifa_framen(anim, 1)->palette[3].b, Blue(3) >> 2);
    EXPECT_EQ(get_gifa_framen(anim, 1)->delay, 0);
    free_gifa(anim);
}

TEST_F(GifAnimation, BytesLeftAfterTheEndCodeAreNotTakenForBlocks)
{
    GifBuilder gif;
    // Codes leaves out the terminator, so the raw bytes go on as one more sub-block of the first
    // image: length 5, five bytes that look like image separators, an extension and a trailer,
    // then the terminator. A reader that returned to block parsing right at the end code would act
    // on them and lose or misread the second image.
    gif.Header(2, 1, 2)
        .Descriptor(0, 0, 2, 1).Codes(2, GifBuilder::PixelCodes(2, {1, 2}), 255, false)
        .Raw({5, 0x2C, 0x21, 0xF9, 0x3B, 0x2C, 0})
        .Descriptor(0, 0, 2, 1).Pixels(2, {3, 3})
        .Trailer();
    animation* anim = FromBytes(gif.bytes());
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->count, 2);
    EXPECT_EQ(Pixels(get_gifa_bitmapn(anim, 1)), Rows({3, 3}));
    free_gifa(anim);
}

TEST_F(GifAnimation, ScreenOfNoSizeTakesTheFirstImagesExtent)
{
    GifBuilder gif;
    // The extent is measured from the screen's origin, not from the image's corner: 1 + 2 = 3 wide
    // and 2 + 1 = 3 high. The image's second pixel then lies at (2,2).
    gif.Header(0, 0, 2).Descriptor(1, 2, 2, 1).Pixels(2, {1, 2}).Trailer();
    animation* anim = FromBytes(gif.bytes());
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->width, 3);
    EXPECT_EQ(anim->height, 3);
    EXPECT_EQ(getpixel(get_gifa_bitmapn(anim, 0), 2, 2), 2);
    free_gifa(anim);
}

TEST_F(GifAnimation, FramesStopAtTheMemoryBudget)
{
    // Four frames of a 5000x5000 screen would take 100 million pixels.
    GifBuilder gif;
    // Each frame is a whole screen of 25 million pixels although its image is 1x1, so the screen's
    // size is what uses up the budget. Two frames make 50 million; loading ends there and still
    // returns them instead of failing.
    gif.Header(5000, 5000, 2);
    for (int i = 0; i < 4; ++i)
        gif.Descriptor(0, 0, 1, 1).Pixels(2, {1});
    gif.Trailer();
    animation* anim = FromBytes(gif.bytes());
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->count, 2);
    free_gifa(anim);
}

TEST_F(GifAnimation, FrameLookUps)
{
    animation* anim = FromBytes(ThreeFrames(0));
    ASSERT_NE(anim, nullptr);
    // Frames are numbered from 0 here, so 3 is one past the last. An index off either end, or a
    // null animation, gives null.
    EXPECT_EQ(get_gifa_framen(anim, -1), nullptr);
    EXPECT_EQ(get_gifa_framen(anim, 3), nullptr);
    EXPECT_EQ(get_gifa_bitmapn(anim, 3), nullptr);
    EXPECT_EQ(get_gifa_framen(nullptr, 0), nullptr);
    EXPECT_EQ(get_gifa_framen(anim, 2)->next, nullptr);
    free_gifa(anim);
    free_gifa(nullptr);
}

TEST_F(GifAnimation, FrameByElapsedTime)
{
    GifBuilder gif;
    // Delays are in hundredths of a second: the first frame covers 0 to 99 ms, the second 100 to
    // 299 ms, and one pass lasts 300 ms.
    gif.Header(1, 1, 1).Control(false, 0, 10).Descriptor(0, 0, 1, 1).Pixels(2, {0})
        .Control(false, 0, 20).Descriptor(0, 0, 1, 1).Pixels(2, {1}).Trailer();
    animation* anim = FromBytes(gif.bytes());
    ASSERT_NE(anim, nullptr);
    gif_frame* first = get_gifa_framen(anim, 0);
    gif_frame* second = get_gifa_framen(anim, 1);
    struct Step {
        int ms;
        gif_frame* frame;
        int clock;
    };
    // The steps build on one another through anim->clock and cannot be reordered. Its magnitude is
    // the position in the pass, and a negative sign tells that the call ran past the end: 150 +
    // 200 = 350 is stored as -50, and the next 49 ms count on from 50 to 99. From 0, 3120 ms is
    // ten passes and 120 ms more, hence -120.
    const Step steps[] = {
        {50, first, 50},
        {100, second, 150},
        {200, first, -50},    // 50 ms into the next pass
        {49, first, 99},
        {1, second, 100},
        {200, first, 0},      // exactly the end of the last frame
        {3000 + 120, second, -120},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(get_gifa_framet(anim, step.ms), step.frame) << "after " << step.ms;
        EXPECT_EQ(anim->clock, step.clock) << "after " << step.ms;
    }
    // No time is added, so the frame stays the second: a clock of -120 still stands for 120 ms
    // into the pass.
    EXPECT_EQ(get_gifa_bitmapt(anim, 0), second->bitmap);
    free_gifa(anim);

    // No delays at all, or no frames: no endless walk.
    GifBuilder still;
    // With both delays 0 a pass has no length, so elapsed time cannot pick a frame; the first one
    // is expected.
    still.Header(1, 1, 1).Descriptor(0, 0, 1, 1).Pixels(2, {0}).Descriptor(0, 0, 1, 1).Pixels(2, {1}).Trailer();
    anim = FromBytes(still.bytes());
    EXPECT_EQ(get_gifa_framet(anim, 1000), anim->frames);
    free_gifa(anim);
    GifBuilder empty;
    // A file without images still gives an animation, with a count of 0, and the look-ups by time
    // then return null.
    empty.Header(1, 1, 1).Trailer();
    anim = FromBytes(empty.bytes());
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->count, 0);
    EXPECT_EQ(get_gifa_framet(anim, 10), nullptr);
    EXPECT_EQ(get_gifa_bitmapt(anim, 10), nullptr);
    free_gifa(anim);
}

TEST_F(GifAnimation, FileLoadersAndDataFileHooks)
{
    std::string path = Write("anim.gif", ThreeFrames(0));

    // This loader counts frames from 1, unlike get_gifa_framen: 0 is refused, 2 is the second
    // frame, and 9, past the end, gives the last one, known by the 3 in its corner.
    EXPECT_EQ(load_gif_animated_frame(path.c_str(), nullptr, 0), nullptr);
    PALETTE pal = {};
    BITMAP* second = load_gif_animated_frame(path.c_str(), pal, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->w, 4);
    EXPECT_EQ(getpixel(second, 2, 2), 3);
    EXPECT_EQ(getpixel(second, 0, 0), 1);
    EXPECT_EQ(pal[1].r, Red(1) >> 2);
    destroy_bitmap(second);
    BITMAP* last = load_gif_animated_frame(path.c_str(), nullptr, 9);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(getpixel(last, 0, 0), 3);
    destroy_bitmap(last);

    std::vector<int> delays;
    // The callback has to release each frame's bitmap itself; without destroy_bitmap here all
    // three would leak.
    int result = load_gif_animated_call(path.c_str(), [&](gif_frame& frame) {
        delays.push_back(frame.delay);
        destroy_bitmap(frame.bitmap);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(delays, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(load_gif_animated_call(Path("missing.gif").c_str(), nullptr), -1);

    animation* anim = load_gif_animated(path.c_str());
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->count, 3);
    free_gifa(anim);

    PACKFILE* file = pack_fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    // A size of 0 gives null and must consume nothing, as the next call on the same PACKFILE has
    // to start at the signature.
    EXPECT_EQ(load_gif_datafile(file, 0), nullptr);
    gif_image* image = static_cast<gif_image*>(load_gif_datafile(file, static_cast<long>(ThreeFrames(0).size())));
    pack_fclose(file);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitmap->w, 4);
    EXPECT_EQ(image->palette[2].g, Green(2) >> 2);
    destroy_gif_datafile(image);

    // Opened afresh because the load above has already read through the file.
    file = pack_fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(load_gif_anim_datafile(file, 0), nullptr);
    // A size beyond the file's end reads what is there.
    anim = static_cast<animation*>(load_gif_anim_datafile(file, 1 << 30));
    pack_fclose(file);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->count, 3);
    destroy_gif_anim_datafile(anim);
}

TEST_F(GifAnimation, WrittenAnimationReadsBack)
{
    // Every frame is a whole screen: written without a transparent colour,
    // each reads back as it was.
    animation* anim = FromBytes(ThreeFrames(2));
    ASSERT_NE(anim, nullptr);
    std::string path = Path("again.gif");
    // The setting is global, so it outlives this test's own code; TearDown puts it back to 0 even
    // when an assertion below ends the test early.
    gif_a_settings = GIF_A_NO_TRANSPARENCY;
    ASSERT_EQ(save_gif_anim(path.c_str(), anim), 0);
    animation* again = load_gif_animated(path.c_str());
    ASSERT_NE(again, nullptr);
    // Fatal, because the loop reads frame i of both animations and the look-up gives null past the
    // last frame.
    ASSERT_EQ(again->count, anim->count);
    EXPECT_EQ(again->width, 4);
    for (int i = 0; i < anim->count; ++i) {
        EXPECT_EQ(Pixels(get_gifa_bitmapn(again, i)), Pixels(get_gifa_bitmapn(anim, i))) << "frame " << i;
        EXPECT_EQ(get_gifa_framen(again, i)->delay, get_gifa_framen(anim, i)->delay);
    }
    free_gifa(again);
    free_gifa(anim);
}

}  // namespace
}  // namespace giftest
