/*
 * Builds audio files as byte strings for the tests and measures the sound that decoders make of
 * them. Tone produces interleaved 16-bit samples, which the WAV, Ogg and MP3 writers turn into
 * whole files; Measure takes unsigned stereo output and gives back level and frequency to compare
 * with what went in. WAV, MOD and plain Ogg data are made in memory, while MP3 encoding and Ogg
 * cover art run command-line tools on files in a work directory. The names of those files are
 * fixed, so calls sharing a directory must not overlap. An encoder that fails returns an empty
 * string, which callers have to check.
 */
#include "tests/sound/testaudio.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testaudio {

namespace {

// Writes the low byte first, as WAV requires: 0x1234 becomes 34 12. Bits above the lowest sixteen
// are dropped.
void Put16(std::string* out, unsigned value)
{
    out->push_back(static_cast<char>(value & 0xff));
    out->push_back(static_cast<char>((value >> 8) & 0xff));
}

void Put32(std::string* out, unsigned value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// Packs three bytes into 24 bits and writes them as four digits of six bits, with '=' for places
// that have no input byte. The single byte 0x4d gives the digits 19 and 16, so "TQ==".
std::string Base64(const std::string& bytes)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to unsigned char matters: a negative char would be sign-extended and overwrite
        // the bits of its neighbours.
        uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(kDigits[(group >> 18) & 63]);
        out.push_back(kDigits[(group >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kDigits[group & 63] : '=');
    }
    return out;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AppendPages(ogg_stream_state* stream, std::string* out, bool flush)
{
    ogg_page page;
    // Pageout yields a page only once enough packets have gathered, while flush forces out
    // whatever is pending. The page points into the stream's own memory, so it is copied before
    // the next call.
    while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
        out->append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out->append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
}

// Runs whatever the encoder can produce from the samples so far. Packets are fetched from the
// bitrate manager, which is why vorbis_analysis gets no packet to fill. It has to be called after
// every vorbis_analysis_wrote, including the final one.
void DrainBlocks(vorbis_dsp_state* dsp, vorbis_block* block, ogg_stream_state* stream, std::string* out)
{
    while (vorbis_analysis_blockout(dsp, block) == 1) {
        vorbis_analysis(block, nullptr);
        vorbis_bitrate_addblock(block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(dsp, &packet)) {
            ogg_stream_packetin(stream, &packet);
            AppendPages(stream, out, false);
        }
    }
}

}  // namespace

// Makes one channel per entry of hz, and an entry of 0 gives a silent one. The amplitude has to
// stay within 32,767, as the values are cast to 16 bits without clamping.
std::vector<int16_t> Tone(int frames, int rate, const std::vector<double>& hz, int amplitude)
{
    const size_t channels = hz.size();
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        for (size_t c = 0; c < channels; ++c) {
            double value = hz[c] > 0 ? amplitude * std::sin(2 * M_PI * hz[c] * i / rate) : 0;
            pcm[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(std::lround(value));
        }
    }
    return pcm;
}

std::string WavBytes(const std::vector<int16_t>& pcm, int rate, int channels)
{
    const unsigned dataBytes = static_cast<unsigned>(pcm.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own field and the four letters before it: 36 further header
    // bytes plus the data. One second of stereo at 44,100 Hz has 176,400 data bytes, so 176,436 is
    // written.
    Put32(&out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(&out, 16);
    Put16(&out, 1);
    Put16(&out, static_cast<unsigned>(channels));
    Put32(&out, static_cast<unsigned>(rate));
    Put32(&out, static_cast<unsigned>(rate * channels * 2));
    Put16(&out, static_cast<unsigned>(channels * 2));
    Put16(&out, 16);
    out += "data";
    Put32(&out, dataBytes);
    for (int16_t sample : pcm)
        Put16(&out, static_cast<uint16_t>(sample));
    return out;
}

std::string OggBytes(const std::vector<int16_t>& pcm, int rate, int channels)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Fails for combinations of rate and channels that the encoder has no mode for. Only info has
    // been set up by then, so only info is cleared.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) {
        vorbis_info_clear(&info);
        return "";
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // Vorbis requires these three headers first and in this order. The flush behind them makes the
    // sound start on a new page, which the Ogg mapping also demands.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    AppendPages(&stream, &out, true);

    const size_t frames = pcm.size() / static_cast<size_t>(channels);
    for (size_t done = 0; done < frames;) {
        const size_t piece = std::min<size_t>(1024, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(piece));
        // The encoder wants one float array per channel in the range -1 to 1, so interleaved
        // samples are pulled apart and divided by 32,768.
        for (size_t i = 0; i < piece; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = pcm[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
        vorbis_analysis_wrote(&dsp, static_cast<int>(piece));
        DrainBlocks(&dsp, &block, &stream, &out);
        done += piece;
    }
    // Writing zero frames declares the end of the sound. The encoder then releases the blocks it
    // was holding back and marks the last packet, so draining and flushing must follow.
    vorbis_analysis_wrote(&dsp, 0);
    DrainBlocks(&dsp, &block, &stream, &out);
    AppendPages(&stream, &out, true);

    // Taken down in reverse order of dependence: the block refers to the encoder state, and that
    // refers to info, which therefore goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool HaveLame()
{
    return std::system("lame --version > /dev/null 2>&1") == 0;
}

std::string Mp3Bytes(const std::vector<int16_t>& pcm, int rate, int channels, const std::string& workDir,
                     const Mp3Options& options)
{
    const std::string wav = workDir + "/lame-input.wav";
    const std::string mp3 = workDir + "/lame-output.mp3";
    const std::string picture = workDir + "/lame-picture.jpg";
    // The temporary stream is destroyed at the end of the statement, so the file is complete and
    // closed before lame reads it.
    std::ofstream(wav, std::ios::binary) << WavBytes(pcm, rate, channels);
    std::string command = "lame --quiet -b " + std::to_string(options.kbps) + " " + (channels == 1 ? "-m m " : "");
    if (options.pictureBytes > 0) {
        std::ofstream(picture, std::ios::binary) << PictureBytes(options.pictureBytes);
        command += "--ti '" + picture + "' ";
    }
    command += "'" + wav + "' '" + mp3 + "' > /dev/null 2>&1";
    // A missing lame ends here too, since the shell then reports a nonzero status.
    if (std::system(command.c_str()) != 0)
        return "";
    std::string bytes = ReadFile(mp3);
    std::remove(wav.c_str());
    std::remove(mp3.c_str());
    std::remove(picture.c_str());
    return bytes;
}

std::string PictureBytes(size_t size)
{
    // A JPEG's start of image and application marker, then bytes that do not
    // compress, as a photograph's do not.
    std::string bytes = "\xff\xd8\xff\xe0";
    // The fixed start value gives the same picture on every run. The multiplication wraps at 32
    // bits, and the top byte is taken because the low bits of such a generator repeat after few
    // steps.
    uint32_t state = 12345;
    while (bytes.size() < size) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    // Makes the length exact for sizes below four as well, where the marker itself is cut.
    bytes.resize(size);
    return bytes;
}

std::string OggWithPicture(const std::string& ogg, size_t pictureBytes, const std::string& workDir)
{
    // The comment field that carries cover art: a picture block as FLAC
    // defines it (type 3, the front cover), in base64.
    const std::string picture = PictureBytes(pictureBytes);
    std::string block;
    // Picture blocks store numbers with the high byte first, the opposite of Put32: 3 becomes 00
    // 00 00 03.
    auto be32 = [&block](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            block.push_back(static_cast<char>(v >> shift));
    };
    be32(3);
    // The length of the type name that follows, "image/jpeg".
    be32(10);
    block += "image/jpeg";
    for (int i = 0; i < 5; ++i)
        be32(0);  // description length, width, height, depth, colours
    be32(static_cast<uint32_t>(picture.size()));
    block += picture;
    const std::string in = workDir + "/comment-input.ogg";
    const std::string out = workDir + "/comment-output.ogg";
    const std::string comments = workDir + "/comments.txt";
    std::ofstream(in, std::ios::binary) << ogg;
    // The comment goes through a file because it is too long for one command-line argument. A
    // picture of 307,200 bytes makes a block of 307,242, which is 409,656 characters in base64.
    std::ofstream(comments, std::ios::binary) << "METADATA_BLOCK_PICTURE=" << Base64(block) << "\n";
    const std::string command =
        "vorbiscomment -w -c '" + comments + "' '" + in + "' '" + out + "' > /dev/null 2>&1";
    std::string bytes = std::system(command.c_str()) == 0 ? ReadFile(out) : "";
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(comments.c_str());
    return bytes;
}

// Lays out a module in file order: 20 bytes of title, 31 sample headers of 30 bytes, 2 bytes, 128
// positions, the 4 byte mark, one pattern of 1,024 bytes and 32 bytes of sample, 2,140 in all.
// Readers find each part by its offset, so no part may change in length.
std::string ModBytes()
{
    std::string out(20, '\0');
    out.replace(0, 4, "test");
    // Sample 1: 32 bytes of square wave, full volume, looping whole.
    std::string sample(30, '\0');
    sample.replace(0, 6, "square");
    sample[22] = 0;
    // Lengths are two bytes, high byte first, counted in words of two bytes: 16 words are the 32
    // bytes appended at the end.
    sample[23] = 16;  // length in words
    sample[25] = 64;  // volume
    sample[29] = 16;  // loop length in words
    out += sample;
    out += std::string(30 * 30, '\0');  // samples 2 to 31 unused
    out.push_back(1);                   // song length: one position
    out.push_back(127);
    out += std::string(128, '\0');  // every position plays pattern 0
    out += "M.K.";
    // Pattern 0: row 0, channel 0 plays sample 1 at period 428; the rest empty.
    std::string pattern(1024, '\0');
    // The period 428 is 0x1ac and is split into 01 and ac. The sample number is split as well: its
    // high digit shares the first byte and is 0 here, and its low digit is the 1 in 0x10.
    pattern[0] = static_cast<char>(428 >> 8);
    pattern[1] = static_cast<char>(428 & 0xff);
    pattern[2] = 0x10;
    out += pattern;
    for (int i = 0; i < 32; ++i)
        out.push_back(static_cast<char>(i < 16 ? 100 : -100));
    return out;
}

// Measures frames from up to but not including to, which is clamped to the sound there is. An
// empty range returns the stats as constructed.
ChannelStats Measure(const std::vector<uint16_t>& stereo, int channel, int rate, size_t from, size_t to)
{
    ChannelStats stats;
    to = std::min(to, stereo.size() / 2);
    if (from >= to)
        return stats;
    double sum = 0;
    double squares = 0;
    for (size_t i = from; i < to; ++i) {
        double value = stereo[2 * i + static_cast<size_t>(channel)];
        sum += value;
        // Deviation is taken from the silent level 0x8000 and not from the mean, so a constant
        // offset raises the RMS as well.
        squares += (value - 32768) * (value - 32768);
        stats.peak = std::max(stats.peak, std::fabs(value - 32768));
    }
    const double count = static_cast<double>(to - from);
    stats.mean = sum / count;
    stats.rms = std::sqrt(squares / count);
    // Rising crossings with a margin, so that coding noise around silence
    // does not count.
    const double margin = stats.peak / 4;
    int crossings = 0;
    bool low = false;
    for (size_t i = from; i < to; ++i) {
        double value = stereo[2 * i + static_cast<size_t>(channel)] - 32768.0;
        // A crossing counts only when the sound has been below -margin and then rises above
        // +margin. With a peak of 12,000 the margin is 3,000, so a wobble of 1,000 around silence
        // changes nothing.
        if (value < -margin)
            low = true;
        else if (value > margin && low) {
            ++crossings;
            low = false;
        }
    }
    // Crossings per frame times frames per second: 352 crossings in 35,280 frames at 44,100 Hz
    // give 440 Hz.
    stats.hz = crossings * rate / count;
    return stats;
}

}  // namespace testaudio
