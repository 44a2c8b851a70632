/*
 * Builds animation frames by drawing a GIF's images one after another on a single canvas and
 * copying the whole canvas after each. For every image the loop decodes at 8 bits, converts to the
 * load depth, draws, copies, then disposes, so the canvas carries over what the next image is
 * drawn upon. Finished frames leave through the sink, which ReadAnimation uses to link them into a
 * list.
 */
#include "display/gif/gifanim.h"

#include "display/gif/gifconvert.h"
#include "display/gif/gifstream.h"

#include <cstring>

namespace gif {

namespace {

const int kDisposeToBackground = 2;
const int kDisposeToPrevious = 3;

// The canvas's clear colour: transparent (index 0, or the mask colour above
// 8 bits) unless the logical screen names a visible background colour.
int ClearColour(BITMAP* canvas, const GifStream& stream, const ControlInfo& control)
{
    const ScreenInfo& screen = stream.Screen();
    int background = screen.background;
    // An image's own transparent index also counts: background 5 with transparent index 5 clears
    // to the mask colour, not to palette entry 5.
    bool transparent = !screen.hasGlobalTable || background == 0
        || (control.transparency && background == control.transparent)
        || (gif_a_settings & GIF_A_CLEAR_TO_MASK);
    int depth = bitmap_color_depth(canvas);
    if (transparent)
        return bitmap_mask_color(canvas);
    if (depth == 8)
        return background;
    const RGB& c = stream.GlobalTable()[background];
    // Palette components run from 0 to 63 but makecol_depth takes 0 to 255, so 63 becomes 252.
    return makecol_depth(depth, c.r * 4, c.g * 4, c.b * 4);
}

BITMAP* CopyOf(BITMAP* bmp, int x, int y, int w, int h)
{
    BITMAP* copy = create_bitmap_ex(bitmap_color_depth(bmp), w, h);
    if (copy)
        blit(bmp, copy, x, y, 0, 0, w, h);
    return copy;
}

// Draws one image onto the canvas, takes the frame, then disposes of the
// image as it asks: its area cleared, or what it covered put back.
std::unique_ptr<gif_frame> create_gif_frame(BITMAP* canvas, BITMAP* picture, const ImageInfo& image,
                                            const ControlInfo& control, const GifStream& stream,
                                            const RGB* palette)
{
    // The covered area must be saved before the image is drawn. If no copy can be made this stays
    // null and the image remains on the canvas.
    BITMAP* covered = nullptr;
    if (control.disposal == kDisposeToPrevious)
        covered = CopyOf(canvas, image.left, image.top, picture->w, picture->h);
    // draw_sprite skips mask-coloured pixels, so earlier images show through; blit overwrites the
    // whole rectangle.
    if (control.transparency)
        draw_sprite(canvas, picture, image.left, image.top);
    else
        blit(picture, canvas, 0, 0, image.left, image.top, picture->w, picture->h);

    std::unique_ptr<gif_frame> frame(new gif_frame());
    // Copied before disposal, which prepares the canvas for the next image only.
    frame->bitmap = CopyOf(canvas, 0, 0, canvas->w, canvas->h);
    std::memcpy(frame->palette, palette, sizeof(PALETTE));
    frame->delay = static_cast<uint16_t>(control.delay);

    // rectfill includes both corners, hence the -1: left 10 and width 5 clear columns 10 to 14.
    if (control.disposal == kDisposeToBackground)
        rectfill(canvas, image.left, image.top, image.left + picture->w - 1, image.top + picture->h - 1,
                 ClearColour(canvas, stream, control));
    if (covered) {
        blit(covered, canvas, 0, 0, image.left, image.top, covered->w, covered->h);
        destroy_bitmap(covered);
    }
    // Tested last, so that the saved area is freed on this path too.
    if (!frame->bitmap)
        return nullptr;
    return frame;
}

}  // namespace

bool create_gif_a(const uint8_t* data, size_t size, animation* screen, const FrameSink& sink)
{
    PALETTE palette = {};
    GifStream stream(data, size, palette);
    if (!stream.ReadHeader())
        return false;
    const ScreenInfo& info = stream.Screen();
    screen->background = static_cast<uint8_t>(info.background);
    screen->width = info.width;
    screen->height = info.height;
    screen->has_global_table = info.hasGlobalTable;
    screen->clock = 0;

    BITMAP* canvas = nullptr;
    // Each frame costs a full canvas however small its image: at 1024 by 1024, 64 frames use the
    // budget up exactly and the 65th ends the loop.
    int64_t budget = kMaxAnimationPixels;
    ControlInfo control;
    ImageInfo image;
    while (stream.NextImage(&control, &image)) {
        BITMAP* picture = stream.ReadImage(image, control);
        if (!picture)
            break;
        // The 8-bit picture is consumed even on failure, so there is nothing to free when this
        // gives null.
        picture = ToLoadDepth(picture, palette, control.transparency);
        if (!picture)
            break;
        if (!canvas) {
            // A logical screen of no size is taken from the first image.
            if (screen->width <= 0 || screen->height <= 0) {
                screen->width = image.left + image.width;
                screen->height = image.top + image.height;
            }
            // The product is taken in 64 bits to avoid overflow. A screen over the limit leaves
            // canvas null, and the loop ends below once the picture is freed.
            if (int64_t(screen->width) * screen->height <= kMaxImagePixels)
                canvas = create_bitmap_ex(bitmap_color_depth(picture), screen->width, screen->height);
            if (canvas)
                clear_to_color(canvas, ClearColour(canvas, stream, control));
        }
        budget -= int64_t(screen->width) * screen->height;
        std::unique_ptr<gif_frame> frame;
        if (canvas && budget >= 0)
            frame = create_gif_frame(canvas, picture, image, control, stream, palette);
        destroy_bitmap(picture);
        if (!frame || !sink(std::move(frame)))
            break;
    }
    if (canvas)
        destroy_bitmap(canvas);
    // A valid header is enough: images that fail later only shorten the animation.
    return true;
}

animation* ReadAnimation(const uint8_t* data, size_t size)
{
    std::unique_ptr<animation> anim(new animation());
    // Points at the link to fill next, first the list head, then the last frame's next, so
    // appending keeps file order without a walk.
    gif_frame** tail = &anim->frames;
    bool isGif = create_gif_a(data, size, anim.get(), [&](std::unique_ptr<gif_frame> frame) {
        *tail = frame.release();
        tail = &(*tail)->next;
        ++anim->count;
        return true;
    });
    if (!isGif)
        return nullptr;
    return anim.release();
}

}  // namespace gif
