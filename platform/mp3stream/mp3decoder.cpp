#include "platform/mp3stream/mp3decoder.h"

#include "platform/audiostream/chunkinput.h"

#include <mpg123.h>

#include <mutex>

namespace {

// mpg123 takes its input in pieces and asks for the next one; this size
// keeps each decoding step short.
constexpr size_t kFeedPiece = 16384;
constexpr int kBytesPerFrame = 4;
// Steps that neither produce sound nor ask for input: more than a handful
// in a row means the decoder is stuck on damaged data.
constexpr int kMaxIdleSteps = 64;
// How far past an ID3v2 tag the first frame is looked for before the data is
// taken for no MP3 stream.
constexpr size_t kFrameSearch = 65536;

// The bytes an ID3v2 tag at the start of the data takes (header, body and
// footer), 0 when there is none. Its size is a "syncsafe" number: seven bits
// in each of four bytes.
size_t Id3v2Length(const unsigned char* data, size_t size)
{
    if (size < 10 || data[0] != 'I' || data[1] != 'D' || data[2] != '3')
        return 0;
    size_t body = 0;
    for (int i = 6; i < 10; ++i)
        body = body << 7 | (data[i] & 0x7f);
    const bool footer = data[5] & 0x10;
    return 10 + body + (footer ? 10 : 0);
}

bool InitLibrary()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = mpg123_init() == MPG123_OK; });
    return ready;
}

}  // namespace

Mp3Decoder::~Mp3Decoder()
{
    if (m_handle)
        mpg123_delete(m_handle);
}

bool Mp3Decoder::Open(ChunkInput* input)
{
    m_wantsMore = false;
    if (m_rate > 0 || !InitLibrary())
        return false;
    m_input = input;
    if (!m_handle && !NewHandle())
        return false;

    // The decoder keeps what it was fed: a second call goes on where the
    // first ran out of input, over an ID3v2 tag of any length (cover art).
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    for (;;) {
        int result = mpg123_getformat(m_handle, &rate, &channels, &encoding);
        if (result == MPG123_OK)
            break;
        if (result != MPG123_NEED_MORE)
            return false;
        if (!FeedMore()) {
            // Only a tag (cover art) makes the first frame wait for more
            // chunks: data without one holds no MP3 stream where no frame
            // was found in the first chunk.
            m_wantsMore = !m_input->Complete() && m_fed < m_tagLength + kFrameSearch;
            return false;
        }
    }
    m_rate = static_cast<int>(rate);
    return true;
}

bool Mp3Decoder::NewHandle()
{
    m_handle = mpg123_new(nullptr, nullptr);
    if (!m_handle)
        return false;
    // Every stream comes out as signed 16-bit stereo at its own rate, which
    // is the one form the player takes.
    mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    mpg123_format_none(m_handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(m_handle, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    return mpg123_open_feed(m_handle) == MPG123_OK;
}

int Mp3Decoder::Decode(int16_t* out, int maxFrames)
{
    if (m_over || !m_handle || maxFrames <= 0)
        return m_over ? -1 : 0;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(out);
    const size_t wanted = static_cast<size_t>(maxFrames) * kBytesPerFrame;
    size_t produced = 0;
    int idle = 0;
    while (produced < wanted) {
        size_t done = 0;
        int result = mpg123_read(m_handle, bytes + produced, wanted - produced, &done);
        produced += done;
        if (result == MPG123_NEED_MORE) {
            if (FeedMore())
                continue;
            if (m_input->Complete())
                m_over = true;
            break;
        }
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            m_over = true;
            break;
        }
        idle = done > 0 ? 0 : idle + 1;
        if (idle > kMaxIdleSteps) {
            m_over = true;
            break;
        }
    }
    int frames = static_cast<int>(produced / kBytesPerFrame);
    return frames == 0 && m_over ? -1 : frames;
}

bool Mp3Decoder::FeedMore()
{
    unsigned char piece[kFeedPiece];
    size_t count = m_input->Read(piece, sizeof piece);
    if (m_fed == 0)
        m_tagLength = Id3v2Length(piece, count);
    m_fed += count;
    return count > 0 && mpg123_feed(m_handle, piece, count) == MPG123_OK;
}
