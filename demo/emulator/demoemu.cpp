// The demo's stand-in for an emulator: it shows which game the front end
// started it with for about two seconds and exits, so that the demo can
// launch a game and come back to the menu. Without a display it says the
// same on its standard output.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kShowMs = 2000;

// The library's own font is 8 pixels high: drawn small, then stretched.
void DrawLarge(const std::string& text, int centreX, int y, int scale, int colour)
{
    int width = text_length(font, text.c_str());
    int height = text_height(font);
    BITMAP* small = create_bitmap(width, height);
    if (!small)
        return;
    clear_to_color(small, makecol(16, 20, 48));
    textout_ex(small, font, text.c_str(), 0, 0, colour, -1);
    stretch_blit(small, screen, 0, 0, width, height, centreX - width * scale / 2, y, width * scale,
                 height * scale);
    destroy_bitmap(small);
}

bool OpenDisplay()
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        return false;
    install_timer();
    int depth = desktop_color_depth();
    set_color_depth(depth > 8 ? depth : 32);
    return set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) == 0
           || set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string game = argc > 1 ? argv[1] : "(no game)";
    std::string extra;
    for (int i = 2; i < argc; ++i)
        extra += (extra.empty() ? "" : " ") + std::string(argv[i]);

    if (!OpenDisplay()) {
        std::printf("demo emulator: playing %s %s\n", game.c_str(), extra.c_str());
        usleep(kShowMs * 1000);
        return 0;
    }
    clear_to_color(screen, makecol(16, 20, 48));
    DrawLarge("Now playing", SCREEN_W / 2, 120, 3, makecol(200, 200, 255));
    DrawLarge(game, SCREEN_W / 2, 200, 5, makecol(255, 230, 80));
    if (!extra.empty())
        DrawLarge(extra, SCREEN_W / 2, 300, 1, makecol(180, 180, 180));
    DrawLarge("back to the menu in a moment", SCREEN_W / 2, 400, 2, makecol(160, 160, 160));
    rest(kShowMs);
    return 0;
}
END_OF_MAIN()
