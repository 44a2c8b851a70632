#include "platform/oggstream/oggdecoder.h"

#include "platform/audiostream/chunkinput.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace {

// libvorbisfile pulls its input and takes a read that comes back empty for
// the end of the file. Before the last chunk is in, it therefore decodes only
// while two of the largest Ogg pages (65307 bytes each) lie ready, which is
// more than one decoding step can read.
constexpr size_t kReadAhead = 2 * 65536;
// Frames taken from the decoder per call: about one Vorbis packet or two.
constexpr int kReadFrames = 4096;
// Gaps in the data that the decoder reports and steps over; a file with this
// many in a row is damage rather than music.
constexpr int kMaxHoles = 32;
constexpr int kHostBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 1 : 0;

// The sample of the right side within a frame of `channels` samples, in
// Vorbis's channel order: front left first, then for three, five and more
// channels the centre before front right.
int RightChannel(int channels)
{
    if (channels == 1)
        return 0;
    if (channels == 2 || channels == 4 || channels > 8)
        return 1;
    return 2;
}

}  // namespace

OggDecoder::OggDecoder() = default;

OggDecoder::~OggDecoder()
{
    if (m_file)
        ov_clear(m_file.get());
}

size_t OggDecoder::ReadAhead() const
{
    return kReadAhead;
}

size_t OggDecoder::ReadInput(void* dst, size_t size, size_t count, void* decoder)
{
    if (size == 0)
        return 0;
    auto* self = static_cast<OggDecoder*>(decoder);
    return self->m_input->Read(static_cast<unsigned char*>(dst), size * count) / size;
}

bool OggDecoder::InputAtHand() const
{
    return m_input->Complete() || m_input->Available() >= kReadAhead;
}

bool OggDecoder::Open(ChunkInput* input)
{
    m_wantsMore = false;
    if (m_file)
        return false;
    m_input = input;
    // libvorbisfile cannot be handed the rest of its headers later: each
    // try reads them again from the start of what has come.
    m_input->Rewind();
    // No seeking: the file arrives in order and is never gone back over.
    ov_callbacks callbacks = {&OggDecoder::ReadInput, nullptr, nullptr, nullptr};
    auto file = std::make_unique<OggVorbis_File>();
    if (ov_open_callbacks(this, file.get(), nullptr, 0, callbacks) < 0) {
        // A failed open has cleared the record itself.
        m_wantsMore = !m_input->Complete() && StartsAsVorbis();
        return false;
    }
    m_file = std::move(file);
    vorbis_info* info = ov_info(m_file.get(), -1);
    if (!info || info->channels < 1)
        return false;
    m_rate = static_cast<int>(info->rate);
    return true;
}

// An Ogg Vorbis file opens with a page (capture pattern "OggS", 27 bytes of
// header, then as many segment sizes as its byte 26 says) whose packet is
// the Vorbis identification header.
bool OggDecoder::StartsAsVorbis()
{
    m_input->Rewind();
    unsigned char start[27 + 255 + 7] = {};
    const size_t got = m_input->Read(start, sizeof start);
    m_input->Rewind();
    if (got < 27 || std::memcmp(start, "OggS", 4) != 0)
        return false;
    const size_t packet = 27 + start[26];
    return got >= packet + 7 && std::memcmp(start + packet, "\x01vorbis", 7) == 0;
}

int OggDecoder::Decode(int16_t* out, int maxFrames)
{
    if (m_over || !m_file)
        return -1;
    int produced = 0;
    while (produced < maxFrames && InputAtHand()) {
        vorbis_info* current = ov_info(m_file.get(), -1);
        const int channels = current ? std::max(1, current->channels) : 1;
        const int frames = std::min(kReadFrames, maxFrames - produced);
        m_decoded.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
        int link = 0;
        long bytes = ov_read(m_file.get(), reinterpret_cast<char*>(m_decoded.data()),
                             static_cast<int>(m_decoded.size() * sizeof(int16_t)), kHostBigEndian, 2, 1, &link);
        if (bytes == OV_HOLE && ++m_holes <= kMaxHoles)
            continue;
        if (bytes <= 0) {
            m_over = true;
            break;
        }
        m_holes = 0;
        // The samples read belong to one link of the stream, whose channel
        // count may differ from the one the buffer was sized for.
        vorbis_info* info = ov_info(m_file.get(), link);
        const int linkChannels = info ? std::max(1, info->channels) : channels;
        const int got = static_cast<int>(bytes / (2 * linkChannels));
        const int right = RightChannel(linkChannels);
        for (int i = 0; i < got; ++i) {
            const int16_t* frame = m_decoded.data() + static_cast<size_t>(i) * linkChannels;
            out[2 * (produced + i)] = frame[0];
            out[2 * (produced + i) + 1] = frame[right];
        }
        produced += got;
    }
    return produced == 0 && m_over ? -1 : produced;
}
