#pragma once

// MP3 (MPEG audio) decoding through libmpg123, fed from a ChunkInput.

#include "platform/audiostream/streamdecoder.h"

struct mpg123_handle_struct;

class Mp3Decoder : public StreamDecoder {
public:
    Mp3Decoder() = default;
    ~Mp3Decoder() override;
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    bool Open(ChunkInput* input) override;
    bool WantsMore() const override { return m_wantsMore; }
    int Rate() const override { return m_rate; }
    size_t ReadAhead() const override { return 0; }
    int Decode(int16_t* out, int maxFrames) override;

private:
    bool NewHandle();
    bool FeedMore();

    mpg123_handle_struct* m_handle = nullptr;
    ChunkInput* m_input = nullptr;
    int m_rate = 0;
    bool m_over = false;
    bool m_wantsMore = false;
    size_t m_fed = 0;         // bytes handed to the library so far
    size_t m_tagLength = 0;   // of an ID3v2 tag at the start, 0 for none
};
