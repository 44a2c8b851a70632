#pragma once

// Reading every image of a GIF as frames of the whole logical screen.

#include "display/gif/sgif.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace gif {

// All the frames of one animation together may hold this many pixels: a
// file of many large frames stops there instead of exhausting memory.
const int64_t kMaxAnimationPixels = int64_t(1) << 26;

using FrameSink = std::function<bool(std::unique_ptr<gif_frame> frame)>;

// Reads the images in file order, composites each onto the canvas and hands
// a frame of the whole canvas to sink, which takes it over and answers
// false to stop. Fills the animation's screen fields (not its frames or
// count); false when the data is not a GIF.
bool create_gif_a(const uint8_t* data, size_t size, animation* screen, const FrameSink& sink);

// A new animation record with all frames, or none when not a GIF.
animation* ReadAnimation(const uint8_t* data, size_t size);

}  // namespace gif
