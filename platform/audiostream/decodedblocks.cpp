/*
 * Gathers decoded frames in m_staging until a block is full, then hands them over as unsigned
 * samples. Ready does the decoding and Take empties the staging area, so each Take needs a Ready
 * that returned true before it.
 */
#include "platform/audiostream/decodedblocks.h"

#include <algorithm>

namespace {

constexpr uint16_t kSilence = 0x8000;

// Allegro's streams take unsigned samples: flipping the top bit moves the
// signed range -32768..32767 onto 0..65535 with silence at 0x8000.
uint16_t ToUnsigned(int16_t sample)
{
    return static_cast<uint16_t>(static_cast<uint16_t>(sample) ^ 0x8000u);
}

}  // namespace

// m_staging is sized from m_blockFrames, which must stay declared before it.
DecodedBlocks::DecodedBlocks(StreamDecoder* decoder, int blockFrames)
    : m_decoder(decoder), m_blockFrames(std::max(1, blockFrames)),
      m_staging(static_cast<size_t>(m_blockFrames) * 2)
{
}

bool DecodedBlocks::Ready()
{
    while (!m_decoderOver && m_staged < m_blockFrames) {
        int frames = m_decoder->Decode(m_staging.data() + static_cast<size_t>(m_staged) * 2,
                                       m_blockFrames - m_staged);
        // Negative ends the stream; 0 means no frames for now, and those staged wait for the next
        // call.
        if (frames < 0)
            m_decoderOver = true;
        else if (frames == 0)
            break;
        else
            m_staged += std::min(frames, m_blockFrames - m_staged);
    }
    return m_staged == m_blockFrames || m_decoderOver;
}

int DecodedBlocks::Take(uint16_t* dst)
{
    const size_t samples = static_cast<size_t>(m_staged) * 2;
    std::transform(m_staging.begin(), m_staging.begin() + static_cast<std::ptrdiff_t>(samples), dst, ToUnsigned);
    // With 1024-frame blocks and 300 frames staged, 600 samples are sound and 1448 silence.
    std::fill(dst + samples, dst + static_cast<size_t>(m_blockFrames) * 2, kSilence);
    int frames = m_staged;
    m_staged = 0;
    return frames;
}
