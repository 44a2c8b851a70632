#pragma once

// Cuts a decoder's sound into the blocks that an audio stream takes, in the
// form Allegro's audio streams play: interleaved stereo frames of unsigned
// 16-bit samples (silence is 0x8000). Only full blocks are handed out, so the
// stream never plays a gap while the file is still being read; the last one
// may be shorter and is filled up with silence.

#include "platform/audiostream/streamdecoder.h"

#include <cstdint>
#include <vector>

class DecodedBlocks {
public:
    // The decoder stays the caller's. blockFrames is at least 1.
    DecodedBlocks(StreamDecoder* decoder, int blockFrames);

    int BlockFrames() const { return m_blockFrames; }
    // Decodes towards the next block as far as the input allows. True when
    // a block can be taken: a full one, or, once the stream is over, the
    // last one, which may hold no sound at all.
    bool Ready();
    // True once the stream is over and every frame has been taken.
    bool Over() const { return m_decoderOver && m_staged == 0; }
    // Writes the ready block to dst (BlockFrames() frames, two samples
    // each), silence after the sound; the number of frames of sound. Call
    // only when Ready() said so.
    int Take(uint16_t* dst);

private:
    StreamDecoder* m_decoder;
    int m_blockFrames;
    std::vector<int16_t> m_staging;  // signed, as decoded
    int m_staged = 0;                // frames in m_staging
    bool m_decoderOver = false;
};
