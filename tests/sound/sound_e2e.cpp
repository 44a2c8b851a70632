// The music as it sounds: plays a playlist of an MP3 and an Ogg Vorbis song
// through the sound manager, frame by frame, on a real sound driver whose
// output the script captures to a file (ALSA's file sink), and checks what
// was heard: each song whole, in playlist order, on the right sides, as
// clean tones, and the playlist moving on by itself when a song ends. Then
// each kind of music in turn: an MP3 song of four chunks heard whole, an MP3
// and an Ogg Vorbis song with cover art past the first chunk, a module and a
// WAV file.
//
// Runs in the current directory, which becomes the start directory; the
// script points ALSA at a configuration that writes "capture.raw" there.
// Prints what happened and exits 0 when everything held.
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/hostfs/hostfs.h"
#include "sound/soundmanager.h"
#include "tests/sound/testaudio.h"

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kSongSeconds = 0.8;
constexpr int kAmplitude = 12000;

struct Song {
    const char* file;  // as the playlist names it
    double left;
    double right;
};

// Played in this order: in order, the second entry comes first.
const Song kTwo = {"music\\two.ogg", 660, 990};
const Song kOne = {"music\\one.mp3", 440, 880};

// Then each kind of music on its own, played one after the other on the
// music channel: an MP3 song of four chunks (every song above fits in one),
// an MP3 and an Ogg Vorbis song whose cover art runs past the first chunk,
// a module and a WAV file.
constexpr double kLongSeconds = 20;  // at 320 kbit/s: 800,000 bytes, four chunks
const Song kLong = {"music\\long.mp3", 330, 1320};
const Song kArtMp3 = {"music\\art.mp3", 880, 440};
const Song kArtOgg = {"music\\art.ogg", 1100, 550};
const Song kTune = {"music\\tune.wav", 1500, 2000};
// The module plays one square-wave note of about 259 Hz (32 samples at the
// rate of Amiga period 428) on its first channel.
const Song kModule = {"music\\theme.mod", 259, 0};
constexpr size_t kPictureBytes = 300 * 1024;

int g_failures = 0;

void Check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    if (!ok)
        ++g_failures;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return !bytes.empty() && out.good();
}

bool MakeSongs()
{
    const int frames = static_cast<int>(kSongSeconds * kRate);
    std::system("mkdir -p music");
    bool ok = WriteFile("music/two.ogg", testaudio::OggBytes(testaudio::Tone(frames, kRate, {kTwo.left, kTwo.right},
                                                                           kAmplitude),
                                                           kRate, 2));
    ok = WriteFile("music/one.mp3", testaudio::Mp3Bytes(testaudio::Tone(frames, kRate, {kOne.left, kOne.right},
                                                                          kAmplitude),
                                                          kRate, 2, hostfs::CurrentDir())) &&
         ok;
    const std::string work = hostfs::CurrentDir();
    auto tone = [&](const Song& song, double seconds) {
        return testaudio::Tone(static_cast<int>(seconds * kRate), kRate, {song.left, song.right}, kAmplitude);
    };
    testaudio::Mp3Options longSong;
    longSong.kbps = 320;
    ok = WriteFile("music/long.mp3", testaudio::Mp3Bytes(tone(kLong, kLongSeconds), kRate, 2, work, longSong)) && ok;
    testaudio::Mp3Options art;
    art.pictureBytes = kPictureBytes;
    ok = WriteFile("music/art.mp3", testaudio::Mp3Bytes(tone(kArtMp3, kSongSeconds), kRate, 2, work, art)) && ok;
    ok = WriteFile("music/art.ogg", testaudio::OggWithPicture(testaudio::OggBytes(tone(kArtOgg, kSongSeconds), kRate, 2),
                                                              kPictureBytes, work)) &&
         ok;
    ok = WriteFile("music/theme.mod", testaudio::ModBytes()) && ok;
    ok = WriteFile("music/tune.wav", testaudio::WavBytes(tone(kTune, kSongSeconds), kRate, 2)) && ok;
    ok = WriteFile("playlist.txt", "music\\one.mp3\r\nmusic\\two.ogg\r\n") && ok;
    ok = WriteFile("soundmap.smp",
                   "<SoundMap>\r\n<PlayListFileName>playlist.txt</PlayListFileName>\r\n<PlayMp3>True</PlayMp3>\r\n"
                   "<Random>False</Random>\r\n<SoundMapEvents>\r\n<NumberEvents>0</NumberEvents>\r\n"
                   "</SoundMapEvents>\r\n</SoundMap>\r\n") &&
         ok;
    return ok;
}

// Runs frames until the third song has played for a while; the songs that
// started and ended, in order, as "start NAME" and "end NAME".
std::vector<std::string> RunPlaylist(SoundManager* manager)
{
    std::vector<std::string> events;
    std::string current;
    int starts = 0;
    int framesOfThird = 0;
    // Twenty frames of the third song are enough; on a busy machine a frame
    // can outlast the whole song, so its end stops the run as well.
    for (int frame = 0; frame < 3000 && framesOfThird < 20; ++frame) {
        if (starts == 3)
            ++framesOfThird;
        manager->Update();
        const MusicSample* sample = manager->MusicChannel->sample;
        std::string now = sample && sample->playing ? sample->filename : "";
        if (now != current) {
            if (starts == 3)
                break;
            if (!current.empty())
                events.push_back("end " + current);
            if (!now.empty()) {
                events.push_back("start " + now);
                ++starts;
            }
            current = now;
        }
        rest(10);  // about one frame of the front end
    }
    return events;
}

// Plays each file on the music channel: a streamed song until it ends (at
// most twice its length), a module or WAV file, which never tell their end,
// for a fixed time. Returns the files that ended by themselves.
std::vector<std::string> PlayEachKind(SoundManager* manager)
{
    struct Item {
        const Song* song;
        double seconds;
        bool ends;
    } items[] = {{&kLong, kLongSeconds, true},   {&kArtMp3, kSongSeconds, true}, {&kArtOgg, kSongSeconds, true},
                 {&kModule, kSongSeconds, false}, {&kTune, kSongSeconds, false}};
    std::vector<std::string> ended;
    for (const Item& item : items) {
        manager->Play(item.song->file, 2);
        // Frames of about 10 ms, and the sink runs faster than real time:
        // twice the song's length in frames is plenty for a song to end.
        const int frames = static_cast<int>(item.seconds * 100) * (item.ends ? 2 : 1) / (item.ends ? 1 : 3);
        for (int frame = 0; frame < frames; ++frame) {
            manager->Update();
            const MusicSample* sample = manager->MusicChannel->sample;
            if (!sample || !sample->playing) {
                ended.push_back(item.song->file);
                break;
            }
            rest(10);
        }
    }
    manager->MusicChannel->sample->Stop();
    return ended;
}

std::vector<uint16_t> ReadCapture()
{
    std::ifstream in("capture.raw", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return samples;
}

// A stretch of the capture with one sound on both sides.
struct Stretch {
    std::string sound;  // "silence", "L/R" frequencies, or "noise"
    size_t frames = 0;
    double step = 0;    // largest step between samples over the peak, for tones
};

// A sine of f Hz never moves by more than 2 pi f / rate of its peak from one
// sample to the next (0.09 at 660 Hz); signed samples taken as unsigned
// jump by about the whole range where the sine crosses silence.
double LargestStep(const std::vector<uint16_t>& capture, size_t from, size_t to, double peak)
{
    double largest = 0;
    for (size_t i = from + 1; i < to; ++i)
        largest = std::max(largest, std::fabs(double(capture[2 * i]) - double(capture[2 * i - 2])));
    return peak > 0 ? largest / peak : 0;
}

std::string Classify(const testaudio::ChannelStats& left, const testaudio::ChannelStats& right)
{
    if (left.rms < 200 && right.rms < 200)
        return "silence";
    for (const Song& song : {kOne, kTwo, kLong, kArtMp3, kArtOgg, kTune}) {
        if (std::fabs(left.hz - song.left) < song.left * 0.12 && std::fabs(right.hz - song.right) < song.right * 0.12)
            return song.file;
    }
    // The module's note sounds on one side.
    for (const testaudio::ChannelStats* side : {&left, &right}) {
        if (side->rms >= 200 && std::fabs(side->hz - kModule.left) < kModule.left * 0.12)
            return kModule.file;
    }
    return "noise";
}

// Windows of 2048 frames (about 20 periods of the lowest tone), merged into
// stretches of the same sound.
std::vector<Stretch> Stretches(const std::vector<uint16_t>& capture)
{
    std::vector<Stretch> stretches;
    const size_t window = 2048;
    for (size_t from = 0; from + window <= capture.size() / 2; from += window) {
        testaudio::ChannelStats left = testaudio::Measure(capture, 0, kRate, from, from + window);
        testaudio::ChannelStats right = testaudio::Measure(capture, 1, kRate, from, from + window);
        std::string sound = Classify(left, right);
        if (stretches.empty() || stretches.back().sound != sound)
            stretches.push_back({sound, 0, 0});
        stretches.back().frames += window;
        if (sound != "silence" && sound != "noise")
            stretches.back().step = std::max(stretches.back().step, LargestStep(capture, from, from + window, left.peak));
    }
    return stretches;
}

}  // namespace

int main()
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        std::printf("FAIL: no system driver (is DISPLAY set?)\n");
        return 2;
    }
    install_timer();
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0 || !digi_driver ||
        std::string(digi_driver->name) == "No sound") {
        std::printf("FAIL: no sound driver: %s\n", allegro_error);
        return 2;
    }
    std::printf("sound driver: %s\n", digi_driver->name);
    if (!MakeSongs()) {
        std::printf("FAIL: could not make the songs (MP3 files need lame, Debian package \"lame\")\n");
        return 2;
    }
    DirManager::Instance()->basepath = hostfs::CurrentDir() + pathsep;

    std::vector<std::string> events;
    std::vector<std::string> ended;
    {
        SoundManager manager;
        manager.Load("soundmap.smp");
        events = RunPlaylist(&manager);
        manager.PlayMp3 = false;
        ended = PlayEachKind(&manager);
        manager.Release();
        manager.Shutdown();
    }
    remove_sound();  // closes the device: the capture is complete

    for (const std::string& event : events)
        std::printf("  %s\n", event.c_str());
    std::vector<std::string> expected = {"start " + std::string(kTwo.file), "end " + std::string(kTwo.file),
                                         "start " + std::string(kOne.file), "end " + std::string(kOne.file),
                                         "start " + std::string(kTwo.file)};
    Check(events == expected, "each song plays to its end and the playlist moves on in order");

    std::vector<uint16_t> capture = ReadCapture();
    Check(capture.size() > static_cast<size_t>(2 * kSongSeconds * kRate * 2), "the sound was captured");
    std::vector<Stretch> heard;   // the songs
    std::vector<size_t> between;  // frames of anything else before each
    size_t other = 0;
    for (const Stretch& stretch : Stretches(capture)) {
        std::printf("  heard %-14s %6zu frames, step %.2f\n", stretch.sound.c_str(), stretch.frames, stretch.step);
        if (stretch.sound != "silence" && stretch.sound != "noise" && stretch.frames >= 8192) {
            heard.push_back(stretch);
            between.push_back(other);
            other = 0;
        } else {
            other += stretch.frames;
        }
    }
    Check(heard.size() >= 3 && heard[0].sound == kTwo.file && heard[1].sound == kOne.file &&
              heard[2].sound == kTwo.file,
          "the captured sound is the Ogg Vorbis song, the MP3 song, then the Ogg Vorbis song again, "
          "each tone on its own side");
    const double songFrames = kSongSeconds * kRate;
    for (size_t i = 0; i < heard.size() && i < 2; ++i) {
        // The windows at either end hold the song in part and count as noise.
        Check(std::fabs(static_cast<double>(heard[i].frames) - songFrames) < 0.15 * songFrames,
              heard[i].sound + " was heard whole (" + std::to_string(heard[i].frames) + " frames)");
        Check(heard[i].step < 0.3, heard[i].sound + " sounds as a clean tone");
    }
    // A song's end is noticed within a frame or two. The stream's blocks
    // are 1.5 seconds long: noticing the end only once the block with the
    // song's last sound is over would leave 0.7 seconds of silence here.
    for (size_t i = 1; i < between.size() && i < 3; ++i)
        Check(between[i] < 0.6 * kRate, "the next song follows at once (" + std::to_string(between[i]) + " frames)");

    std::vector<std::string> streamed = {kLong.file, kArtMp3.file, kArtOgg.file};
    Check(ended == streamed, "the long song and both songs with cover art play and end by themselves");
    // After the playlist: each kind in turn, every one heard.
    std::vector<std::string> kinds;
    for (size_t i = 3; i < heard.size(); ++i) {
        if (kinds.empty() || kinds.back() != heard[i].sound)
            kinds.push_back(heard[i].sound);
    }
    std::vector<std::string> expectedKinds = {kLong.file, kArtMp3.file, kArtOgg.file, kModule.file, kTune.file};
    // The playlist's last song, or the one after it that a slow frame let
    // start, may still sound when the long one starts.
    while (!kinds.empty() && (kinds.front() == kTwo.file || kinds.front() == kOne.file))
        kinds.erase(kinds.begin());
    Check(kinds == expectedKinds, "then the long MP3 song, both songs with cover art, the module and the WAV file");
    for (size_t i = 3; i < heard.size(); ++i) {
        if (heard[i].sound != kLong.file)
            continue;
        // A refill handed back as the last block ends the song after its
        // second chunk, at two thirds of its length.
        const double longFrames = kLongSeconds * kRate;
        Check(std::fabs(static_cast<double>(heard[i].frames) - longFrames) < 0.08 * longFrames,
              "the song of four chunks was heard whole (" + std::to_string(heard[i].frames) + " frames)");
    }
    std::printf("%s\n", g_failures ? "sound e2e FAILED" : "sound e2e passed");
    return g_failures ? 1 : 0;
}
