#pragma once

// GIF images for the graphics library: a still-image reader and a writer
// registered for the extension "gif" (so load_bitmap and save_bitmap handle
// GIF files), and a small interface for animated GIFs. Paths are in the
// system's own form; files are reached through the host file layer.

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <functional>

// Option bits of gif_a_settings.
enum : int32_t {
    GIF_A_CLEAR_TO_MASK = 1,     // animated loading: clear the canvas to the mask colour only
    GIF_A_LOCAL_TABLES = 2,      // writing: a local colour table per image, no global one
    GIF_A_INTERLACE = 4,         // writing: interlaced images
    GIF_A_NO_TRANSPARENCY = 8,   // writing: declare no transparent colour
    GIF_A_BACKGROUND_SHIFT = 3,  // writing: (settings >> 3) & 0xFF is the background index
};

// Option bits above; 0 at start.
extern int32_t gif_a_settings;

// One composited frame of an animation.
struct gif_frame {
    BITMAP* bitmap;    // the whole logical screen after this image was drawn
    PALETTE palette;   // the colours in force for this image
    uint16_t delay;    // hundredths of a second
    gif_frame* next;   // none after the last
};

struct animation {
    gif_frame* frames;
    uint8_t background;
    int32_t width, height;
    int32_t count;
    bool has_global_table;
    int32_t clock;     // ms into the current pass; see get_gifa_framet
};

// The record of load_gif_datafile.
struct gif_image {
    BITMAP* bitmap;
    PALETTE palette;
};

// Registers the reader and the writer with register_bitmap_file_type.
void init_gif();

// The first image of the file at the library's load depth, or none. The
// file's colours go into pal when it is given.
BITMAP* load_gif(const char* filename, RGB* pal);
BITMAP* load_gif_memory(const void* data, size_t size, RGB* pal);

// 0, or -1 when the file cannot be written or nothing is given. Without
// pal the library's default palette is used.
int save_gif(const char* filename, BITMAP* bmp, const RGB* pal);
int save_gif_anim(const char* filename, animation* anim);

// New animation records owned by the caller (free_gifa), or none when the
// data cannot be read or is not a GIF.
animation* load_gif_animated(const char* filename);
animation* load_gif_animated_memory(const void* data, size_t size);

// The n-th composited frame (from 1; the last one when the file has fewer)
// as a new bitmap, its palette into pal when given; none for n <= 0.
BITMAP* load_gif_animated_frame(const char* filename, RGB* pal, int n);

// Calls callback for each frame in order; the callback takes over the
// frame's bitmap. 0, or -1 when the file cannot be read or is not a GIF.
int load_gif_animated_call(const char* filename, const std::function<void(gif_frame& frame)>& callback);

// Hooks for the library's data files (register_datafile_object).
void* load_gif_datafile(PACKFILE* file, long size);
void* load_gif_anim_datafile(PACKFILE* file, long size);
void destroy_gif_datafile(void* record);
void destroy_gif_anim_datafile(void* anim);

void free_gifa(animation* anim);

// Frame n counted from 0; none when out of range.
gif_frame* get_gifa_framen(animation* anim, int n);
BITMAP* get_gifa_bitmapn(animation* anim, int n);

// Advances the animation's clock by ms and gives the frame shown then.
gif_frame* get_gifa_framet(animation* anim, int ms);
BITMAP* get_gifa_bitmapt(animation* anim, int ms);
