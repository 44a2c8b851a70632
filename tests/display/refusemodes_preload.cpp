// Loaded into the real program with LD_PRELOAD, this stands in for a
// display that refuses graphics modes, which Xvfb never does: every mode
// is refused, except the one size OLVANTI_TEST_ACCEPT_MODE names
// ("640x480"). Text mode is always granted.
#include <allegro.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int set_gfx_mode(int card, int w, int h, int v_w, int v_h)
{
    using SetMode = int (*)(int, int, int, int, int);
    static SetMode real = reinterpret_cast<SetMode>(dlsym(RTLD_NEXT, "set_gfx_mode"));
    int acceptW = 0;
    int acceptH = 0;
    const char* accept = std::getenv("OLVANTI_TEST_ACCEPT_MODE");
    if (accept)
        std::sscanf(accept, "%dx%d", &acceptW, &acceptH);
    if (card == GFX_TEXT || (w == acceptW && h == acceptH))
        return real(card, w, h, v_w, v_h);
    std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "mode %dx%d refused by the test", w, h);
    return -1;
}
