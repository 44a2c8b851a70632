// The MP3 and Ogg Vorbis layers: what their decoders make of real files, in
// the unsigned 16-bit stereo form that Allegro's audio streams play, and the
// chunk protocol of the streams. Files are encoded at test time.
#include "platform/audiostream/chunkinput.h"
#include "platform/audiostream/decodedblocks.h"
#include "platform/mp3stream/mp3decoder.h"
#include "platform/mp3stream/mp3stream.h"
#include "platform/oggstream/oggdecoder.h"
#include "platform/oggstream/oggheaderskim.h"
#include "platform/oggstream/oggstream.h"
#include "tests/sound/testaudio.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testaudio::ChannelStats;

namespace {

constexpr int kRate = 44100;
// Peak of the test tones on the signed 16-bit scale, well below the limit of 32767. The expected
// RMS is 12000 / sqrt(2), about 8485.
constexpr int kAmplitude = 12000;

// What the tests need to know of a file format, so that one test body runs for both. The decoder
// member makes a new decoder on each call, since a decoder carries state from one file to the
// next.
struct Format {
    const char* name;
    std::function<std::string(const std::vector<int16_t>&, int rate, int channels)> encode;
    std::function<std::unique_ptr<StreamDecoder>()> decoder;
    // The same with that many bytes of cover art in the file's headers.
    std::function<std::string(const std::vector<int16_t>&, int rate, int channels, size_t picture)> encodeWithArt;
};

// Made on first use and then shared by all encoding in the process. A function instead of a global
// avoids depending on the order in which globals are initialised.
const std::string& WorkDir()
{
    static TempDir work;
    return work.Path();
}

// Adds the working directory that the MP3 encoder needs, which gives it the same signature as the
// Ogg encoder.
std::string EncodeMp3(const std::vector<int16_t>& pcm, int rate, int channels)
{
    return testaudio::Mp3Bytes(pcm, rate, channels, WorkDir());
}

Format Mp3()
{
    return {"mp3", EncodeMp3, [] { return std::unique_ptr<StreamDecoder>(new Mp3Decoder); },
            [](const std::vector<int16_t>& pcm, int rate, int channels, size_t picture) {
                testaudio::Mp3Options options;
                options.pictureBytes = picture;
                return testaudio::Mp3Bytes(pcm, rate, channels, WorkDir(), options);
            }};
}

Format Ogg()
{
    return {"ogg", testaudio::OggBytes, [] { return std::unique_ptr<StreamDecoder>(new OggDecoder); },
            [](const std::vector<int16_t>& pcm, int rate, int channels, size_t picture) {
                // The picture is put into a finished Ogg file, while for MP3 it is an option of
                // the encoding itself.
                return testaudio::OggWithPicture(testaudio::OggBytes(pcm, rate, channels), picture, WorkDir());
            }};
}

struct Decoded {
    bool opened = false;
    int rate = 0;
    std::vector<uint16_t> frames;  // stereo, unsigned
    // Two values make a frame, so this is a length in time: at 44100 Hz, 88200 values are one
    // second.
    size_t Count() const { return frames.size() / 2; }
};

// Feeds the file a chunk at a time as the stream layer does: until the
// decoder has its headers, and then keeping at least a chunk (or the
// decoder's read-ahead) at hand; and collects every block of sound.
Decoded DecodeAll(StreamDecoder* decoder, const std::string& file, size_t chunk, size_t first)
{
    Decoded result;
    ChunkInput input;
    size_t fed = 0;
    auto feed = [&] {
        // The first piece may have its own size, as the first chunk of a stream has. The minimum
        // shortens the last one: 2500 bytes fed by 1000 go in as 1000, 1000 and 500.
        size_t piece = std::min(fed == 0 ? first : chunk, file.size() - fed);
        input.Append(reinterpret_cast<const unsigned char*>(file.data()) + fed, piece);
        fed += piece;
        // Finish comes together with the last bytes, not with a later empty piece. An empty file
        // is therefore finished by the very first call.
        if (fed == file.size())
            input.Finish();
    };
    // Keep stays on for as long as Open may be tried again and goes off before decoding starts.
    input.Keep(true);
    feed();
    result.opened = decoder->Open(&input);
    // Ends when the headers are in, when the decoder says more bytes would not help, or when the
    // file is used up. The last two leave opened false.
    while (!result.opened && decoder->WantsMore() && !input.Complete()) {
        feed();
        result.opened = decoder->Open(&input);
    }
    input.Keep(false);
    if (!result.opened)
        return result;
    result.rate = decoder->Rate();
    DecodedBlocks blocks(decoder, 4096);
    // Sized by what the blocks report, not by the 4096 asked for, because Take fills a whole
    // block.
    std::vector<uint16_t> block(static_cast<size_t>(blocks.BlockFrames()) * 2);
    // The step limit turns a decoder that never ends into a failed check below instead of a test
    // that hangs.
    for (int step = 0; step < 100000 && !blocks.Over(); ++step) {
        // With chunks of 1000 bytes and a longer read-ahead, several chunks go in per step. Once
        // the input is complete, the decoder has to manage with what is left.
        while (!input.Complete() && input.Available() < std::max(chunk, decoder->ReadAhead()))
            feed();
        if (blocks.Ready()) {
            // Take returns the frames of real sound, which in the last block can be fewer than it
            // wrote. Only those are kept, so the filling silence does not count towards the
            // length.
            int frames = blocks.Take(block.data());
            result.frames.insert(result.frames.end(), block.begin(), block.begin() + frames * 2);
        }
    }
    EXPECT_TRUE(blocks.Over()) << "the decoder never came to the end";
    return result;
}

Decoded DecodeAll(const Format& format, const std::string& file, size_t chunk = 262144, size_t first = 262144)
{
    std::unique_ptr<StreamDecoder> decoder = format.decoder();
    return DecodeAll(decoder.get(), file, chunk, first);
}

ChannelStats Middle(const Decoded& decoded, int channel)
{
    // The edges carry the encoders' fade-in and padding.
    size_t count = decoded.Count();
    // Leaves out a tenth at either end: of 44100 frames, 4410 to 39690 are measured.
    return testaudio::Measure(decoded.frames, channel, decoded.rate, count / 10, count - count / 10);
}

// Allows for lossy encoding. For 440 Hz at 12000 the bounds are a mean within 300 of 32768, an RMS
// within 1200 of 8485 and a pitch within 8.8 Hz. Signed samples taken for unsigned ones would fail
// the mean.
void ExpectTone(const ChannelStats& stats, double hz, int amplitude, const std::string& what)
{
    EXPECT_NEAR(stats.mean, 32768, 300) << what << ": not centred on silence (0x8000)";
    EXPECT_NEAR(stats.rms, amplitude / std::sqrt(2.0), amplitude * 0.1) << what;
    EXPECT_NEAR(stats.hz, hz, hz * 0.02) << what;
}

// One second at kRate of 440 Hz on the left and 1000 Hz on the right.
void ExpectOneSecondOfTheStereoTone(const Decoded& decoded)
{
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(decoded.opened);
    EXPECT_EQ(decoded.rate, kRate);
    // The length may be off by 1152 frames, about 26 ms, for what the encoders add or drop.
    EXPECT_NEAR(static_cast<double>(decoded.Count()), kRate, 1152);
    ExpectTone(Middle(decoded, 0), 440, kAmplitude, "left");
    ExpectTone(Middle(decoded, 1), 1000, kAmplitude, "right");
}

class StreamDecoding : public ::testing::TestWithParam<Format> {
protected:
    std::string Encode(const std::vector<int16_t>& pcm, int rate, int channels)
    {
        // A missing encoder shows as an empty file. The check is an EXPECT because gtest's ASSERT
        // cannot be used in a function that returns a value.
        std::string file = GetParam().encode(pcm, rate, channels);
        EXPECT_FALSE(file.empty()) << "no " << GetParam().name
                                   << " encoder (MP3 files are made by lame, Debian package \"lame\")";
        return file;
    }
};

TEST_P(StreamDecoding, StereoToneComesOutUnsignedWithBothSidesInPlace)
{
    // A different pitch on each side, so that swapped or mixed channels are noticed.
    std::string file = Encode(testaudio::Tone(kRate, kRate, {440, 1000}, kAmplitude), kRate, 2);
    ExpectOneSecondOfTheStereoTone(DecodeAll(GetParam(), file));
}

TEST_P(StreamDecoding, MonoSoundsOnBothSidesAtItsOwnRate)
{
    // One second at half the usual rate. The pitch is measured with the rate the decoder reports,
    // so a wrong rate would also show as a wrong pitch.
    std::string file = Encode(testaudio::Tone(22050, 22050, {500}, kAmplitude), 22050, 1);
    Decoded decoded = DecodeAll(GetParam(), file);
    ASSERT_TRUE(decoded.opened);
    EXPECT_EQ(decoded.rate, 22050);
    ExpectTone(Middle(decoded, 0), 500, kAmplitude, "left");
    ExpectTone(Middle(decoded, 1), 500, kAmplitude, "right");
}

TEST_P(StreamDecoding, SmallChunksGiveTheSameSoundAsOneWholeFile)
{
    std::string file = Encode(testaudio::Tone(kRate, kRate, {440, 1000}, kAmplitude), kRate, 2);
    Decoded whole = DecodeAll(GetParam(), file, file.size(), file.size());
    // Chunks of 1000 bytes end at arbitrary places in the file's frames and pages. The result must
    // match to the last sample, since where the bytes are divided may not influence the sound.
    Decoded chunked = DecodeAll(GetParam(), file, 1000, 16384);
    ASSERT_TRUE(chunked.opened);
    EXPECT_EQ(chunked.frames, whole.frames);
}

TEST_P(StreamDecoding, DamagedFilesGiveWhatTheyHoldOrNothing)
{
    std::string file = Encode(testaudio::Tone(4 * kRate, kRate, {440, 1000}, kAmplitude), kRate, 2);
    ASSERT_GT(file.size(), 20000u);

    Decoded half = DecodeAll(GetParam(), file.substr(0, file.size() / 2));
    ASSERT_TRUE(half.opened) << "the first half of a file still holds its headers";
    // Headers take a part of the bytes, so the first half of the file holds
    // somewhat less than half of the sound.
    EXPECT_GT(half.Count(), static_cast<size_t>(kRate / 2));
    // The whole file has 176400 frames. The half must give more than 22050 and fewer than 110250,
    // around the 88200 of an exact half.
    EXPECT_LT(half.Count(), static_cast<size_t>(2.5 * kRate));
    ExpectTone(Middle(half, 0), 440, kAmplitude, "left of the first half");

    std::string scrambled = file;
    // Each of the 500 bytes really changes: x * 31 + 7 equals x only if 30 * x + 7 is a multiple
    // of 256, and that sum is odd.
    for (size_t i = file.size() / 3; i < file.size() / 3 + 500; ++i)
        scrambled[i] = static_cast<char>(scrambled[i] * 31 + 7);
    Decoded damaged = DecodeAll(GetParam(), scrambled);
    ASSERT_TRUE(damaged.opened);
    // The damage starts a third of the way in, near frame 58800 of 176400. A decoder that gave up
    // there would stay far below the 110250 asked for.
    EXPECT_GT(damaged.Count(), static_cast<size_t>(2.5 * kRate)) << "decoding stopped at the damage";

    for (size_t cut : {size_t{0}, size_t{10}, size_t{100}}) {
        Decoded stub = DecodeAll(GetParam(), file.substr(0, cut));
        // A stub may open if its few bytes pass for headers, but it must not give sound.
        EXPECT_TRUE(!stub.opened || stub.Count() == 0) << cut << " bytes";
    }
    Decoded noise = DecodeAll(GetParam(), std::string(50000, '\x5a'));
    EXPECT_TRUE(!noise.opened || noise.Count() == 0);
}

TEST_P(StreamDecoding, CoverArtLongerThanAChunkIsReadPastToTheSound)
{
    // 300 KB of picture: the headers run on past the first 262,144 bytes.
    std::string file = GetParam().encodeWithArt(testaudio::Tone(kRate, kRate, {440, 1000}, kAmplitude), kRate, 2,
                                                300 * 1024);
    // Checks that the picture really went in; one second of sound alone would be much smaller than
    // 307200 bytes.
    ASSERT_GT(file.size(), 300u * 1024) << "no " << GetParam().name << " file with cover art";
    ExpectOneSecondOfTheStereoTone(DecodeAll(GetParam(), file));

    // Cut inside the picture, the file never gets to its sound.
    Decoded cut = DecodeAll(GetParam(), file.substr(0, 280 * 1024));
    // The cut at 286720 bytes lies past the first chunk of 262144 but before the end of the 307200
    // bytes of picture, so the decoder asks for more and then meets the end of the file.
    EXPECT_TRUE(!cut.opened || cut.Count() == 0);
}

// The format name becomes the end of each test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, StreamDecoding, ::testing::Values(Mp3(), Ogg()),
                         [](const ::testing::TestParamInfo<Format>& info) { return info.param.name; });

TEST(OggDecoding, ThreeChannelsKeepFrontLeftAndFrontRight)
{
    // Vorbis orders three channels left, centre, right.
    std::string file = testaudio::OggBytes(testaudio::Tone(kRate, kRate, {440, 0, 1000}, kAmplitude), kRate, 3);
    OggDecoder decoder;
    Decoded decoded = DecodeAll(&decoder, file, 262144, 262144);
    ASSERT_TRUE(decoded.opened);
    ExpectTone(Middle(decoded, 0), 440, kAmplitude, "left");
    ExpectTone(Middle(decoded, 1), 1000, kAmplitude, "right");
}

// The bytes of an Ogg file as its headers' reader gets them: how many it
// read, how many it stepped over.
std::vector<int16_t> StereoTone()
{
    return testaudio::Tone(kRate, kRate, {440, 1000}, kAmplitude);
}

// Counts bytes copied apart from bytes skipped: at moves on for both, read only for copies. If the
// two are equal, nothing was stepped over. It refers to the file without copying it, so the string
// has to outlive it.
struct CountedSource {
    const std::string& file;
    size_t at = 0;
    size_t read = 0;
    OggPageSource Source()
    {
        // Both functions hold a pointer to this object, so it must stay where it is for as long as
        // the page source is in use.
        return {[this](unsigned char* dst, size_t count) {
                    // The inner minimum keeps the unsigned subtraction from wrapping after a skip
                    // past the end: with 100 bytes and at = 120, it gives 100 - 100 = 0 bytes
                    // left.
                    const size_t now = std::min(count, file.size() - std::min(at, file.size()));
                    std::copy_n(file.data() + at, now, dst);
                    at += now;
                    read += now;
                    return now;
                },
                [this](size_t count) {
                    at += count;
                    // Stepping exactly to the end still succeeds; one byte further is a failure.
                    return at <= file.size();
                }};
    }
};

TEST(OggHeaders, CoverArtIsSteppedOverUnreadAndTheSoundStaysTheSame)
{
    const std::string plain = testaudio::OggBytes(StereoTone(), kRate, 2);
    const std::string art = testaudio::OggWithPicture(plain, 3 << 20, WorkDir());
    ASSERT_GT(art.size(), size_t{3} << 20) << "vorbiscomment made no Ogg file with cover art";

    CountedSource source{art};
    const std::vector<unsigned char> headers = ReadOggHeaders(source.Source(), 64 << 20);
    // At most 100 KB may be read of a file that holds over 3 MB of picture, which leaves no room
    // for reading it and throwing it away.
    EXPECT_LT(source.read, size_t{100} << 10) << "the picture was read";
    EXPECT_LT(headers.size(), size_t{100} << 10);
    // The shortened headers joined to the untouched rest must form a playable file. This works
    // only if the source stands exactly at the first byte after the headers when the reader
    // returns.
    const std::string skimmed = std::string(headers.begin(), headers.end()) + art.substr(source.at);
    const Decoded whole = DecodeAll(Ogg(), art);
    const Decoded fromSkimmed = DecodeAll(Ogg(), skimmed);
    ExpectOneSecondOfTheStereoTone(fromSkimmed);
    // Equal sample for sample, so dropping the picture has not cost or added any sound.
    EXPECT_EQ(fromSkimmed.frames, whole.frames);
}

TEST(OggHeaders, HeadersThatFitTheirPagesAndOtherBytesPassAsTheyCame)
{
    const std::string plain = testaudio::OggBytes(StereoTone(), kRate, 2);
    const std::string wav = testaudio::WavBytes(StereoTone(), kRate, 2);
    for (const std::string* file : {&plain, &wav}) {
        CountedSource source{*file};
        // For the plain Ogg file and for bytes that are no Ogg at all, the result must be the
        // start of the file unchanged, with nothing skipped.
        const std::vector<unsigned char> headers = ReadOggHeaders(source.Source(), 64 << 20);
        EXPECT_EQ(std::string(headers.begin(), headers.end()), file->substr(0, source.at));
        EXPECT_EQ(source.read, source.at);
        // Without this, a reader that took nothing and returned nothing would pass both checks
        // above.
        EXPECT_GT(source.at, size_t{0});
    }
    // No further than the limit.
    CountedSource limited{plain};
    EXPECT_LE(ReadOggHeaders(limited.Source(), 100).size(), size_t{100});
}

TEST(DecodedBlocks, LastBlockIsFilledUpWithSilence)
{
    // A decoder of five frames of full-scale positive and negative samples.
    class Five : public StreamDecoder {
    public:
        bool Open(ChunkInput*) override { return true; }
        int Rate() const override { return kRate; }
        size_t ReadAhead() const override { return 0; }
        int Decode(int16_t* out, int maxFrames) override
        {
            // The second call reports the end with -1, so the sound stops in the middle of a
            // block.
            if (m_done)
                return -1;
            m_done = true;
            int frames = std::min(5, maxFrames);
            for (int i = 0; i < frames * 2; ++i)
                out[i] = i % 2 ? -32768 : 32767;
            return frames;
        }

    private:
        bool m_done = false;
    } decoder;
    DecodedBlocks blocks(&decoder, 8);
    ASSERT_TRUE(blocks.Ready());
    // Filled with 1, a value that neither the samples nor silence can give, so that places left
    // unwritten show up.
    std::vector<uint16_t> block(16, 1);
    EXPECT_EQ(blocks.Take(block.data()), 5);
    // Going to unsigned adds 32768: 32767 becomes 65535 and -32768 becomes 0.
    EXPECT_EQ(block[0], 0xffff);
    EXPECT_EQ(block[1], 0x0000);
    // Five frames take values 0 to 9, and the other three of the block's eight frames are values
    // 10 to 15. Silence in unsigned form is 0x8000, not 0.
    for (size_t i = 10; i < 16; ++i)
        EXPECT_EQ(block[i], 0x8000) << i;
    EXPECT_TRUE(blocks.Over());
}

// The stream calls of both formats, for the protocol tests.
struct StreamCalls {
    const char* name;
    Format format;
    std::function<void*(void*, int, int)> create;
    std::function<void*(void*)> getBuffer;
    std::function<void(void*, int)> freeBuffer;
    std::function<int(void*)> poll;
    std::function<void(void*)> destroy;
    std::function<int(void*)> wantsHeaders;
};

constexpr int kChunk = 262144;

// Each lambda only casts the pointer back to the real stream type. They are matched to the members
// by position, so their order must follow the struct.
StreamCalls Mp3Calls()
{
    return {"mp3",
            Mp3(),
            [](void* data, int length, int last) { return static_cast<void*>(almp3_create_mp3stream(data, length, last)); },
            [](void* s) { return almp3_get_mp3stream_buffer(static_cast<Mp3Stream*>(s)); },
            [](void* s, int bytes) { almp3_free_mp3stream_buffer(static_cast<Mp3Stream*>(s), bytes); },
            [](void* s) { return almp3_poll_mp3stream(static_cast<Mp3Stream*>(s)); },
            [](void* s) { almp3_destroy_mp3stream(static_cast<Mp3Stream*>(s)); },
            [](void* s) { return almp3_mp3stream_wants_headers(static_cast<Mp3Stream*>(s)); }};
}

StreamCalls OggCalls()
{
    return {"ogg",
            Ogg(),
            [](void* data, int length, int last) { return static_cast<void*>(alogg_create_oggstream(data, length, last)); },
            [](void* s) { return alogg_get_oggstream_buffer(static_cast<OggStream*>(s)); },
            [](void* s, int bytes) { alogg_free_oggstream_buffer(static_cast<OggStream*>(s), bytes); },
            [](void* s) { return alogg_poll_oggstream(static_cast<OggStream*>(s)); },
            [](void* s) { alogg_destroy_oggstream(static_cast<OggStream*>(s)); },
            [](void* s) { return alogg_oggstream_wants_headers(static_cast<OggStream*>(s)); }};
}

class StreamProtocol : public ::testing::TestWithParam<StreamCalls> {
protected:
    // Two seconds of sound, enough for the file to run on past the small 8192-byte chunks the
    // tests hand over.
    std::string Song()
    {
        const StreamCalls& calls = GetParam();
        std::string file = calls.format.encode(testaudio::Tone(2 * kRate, kRate, {440, 1000}, kAmplitude), kRate, 2);
        EXPECT_FALSE(file.empty()) << "no " << calls.name << " encoder";
        return file;
    }
};

TEST_P(StreamProtocol, NoStreamFromNothingOrNoise)
{
    const StreamCalls& calls = GetParam();
    std::string noise(30000, '\x33');
    char byte = 0;
    // Three refusals: no bytes, no data pointer, and bytes without any stream in them. Each must
    // give a null pointer instead of a stream that fails later.
    EXPECT_EQ(calls.create(&byte, 0, -1), nullptr);
    EXPECT_EQ(calls.create(nullptr, 100, -1), nullptr);
    EXPECT_EQ(calls.create(noise.data(), static_cast<int>(noise.size()), -1), nullptr);
    // Every call takes a missing stream.
    EXPECT_EQ(calls.getBuffer(nullptr), nullptr);
    calls.freeBuffer(nullptr, -1);
    // A missing stream counts as ended, so a loop that polls until the end does not go on for
    // ever.
    EXPECT_NE(calls.poll(nullptr), 0);
    calls.destroy(nullptr);
}

TEST_P(StreamProtocol, WholeFileInTheFirstChunkAsksForNothingMore)
{
    const StreamCalls& calls = GetParam();
    std::string file = Song();
    // The -1 says that this chunk is the last; the tests with more to come pass 0.
    void* stream = calls.create(file.data(), static_cast<int>(file.size()), -1);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(calls.getBuffer(stream), nullptr);
    EXPECT_EQ(calls.poll(stream), 0) << "a stream that was never started has not ended";
    calls.destroy(stream);
}

TEST_P(StreamProtocol, ChunksAreAskedForUntilEnoughIsAtHand)
{
    // Nothing is decoded before the stream plays, so what follows the
    // first chunk is never looked at here.
    const StreamCalls& calls = GetParam();
    std::string file = Song();
    const int chunk = 8192;
    void* stream = calls.create(file.data(), chunk, 0);
    ASSERT_NE(stream, nullptr);

    void* buffer = calls.getBuffer(stream);
    ASSERT_NE(buffer, nullptr) << "reading the headers left less than a chunk at hand";
    // Asking twice without giving back must not lend a second buffer or lose the first.
    EXPECT_EQ(calls.getBuffer(stream), buffer) << "the buffer lent out is the one asked for again";
    size_t fed = chunk;
    // The limit of 10 MB is there only to end the loop if the stream never stops asking.
    for (; buffer && fed < 10u * 1024 * 1024; buffer = calls.getBuffer(stream)) {
        std::fill_n(static_cast<char*>(buffer), chunk, '\0');
        // Here -1 means a full chunk, in contrast to a byte count, which can end the file.
        calls.freeBuffer(stream, -1);
        fed += chunk;
    }
    EXPECT_EQ(buffer, nullptr) << "never had enough";
    // A chunk at least, and for Ogg Vorbis the decoder's read-ahead.
    const size_t wanted = std::max<size_t>(chunk, calls.format.decoder()->ReadAhead());
    EXPECT_GE(fed, wanted);
    // The upper bound of 49152 bytes over the need allows for what the headers used up, yet
    // catches a stream that goes on collecting without measure.
    EXPECT_LT(fed, wanted + 3 * 16384);
    calls.destroy(stream);
}

TEST_P(StreamProtocol, ShorterChunkIsTheLastOne)
{
    const StreamCalls& calls = GetParam();
    std::string file = Song();
    const int chunk = 8192;
    void* stream = calls.create(file.data(), chunk, 0);
    ASSERT_NE(stream, nullptr);
    void* buffer = calls.getBuffer(stream);
    ASSERT_NE(buffer, nullptr);
    std::copy_n(file.data() + chunk, 100, static_cast<char*>(buffer));
    // 100 bytes are fewer than the chunk of 8192, and that alone marks the end of the file. No
    // buffer is offered afterwards, however little is at hand.
    calls.freeBuffer(stream, 100);
    EXPECT_EQ(calls.getBuffer(stream), nullptr);
    calls.freeBuffer(stream, -1);  // nothing lent out: ignored
    EXPECT_EQ(calls.getBuffer(stream), nullptr);
    calls.destroy(stream);
}

TEST_P(StreamProtocol, HeadersPastTheFirstChunkAreWaitedFor)
{
    const StreamCalls& calls = GetParam();
    std::string file = calls.format.encodeWithArt(testaudio::Tone(kRate, kRate, {440, 1000}, kAmplitude), kRate, 2,
                                                  300 * 1024);
    // Only if the file is longer than one chunk is there anything to wait for.
    ASSERT_GT(file.size(), static_cast<size_t>(kChunk));
    struct Case {
        const char* what;
        size_t size;     // of the file handed over
        bool playable;   // once every chunk the headers wanted is in
    } cases[] = {
        {"the whole file", file.size(), true},
        {"cut inside the picture", 280 * 1024, false},
    };
    for (const Case& c : cases) {
        std::string data = file.substr(0, c.size);
        void* stream = calls.create(data.data(), kChunk, 0);
        ASSERT_NE(stream, nullptr) << c.what << ": the first chunk is the start of a stream";
        EXPECT_NE(calls.wantsHeaders(stream), 0) << c.what;
        // Waiting for headers must not look like the end of the stream, or a player would drop it
        // before its sound arrives.
        EXPECT_EQ(calls.poll(stream), 0) << c.what;
        size_t fed = kChunk;
        // Ten rounds are far more than the file needs; the limit ends the loop if the wait never
        // does.
        for (int i = 0; i < 10 && calls.wantsHeaders(stream); ++i) {
            void* buffer = calls.getBuffer(stream);
            ASSERT_NE(buffer, nullptr) << c.what << ": no buffer for the rest of the headers";
            const size_t piece = std::min<size_t>(kChunk, data.size() - fed);
            std::copy_n(data.data() + fed, piece, static_cast<char*>(buffer));
            fed += piece;
            // The cut file has 286720 - 262144 = 24576 bytes for its second chunk, so it is given
            // back as a short one and the stream learns that no more will come.
            calls.freeBuffer(stream, piece == kChunk ? -1 : static_cast<int>(piece));
        }
        EXPECT_EQ(calls.wantsHeaders(stream), 0) << c.what;
        // Once the waiting is over, poll separates the two cases: 0 for the stream that found its
        // sound, nonzero for the one whose file ended inside the picture.
        EXPECT_EQ(calls.poll(stream) == 0, c.playable) << c.what;
        calls.destroy(stream);
    }
    // Noise never waits for headers it will not have.
    std::string noise(kChunk, '\x33');
    void* stream = calls.create(noise.data(), kChunk, 0);
    // Either answer will do, refusing the stream or making one that does not wait. The destroy
    // after it takes the null pointer of the first case.
    EXPECT_TRUE(!stream || !calls.wantsHeaders(stream));
    calls.destroy(stream);
}

TEST(Mp3Stream, TagClaimingMoreThanAnyCoverArtIsNotWaitedForWithoutEnd)
{
    // An ID3v2 tag whose size says 200 MB, then nothing but zeros: the
    // stream holds what it waits for, so it gives up at a bound.
    std::string chunk(kChunk, '\0');
    // The length 10 is given because the text holds zero bytes that would end it early. The size
    // in an ID3v2 tag uses seven bits of each byte: 95 * 2097152 + 2097151 = 201326591 bytes.
    chunk.replace(0, 10, std::string("ID3\x04\0\0\x5f\x7f\x7f\x7f", 10));
    Mp3Stream* stream = almp3_create_mp3stream(chunk.data(), kChunk, 0);
    ASSERT_NE(stream, nullptr);
    // The tag stands in the first chunk only; what follows is zeros, so no sound ever turns up to
    // end the wait.
    chunk.assign(kChunk, '\0');
    int chunks = 1;
    // The count starts at 1 for the chunk given to create. A stream that believed the tag would
    // want about 768 chunks, which the limit of 1000 leaves room to see.
    for (; chunks < 1000 && almp3_mp3stream_wants_headers(stream); ++chunks) {
        void* buffer = almp3_get_mp3stream_buffer(stream);
        ASSERT_NE(buffer, nullptr);
        std::copy(chunk.begin(), chunk.end(), static_cast<char*>(buffer));
        almp3_free_mp3stream_buffer(stream, -1);
    }
    EXPECT_EQ(almp3_mp3stream_wants_headers(stream), 0) << "still waiting after " << chunks << " chunks";
    // 64 MB are 256 chunks of 256 KB, so 300 leaves some slack and is still far from the 768 the
    // tag claims.
    EXPECT_LE(chunks, 300) << "64 MB of headers at the most";
    EXPECT_NE(almp3_poll_mp3stream(stream), 0) << "a stream whose headers never came cannot play";
    almp3_destroy_mp3stream(stream);
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamProtocol, ::testing::Values(Mp3Calls(), OggCalls()),
                         [](const ::testing::TestParamInfo<StreamCalls>& info) { return info.param.name; });

}  // namespace
