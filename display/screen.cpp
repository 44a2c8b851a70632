#include "display/screen.h"

#include "core/log.h"
#include "display/displaymode.h"
#include "display/videomodes/modeselect.h"

#include <allegro.h>

#include <cmath>

double SIN_TABLE[360];
double COS_TABLE[360];
int using_arcade = 0;
bool g_WindowedMode = false;

namespace {

// The last resort when the configuration gives no usable display.
constexpr int kFallbackWidth = 640;
constexpr int kFallbackHeight = 480;
constexpr int kFallbackDepth = 16;

// What a display or a back buffer may be: 64 million pixels keep even a
// 32-bit buffer far inside the library's int arithmetic (and beyond an 8K
// screen), and no side may be longer than X allows a window to be.
constexpr int kMaxSide = 32767;
constexpr int kMaxPixels = 64 * 1024 * 1024;

bool IsMakeableSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide
           && static_cast<int64_t>(width) * height <= kMaxPixels;
}

}  // namespace

void InitRotationTables()
{
    // The factor as the rotating preview was tuned with (13 decimals), and
    // single-precision sine and cosine: COS_TABLE[90] is small, not 0.
    int i = 0;
    for (double d = 0.0; d < 360.0; d += 1.0, ++i) {
        const float a = static_cast<float>(d * 0.0174532925199);
        SIN_TABLE[i] = std::sin(a);
        COS_TABLE[i] = std::cos(a);
    }
}

Screen::Screen()
    : FullScreen(false),
      Depth(0),
      BufferWidth(0),
      BufferHeight(0),
      PageFlips(0),
      BackBuffer(nullptr),
      ScreenRect{0, 0, 0, 0},
      BufferRect{0, 0, 0, 0}
{
    InitRotationTables();
}

bool Screen::Initialize(int width, int height, int depth, int bufferWidth, int bufferHeight,
                        bool windowed)
{
    if (!IsMakeableSize(width, height)) {
        Log("display size %d %d unusable, using %d %d", width, height, kFallbackWidth,
            kFallbackHeight);
        width = kFallbackWidth;
        height = kFallbackHeight;
    }
    if (!IsDrawableDepth(depth)) {
        Log("colour depth %d unusable, using %d", depth, kFallbackDepth);
        depth = kFallbackDepth;
    }

    set_color_depth(depth);
    Depth = depth;
    FullScreen = !windowed;

    bool modeSet = SetMode(width, height, windowed);
    if (!modeSet && (width != kFallbackWidth || height != kFallbackHeight)) {
        Log("no display mode accepts %d %d, trying %d %d", width, height, kFallbackWidth,
            kFallbackHeight);
        modeSet = SetMode(kFallbackWidth, kFallbackHeight, windowed);
        if (modeSet) {
            width = kFallbackWidth;
            height = kFallbackHeight;
        }
    }
    if (!modeSet)
        Log("no display mode could be set at all, not even %d %d at %d bits", kFallbackWidth,
            kFallbackHeight, depth);

    // The design size comes from a skin file: a size the machine cannot
    // hold must not reach the allocator, whose arithmetic it overflows.
    if (bufferWidth <= 0 || bufferHeight <= 0) {
        Log("design size %d %d unusable, the back buffer takes the display size", bufferWidth,
            bufferHeight);
        bufferWidth = width;
        bufferHeight = height;
    } else if (!IsMakeableSize(bufferWidth, bufferHeight)) {
        Log("design size %d %d too large (at most %d a side and %d pixels), the back buffer "
            "takes the display size",
            bufferWidth, bufferHeight, kMaxSide, kMaxPixels);
        bufferWidth = width;
        bufferHeight = height;
    }
    CreateBackBuffer(bufferWidth, bufferHeight);
    if (!BackBuffer && (bufferWidth != width || bufferHeight != height)) {
        bufferWidth = width;
        bufferHeight = height;
        CreateBackBuffer(bufferWidth, bufferHeight);
    }
    if (BackBuffer)
        Log("created back buffer %d %d", bufferWidth, bufferHeight);

    BufferWidth = bufferWidth;
    BufferHeight = bufferHeight;
    ScreenRect = {0, 0, width, height};
    BufferRect = {0, 0, bufferWidth, bufferHeight};

    // The front end keeps drawing while another window has the focus.
    set_display_switch_mode(SWITCH_BACKGROUND);
    if (Depth == 8)
        InitGlobalPallete();
    return modeSet;
}

void Screen::Pause()
{
    Cleanup(true);
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
}

void Screen::Resume()
{
    // Nothing to come back to when the display was never set up.
    if (RectWidth(BufferRect) <= 0 || RectHeight(BufferRect) <= 0)
        return;

    set_color_depth(Depth);
    // Full screen whatever the start-up asked for, as before the child ran.
    SetMode(RectWidth(ScreenRect), RectHeight(ScreenRect), false);
    CreateBackBuffer(RectWidth(BufferRect), RectHeight(BufferRect));
    if (Depth == 8)
        InitGlobalPallete();
}

void Screen::Cleanup(bool release)
{
    if (release && BackBuffer) {
        destroy_bitmap(BackBuffer);
        BackBuffer = nullptr;
    }
}

void Screen::PageFlip()
{
    if (!BackBuffer || !screen)
        return;
    stretch_blit(BackBuffer, screen, 0, 0, BackBuffer->w, BackBuffer->h, 0, 0,
                 RectWidth(ScreenRect), RectHeight(ScreenRect));
    ++PageFlips;
}

void Screen::ClearBackBuffer(int32_t colour)
{
    if (BackBuffer)
        clear_to_color(BackBuffer, PixelOf(colour, bitmap_color_depth(BackBuffer)));
}

int Screen::PixelOf(int32_t colour, int depth)
{
    return makecol_depth(depth, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void Screen::InitGlobalPallete()
{
    PALETTE palette;
    generate_332_palette(palette);
    set_palette(palette);
}

bool Screen::SetMode(int width, int height, bool windowed)
{
    if (using_arcade) {
        if (select_display_mode(width, height, Depth))
            return true;
        // Under X the arcade modes cannot be set (the selection logs why);
        // the normal mode keeps the front end on the screen.
        Log("Error selecting arcade display mode ");
        Log("arcade display modes are not available, using the normal mode");
    }
    return SetDisplayMode(width, height, windowed);
}

void Screen::CreateBackBuffer(int width, int height)
{
    Cleanup(true);
    BackBuffer = create_bitmap(width, height);
    if (!BackBuffer)
        Log("could not create back buffer %d %d", width, height);
    else
        clear_bitmap(BackBuffer);
}
