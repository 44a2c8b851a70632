#pragma once

// The display: sets the graphics mode, owns the back buffer every skin
// element draws into, and stretches that buffer onto the display once per
// frame. The buffer has the skin's design size, not the display's, so skins
// are laid out in their own coordinates whatever the display.

#include "display/ovrect.h"
#include "foundation/singleton.h"

#include <cstdint>

struct BITMAP;

// Sine and cosine of each whole degree, for the rotating preview.
extern double SIN_TABLE[360];
extern double COS_TABLE[360];

// Nonzero asks for the arcade-monitor modes; the controller sets it from
// the main configuration. When the arcade mode cannot be set (under X it
// never can: the VGA registers are out of reach) the failure is logged and
// the display takes the normal mode.
extern int using_arcade;

// The windowed argument the controller passes at start-up; never changed,
// so the front end runs full screen.
extern bool g_WindowedMode;

// Fills SIN_TABLE and COS_TABLE exactly as the Screen's constructor does.
void InitRotationTables();

class Screen : public Singleton<Screen> {
public:
    bool FullScreen;
    int32_t Depth;
    int32_t BufferWidth;
    int32_t BufferHeight;
    int32_t PageFlips;
    BITMAP* BackBuffer;
    OVRect ScreenRect;
    OVRect BufferRect;

    Screen();

    // Sets the mode and creates the back buffer; false when no mode at all
    // could be set. A size of 0 or less, or one past what can be made
    // (64 million pixels, 32767 a side), is unusable: the display falls
    // back to 640 by 480, the buffer to the display's size, and a depth the
    // library cannot draw to 16 bits. A display size no mode accepts falls
    // back to 640 by 480 as well. The buffer is made even without a mode.
    bool Initialize(int width, int height, int depth, int bufferWidth, int bufferHeight,
                    bool windowed);
    // Around a child program: text mode without a buffer, then the same
    // mode and buffer sizes again. Resume before any Initialize does nothing.
    void Pause();
    void Resume();
    void Cleanup(bool release);
    // Stretches the whole buffer onto the whole display.
    void PageFlip();
    // Fills the whole back buffer with the colour (0x00BBGGRR), so that a
    // frame shows nothing of the frames before it where no element draws.
    void ClearBackBuffer(int32_t colour);
    // A skin's colour (0x00BBGGRR, red in the low byte) as a pixel of a
    // bitmap of that depth.
    static int PixelOf(int32_t colour, int depth);
    void InitGlobalPallete();

    // The cached image loader: one decoded bitmap per path, shared.
    BITMAP* OVLoadMedia(const char* path);

private:
    bool SetMode(int width, int height, bool windowed);
    void CreateBackBuffer(int width, int height);
};
