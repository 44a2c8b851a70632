#pragma once

// PNG pictures decoded with libpng, as the graphics library's own PNG
// loader makes them (same depths, colours, palette and gamma), except that
// a file that fails while it is decoded frees everything made for it: the
// library's loader keeps the bitmap it made from the header, so every
// attempt at a damaged picture used to cost its full size.

#include <cstdio>
#include <string>

struct BITMAP;
struct RGB;

// The picture in the stream, at the library's load depth; its palette into
// pal when given. Null with the decoder's reason when it cannot be read.
BITMAP* ReadPng(FILE* file, RGB* pal, std::string* reason);
