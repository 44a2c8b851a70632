/*
 * Turns the chunks of a file into 16-bit stereo frames: Open must succeed first and may be tried
 * again with more input while WantsMore is true, then Decode delivers frames until it returns -1.
 */
#pragma once

// Ogg Vorbis decoding through libvorbisfile, fed from a ChunkInput.

#include "platform/audiostream/streamdecoder.h"

#include <memory>
#include <vector>

struct OggVorbis_File;

class OggDecoder : public StreamDecoder {
public:
    OggDecoder();
    ~OggDecoder() override;
    // Not copyable: the open library record holds this object's address as its data source.
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    bool Open(ChunkInput* input) override;
    bool WantsMore() const override { return m_wantsMore; }
    int Rate() const override { return m_rate; }
    size_t ReadAhead() const override;
    int Decode(int16_t* out, int maxFrames) override;

private:
    static size_t ReadInput(void* dst, size_t size, size_t count, void* decoder);
    bool InputAtHand() const;
    bool StartsAsVorbis();

    std::unique_ptr<OggVorbis_File> m_file;  // set while open
    ChunkInput* m_input = nullptr;
    int m_rate = 0;
    bool m_over = false;
    // Counts gaps in a row; a successful read sets it back to 0.
    int m_holes = 0;
    bool m_wantsMore = false;
    std::vector<int16_t> m_decoded;  // all channels of one read
};
