#pragma once

// JPEG pictures of four colour channels (CMYK or YCCK: scanned flyers and
// box art often are), which the graphics library's JPEG reader refuses,
// decoded with libjpeg and shown in RGB. Pictures of one or three channels
// stay with the library's reader, so that they look as they always did.

#include <cstdio>
#include <string>

struct BITMAP;

// The picture in the stream, at the library's load depth. Null with the
// decoder's reason when it cannot be read.
BITMAP* ReadFourChannelJpeg(FILE* file, std::string* reason);
