#include "platform/audiostream/streamplayer.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kBytesPerFrame = 4;  // two 16-bit samples
constexpr int kMinBlockFrames = 1024;
constexpr int kMaxBlockFrames = 1 << 20;
constexpr int kDefaultBlockFrames = 65536;
// Rates outside this range are damage rather than music, and would upset
// the mixer's arithmetic.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 200000;

// The audio stream queues its sound in two halves of one block each: a
// block is half the bytes asked for, at four bytes a frame.
int BlockFramesFor(int bufferLength)
{
    if (bufferLength <= 0)
        return kDefaultBlockFrames;
    return std::clamp(bufferLength / 2 / kBytesPerFrame, kMinBlockFrames, kMaxBlockFrames);
}

}  // namespace

StreamPlayer::StreamPlayer(std::unique_ptr<StreamDecoder> decoder) : m_decoder(std::move(decoder))
{
}

StreamPlayer::~StreamPlayer()
{
    CloseAudio();
}

bool StreamPlayer::Create(const void* data, int length, bool lastBlock)
{
    if (!data || length <= 0 || m_created)
        return false;
    m_chunk.resize(static_cast<size_t>(length));
    m_input.Keep(true);
    m_input.Append(static_cast<const unsigned char*>(data), static_cast<size_t>(length));
    if (lastBlock)
        m_input.Finish();
    m_created = OpenDecoder();
    return m_created;
}

// True when the headers are read, or when they run on past what has come:
// the player then lends buffers until they are all in (HeadersPending).
bool StreamPlayer::OpenDecoder()
{
    m_headersPending = false;
    if (m_decoder->Open(&m_input)) {
        m_input.Keep(false);
        return m_decoder->Rate() >= kMinRate && m_decoder->Rate() <= kMaxRate;
    }
    m_headersPending = m_decoder->WantsMore() && !m_input.Complete() && m_input.Held() < kMaxHeaderBytes;
    return m_headersPending;
}

int StreamPlayer::Play(int bufferLength, int volume, int pan)
{
    if (!m_created || m_ended || m_undecodable || m_headersPending)
        return -1;
    volume = std::clamp(volume, 0, 255);
    pan = std::clamp(pan, 0, 255);
    if (m_audio && m_stopped) {
        // Continuing after Stop: the queued sound is still in the stream.
        voice_set_volume(m_audio->voice, volume);
        voice_set_pan(m_audio->voice, pan);
        voice_start(m_audio->voice);
        m_stopped = false;
        return 0;
    }
    CloseAudio();
    if (!m_blocks)
        m_blocks = std::make_unique<DecodedBlocks>(m_decoder.get(), BlockFramesFor(bufferLength));
    m_audio = play_audio_stream(m_blocks->BlockFrames(), 16, TRUE, m_decoder->Rate(), volume, pan);
    if (!m_audio) {
        m_refused = true;
        return -1;
    }
    m_refused = false;
    m_lastOffset = -1;
    m_blocksAfterLast = 0;
    // Both halves are free at the start: fill them now so the song starts
    // in this frame rather than after a block of silence.
    Feed();
    return 0;
}

void StreamPlayer::Stop()
{
    if (m_audio && !m_stopped) {
        voice_stop(m_audio->voice);
        m_stopped = true;
    }
}

void* StreamPlayer::GetBuffer()
{
    if (!m_created || m_input.Complete())
        return nullptr;
    if (m_headersPending) {
        m_chunkLent = true;
        return m_chunk.data();
    }
    const size_t wanted = std::max(m_chunk.size(), m_decoder->ReadAhead());
    if (!m_chunkLent && m_input.Available() >= wanted)
        return nullptr;
    m_chunkLent = true;
    return m_chunk.data();
}

void StreamPlayer::FreeBuffer(int bytes)
{
    if (!m_chunkLent)
        return;
    m_chunkLent = false;
    if (bytes == -1)
        m_input.Append(m_chunk.data(), m_chunk.size());
    else
        AppendLast(bytes);
    HeadersArrived();
}

void StreamPlayer::AppendLast(int bytes)
{
    const int size = static_cast<int>(m_chunk.size());
    m_input.Append(m_chunk.data(), static_cast<size_t>(std::clamp(bytes, 0, size)));
    m_input.Finish();
}

void StreamPlayer::HeadersArrived()
{
    if (m_headersPending && !OpenDecoder())
        m_undecodable = true;
}

int StreamPlayer::Poll()
{
    if (m_ended || m_refused || m_undecodable)
        return 1;
    if (!m_audio || m_stopped)
        return 0;
    Feed();
    if (!PlayedOut())
        return 0;
    m_ended = true;
    CloseAudio();
    return 1;
}

void StreamPlayer::Feed()
{
    for (;;) {
        if (!m_blocks->Over() && !m_blocks->Ready())
            return;  // waiting for the next chunk of the file
        void* buffer = get_audio_stream_buffer(m_audio);
        if (!buffer)
            return;
        uint16_t* samples = static_cast<uint16_t*>(buffer);
        int frames = 0;
        if (m_blocks->Over())
            std::fill(samples, samples + static_cast<size_t>(m_blocks->BlockFrames()) * 2, uint16_t{0x8000});
        else
            frames = m_blocks->Take(samples);
        if (frames > 0) {
            const auto* start = static_cast<const unsigned char*>(m_audio->samp->data);
            m_lastOffset = static_cast<int>((static_cast<unsigned char*>(buffer) - start) / kBytesPerFrame);
            m_lastFrames = frames;
            m_blocksAfterLast = 0;
        } else {
            // After the end the stream goes on with silence rather than
            // playing its old blocks round again.
            ++m_blocksAfterLast;
        }
        free_audio_stream_buffer(m_audio);
    }
}

// The stream's sample loops over both halves. A block is handed out only
// while the voice plays elsewhere, so once as many blocks as the sample
// holds have gone in after the last sound, the voice has left it; before
// that, the voice standing in the silence behind the last sound tells the
// same at once.
bool StreamPlayer::PlayedOut() const
{
    if (!m_blocks->Over())
        return false;
    if (m_lastOffset < 0)
        return true;
    if (m_blocksAfterLast >= 2 * m_audio->bufcount)
        return true;
    int position = voice_get_position(m_audio->voice);
    return position >= m_lastOffset + m_lastFrames && position < m_lastOffset + m_audio->len;
}

void StreamPlayer::CloseAudio()
{
    if (m_audio) {
        stop_audio_stream(m_audio);
        m_audio = nullptr;
    }
    m_stopped = false;
}
