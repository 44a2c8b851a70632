// Looking up and releasing the frames of an animation record.
#include "display/gif/sgif.h"

#include <climits>
#include <cstdint>

namespace {

// The frame shown at time ms into a pass, which must be shorter than the
// pass.
gif_frame* FrameAt(animation* anim, int64_t ms)
{
    for (gif_frame* frame = anim->frames; frame; frame = frame->next) {
        ms -= int64_t(frame->delay) * 10;
        if (ms < 0)
            return frame;
    }
    return anim->frames;
}

}  // namespace

void free_gifa(animation* anim)
{
    if (!anim)
        return;
    gif_frame* frame = anim->frames;
    while (frame) {
        gif_frame* next = frame->next;
        if (frame->bitmap)
            destroy_bitmap(frame->bitmap);
        delete frame;
        frame = next;
    }
    delete anim;
}

void destroy_gif_anim_datafile(void* anim)
{
    free_gifa(static_cast<animation*>(anim));
}

gif_frame* get_gifa_framen(animation* anim, int n)
{
    if (!anim || n < 0 || n >= anim->count)
        return nullptr;
    gif_frame* frame = anim->frames;
    for (; frame && n > 0; --n)
        frame = frame->next;
    return frame;
}

BITMAP* get_gifa_bitmapn(animation* anim, int n)
{
    gif_frame* frame = get_gifa_framen(anim, n);
    return frame ? frame->bitmap : nullptr;
}

// The clock's sign tells whether the last call wrapped into a new pass; its
// absolute value is always the time into the current pass.
gif_frame* get_gifa_framet(animation* anim, int ms)
{
    if (!anim || !anim->frames)
        return nullptr;
    int64_t pass = 0;
    for (gif_frame* frame = anim->frames; frame; frame = frame->next)
        pass += int64_t(frame->delay) * 10;
    int64_t clock = anim->clock;
    int64_t time = (clock < 0 ? -clock : clock) + ms;
    if (time < 0)
        time = 0;
    if (pass == 0) {
        // Frames without delays are never shown in turn: stay on the first.
        anim->clock = 0;
        return anim->frames;
    }
    if (time < pass) {
        anim->clock = static_cast<int32_t>(time < INT32_MAX ? time : INT32_MAX);
        return FrameAt(anim, time);
    }
    int64_t remainder = time % pass;
    anim->clock = static_cast<int32_t>(-(remainder < INT32_MAX ? remainder : INT32_MAX));
    return FrameAt(anim, remainder);
}

BITMAP* get_gifa_bitmapt(animation* anim, int ms)
{
    gif_frame* frame = get_gifa_framet(anim, ms);
    return frame ? frame->bitmap : nullptr;
}
