// Draws a known picture into the back buffer through the display's own
// operations and keeps flipping it onto the screen, for the e2e script to
// photograph. Runs in the current directory, which the script prepares:
// the log lands there, and fonts\slicker.ttf is used for a line of text
// when present. "ready" appears once the first frame is on screen.
//
// Picture, in back-buffer coordinates (400 by 300, stretched to 800 by 600):
//   grey background image over the whole buffer,
//   20 by 20 corner squares: red top-left (plain), green top-right (masked),
//   blue bottom-left (turned by 0), yellow bottom-right (plain),
//   a white 40 by 40 square at the centre at half opacity,
//   white text from (10, 100).
#include "core/log.h"
#include "display/fontmanager.h"
#include "display/ovbitmap.h"
#include "display/screen.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/alfont/alfont.h"
#include "platform/hostfs/hostfs.h"

#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Writes a solid image file and loads it through the texture cache.
bool LoadSolid(OVBitmap* holder, const char* file, int w, int h, int r, int g, int b)
{
    BITMAP* bmp = create_bitmap(w, h);
    clear_to_color(bmp, makecol(r, g, b));
    save_bitmap(file, bmp, nullptr);
    destroy_bitmap(bmp);
    return holder->Load(file);
}

}  // namespace

int main()
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        return 2;
    DirManager::Instance()->basepath = hostfs::CurrentDir() + pathsep;

    Screen* display = Screen::Instance();
    display->Initialize(800, 600, 16, 400, 300, g_WindowedMode);
    if (!display->BackBuffer || !screen)
        return 3;

    OVBitmap background, red, green, blue, yellow, white;
    bool loaded = LoadSolid(&background, "background.bmp", 40, 30, 128, 128, 128) &&
                  LoadSolid(&red, "red.bmp", 10, 10, 255, 0, 0) &&
                  LoadSolid(&green, "green.bmp", 10, 10, 0, 255, 0) &&
                  LoadSolid(&blue, "blue.bmp", 10, 10, 0, 0, 255) &&
                  LoadSolid(&yellow, "yellow.bmp", 10, 10, 255, 255, 0) &&
                  LoadSolid(&white, "white.bmp", 10, 10, 255, 255, 255);
    if (!loaded)
        return 4;

    alfont_init();
    alfont_text_mode(-1);
    FontEntry* font = FontManager::Instance()->CreateFont("fonts\\slicker.ttf", 24, 0, false, false);

    OVRect whole{0, 0, 400, 300};
    OVRect topLeft{0, 0, 20, 20};
    OVRect topRight{0, 380, 400, 20};
    OVRect bottomLeft{280, 0, 20, 300};
    OVRect bottomRight{280, 380, 400, 300};
    OVRect centre{130, 180, 220, 170};
    OVRect textRect{100, 10, 390, 140};

    background.StretchBestFit(&whole, 255);
    red.StretchBestFit(&topLeft, 255);
    green.StretchBestFitTrans(&topRight, 0);
    blue.StretchBestFitRotated(&bottomLeft, 0.0f);
    yellow.StretchBestFit(&bottomRight, 255);
    white.StretchBestFit(&centre, 128);
    FontManager::Instance()->DrawText(font, textRect, "Olvanti display", 0, 0xFFFFFF, 0);

    display->PageFlip();
    if (FILE* ready = std::fopen("ready", "w"))
        std::fclose(ready);
    Log("flipped %d", display->PageFlips);

    // Keep the picture up until the script has its screenshot.
    for (int i = 0; i < 300; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display->PageFlip();
    }

    for (OVBitmap* holder : {&background, &red, &green, &blue, &yellow, &white})
        holder->Release();
    FontManager::Instance()->Stop();
    display->Cleanup(true);
    alfont_exit();
    return 0;
}
