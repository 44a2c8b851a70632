// Feeds arbitrary bytes to the GIF readers, at 8 bits and above: reading a
// still image or all frames must never crash, hang or touch memory outside
// the data and the bitmaps, and the frame look-ups must stay in range.
#include "display/gif/sgif.h"

#include <allegro.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return install_allegro(SYSTEM_NONE, &errno, atexit);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The last byte picks the load depth, so the same GIF is tried both
    // ways as the fuzzer mutates.
    set_color_depth(size > 0 && (data[size - 1] & 1) ? 32 : 8);

    PALETTE pal = {};
    BITMAP* still = load_gif_memory(data, size, pal);
    if (still)
        destroy_bitmap(still);

    animation* anim = load_gif_animated_memory(data, size);
    if (anim) {
        if (anim->count < 0 || (anim->count > 0) != (anim->frames != nullptr))
            abort();
        for (int i = 0; i < anim->count; ++i)
            if (!get_gifa_bitmapn(anim, i))
                abort();
        if (get_gifa_framen(anim, anim->count))
            abort();
        for (int ms : {0, 37, 1000, 123456})
            get_gifa_framet(anim, ms);
        free_gifa(anim);
    }
    return 0;
}
