#pragma once

// A decoder of one compressed audio format, reading its stream from a
// ChunkInput. Every decoder gives the same form of sound, so that one player
// serves all formats: interleaved stereo frames of signed 16-bit samples at
// the stream's own rate (mono is doubled onto both sides; of more channels,
// the front left and right are kept).

#include <cstddef>
#include <cstdint>

class ChunkInput;

class StreamDecoder {
public:
    virtual ~StreamDecoder() = default;

    // Reads the stream's headers from what input holds. False when the data
    // is no stream of this format, or when its headers run on past what
    // input holds so far (WantsMore tells which).
    virtual bool Open(ChunkInput* input) = 0;
    // After a failed Open: true when the data so far looks like the start
    // of a stream of this format whose headers have not all come yet. Open
    // is then called again, with the same input, once more has been
    // appended; the input keeps what was read before (ChunkInput::Keep).
    virtual bool WantsMore() const { return false; }
    // Sample frames per second, known once Open succeeded.
    virtual int Rate() const = 0;
    // Bytes of input the decoder wants at hand before it decodes, unless
    // the last chunk is in; the player asks for chunks to keep that much.
    virtual size_t ReadAhead() const = 0;
    // Decodes up to maxFrames stereo frames into out. The number written,
    // which is 0 when the input ran short before the last chunk is in (call
    // again once more has been appended), or -1 once the stream is over:
    // its end, or damage the decoder cannot get past.
    virtual int Decode(int16_t* out, int maxFrames) = 0;
};
