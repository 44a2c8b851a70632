/*
 * Asks Allegro for a graphics mode at the colour depth already in force, so the depth has to be
 * chosen before SetDisplayMode is called.
 */
#include "display/displaymode.h"

#include "core/log.h"

#include <allegro.h>

namespace {

bool TrySetMode(int driver, const char* kind, int width, int height)
{
    // Zero means success here; the two trailing zeros request no particular virtual screen size.
    if (set_gfx_mode(driver, width, height, 0, 0) == 0) {
        Log("display mode %dx%d at %d bits, %s (%s)", width, height, get_color_depth(), kind,
            gfx_driver ? gfx_driver->name : "unknown driver");
        return true;
    }
    Log("could not set %s display mode %dx%d at %d bits: %s", kind, width, height,
        get_color_depth(), allegro_error);
    return false;
}

}  // namespace

bool SetDisplayMode(int width, int height, bool windowed)
{
    if (!windowed && TrySetMode(GFX_AUTODETECT_FULLSCREEN, "full-screen", width, height))
        return true;
    return TrySetMode(GFX_AUTODETECT_WINDOWED, "windowed", width, height);
}

bool IsDrawableDepth(int depth)
{
    return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}
