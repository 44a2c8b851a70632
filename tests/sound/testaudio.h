#pragma once

// Sound files made at test time, and measurements of decoded sound.
//
// Tones are written as WAV files directly, as Ogg Vorbis through libvorbisenc
// and as MP3 through the lame encoder (Debian package "lame"), and a tiny
// tracker module (MOD) is put together byte by byte.

#include <cstdint>
#include <string>
#include <vector>

namespace testaudio {

// Interleaved signed 16-bit frames: channel c is a sine of hz[c] (0 for
// silence) at the given amplitude.
std::vector<int16_t> Tone(int frames, int rate, const std::vector<double>& hz, int amplitude);

// A 16-bit PCM WAV file.
std::string WavBytes(const std::vector<int16_t>& pcm, int rate, int channels);
// An Ogg Vorbis file; "" when the encoder refused.
std::string OggBytes(const std::vector<int16_t>& pcm, int rate, int channels);
// How lame encodes: the bit rate, and the size of a cover picture put in
// the file's ID3v2 tag (0 for none).
struct Mp3Options {
    int kbps = 128;
    size_t pictureBytes = 0;
};
// An MP3 file encoded by lame from a WAV file written in workDir (a host
// directory); "" when lame is missing or failed.
std::string Mp3Bytes(const std::vector<int16_t>& pcm, int rate, int channels, const std::string& workDir,
                     const Mp3Options& options = Mp3Options());
// The Ogg Vorbis file with a picture comment of that many bytes of cover
// art, added by vorbiscomment (Debian package "vorbis-tools"); "" when it
// failed.
std::string OggWithPicture(const std::string& ogg, size_t pictureBytes, const std::string& workDir);
// Bytes that start as a JPEG picture and do not compress.
std::string PictureBytes(size_t size);
bool HaveLame();

// A four-channel MOD module playing one short square-wave note.
std::string ModBytes();

// What one channel of decoded unsigned 16-bit stereo frames sounds like,
// taken over the frames from `from` to `to`.
struct ChannelStats {
    double mean = 0;   // about 32768 for sound centred on silence
    double rms = 0;    // of the samples' distance from 32768
    double peak = 0;   // largest distance from 32768
    double hz = 0;     // from the sine's rising crossings of 32768
};
ChannelStats Measure(const std::vector<uint16_t>& stereo, int channel, int rate, size_t from, size_t to);

}  // namespace testaudio
