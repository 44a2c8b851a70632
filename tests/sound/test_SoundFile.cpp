// A channel's holder and the sample kinds: which kind a name selects, what
// good, missing and damaged files of each kind do, and the streamed files
// under the MP3 and Ogg Vorbis samples.
#include "sound/musicsample.h"
#include "sound/soundfile.h"
#include "sound/streamedfile.h"
#include "tests/sound/soundstartdir.h"
#include "tests/sound/testaudio.h"

#include <allegro.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string KindOf(const MusicSample* sample)
{
    if (!sample)
        return "none";
    if (dynamic_cast<const WaveSample*>(sample))
        return "wave";
    if (dynamic_cast<const Mp3Sample*>(sample))
        return "mp3";
    if (dynamic_cast<const OGGSample*>(sample))
        return "ogg";
    if (dynamic_cast<const DUMBSample*>(sample))
        return "module";
    if (dynamic_cast<const CDTrackSample*>(sample))
        return "cd";
    return "other";
}

std::vector<int16_t> Song()
{
    return testaudio::Tone(44100, 44100, {440, 660}, 10000);
}

TEST(SoundFile, NameSelectsTheKind)
{
    SoundStartDir dir;  // none of the files exist
    struct Case {
        const char* name;
        const char* kind;
    } cases[] = {
        {"click.wav", "wave"},      {"CLICK.Wav", "wave"},       {"theme.mp3", "mp3"},
        {"THEME.MP3", "mp3"},       {"song.ogg", "ogg"},         {"theme.it", "module"},
        {"theme.xm", "module"},     {"theme.s3m", "module"},     {"theme.MOD", "module"},
        {"5", "cd"},                {"", "cd"},                  {"music\\song", "cd"},
        {"C:\\my.music\\7", "cd"},  {"music.flac", "none"},      {"notes.txt", "none"},
        {"music\\theme.it.bak", "none"},
    };
    for (const Case& c : cases) {
        SoundFile holder;
        holder.Load(c.name);
        EXPECT_EQ(KindOf(holder.sample), c.kind) << c.name;
    }
}

TEST(SoundFile, NameOfNoKnownKindLoadsNothing)
{
    SoundStartDir dir;
    dir.Write("music.flac", "fLaC");
    SoundFile holder;
    holder.Load("click.wav");
    EXPECT_FALSE(holder.Load("music.flac"));
    EXPECT_EQ(holder.sample, nullptr) << "the previous sample is gone";
}

TEST(SoundFile, FilesThatDoNotLoadHoldASampleThatPlaysNothing)
{
    SoundStartDir dir;
    std::string wav = testaudio::WavBytes(Song(), 44100, 2);
    std::string ogg = testaudio::OggBytes(Song(), 44100, 2);
    std::string module = testaudio::ModBytes();
    struct Case {
        const char* name;
        std::string bytes;  // written unless "missing"
        bool missing;
    } cases[] = {
        {"missing.wav", "", true},
        {"empty.wav", "", false},
        {"cut.wav", wav.substr(0, wav.size() / 2), false},
        {"header.wav", wav.substr(0, 30), false},
        {"text.wav", "not a sound at all", false},
        {"missing.mp3", "", true},
        {"empty.mp3", "", false},
        {"noise.mp3", std::string(5000, '\x11'), false},
        {"missing.ogg", "", true},
        {"empty.ogg", "", false},
        {"header.ogg", ogg.substr(0, 200), false},
        {"noise.ogg", std::string(5000, '\x22'), false},
        {"missing.it", "", true},
        {"empty.xm", "", false},
        {"text.s3m", "not a module", false},
        {"cut.mod", module.substr(0, 1100), false},
        {"folder.ogg", "", false},
    };
    dir.MakeDir("folder.ogg");
    for (const Case& c : cases) {
        if (!c.missing && std::string(c.name) != "folder.ogg")
            dir.Write(c.name, c.bytes);
        SoundFile holder;
        EXPECT_FALSE(holder.Load(c.name)) << c.name;
        ASSERT_NE(holder.sample, nullptr) << c.name;
        EXPECT_FALSE(holder.sample->loaded) << c.name;
        EXPECT_EQ(holder.sample->filename, "") << c.name;
        holder.sample->Play();
        EXPECT_FALSE(holder.sample->playing) << c.name;
        holder.sample->Update();
        holder.sample->Stop();
    }
}

// The log lines written from here on; the log is "olvanti.log" in the
// current directory, which is the test's start directory.
std::string LogOf(const SoundStartDir& dir)
{
    return dir.Exists("olvanti.log") ? dir.Read("olvanti.log") : "";
}

TEST(SoundFile, NoNameReachesTheLibraryAndNamesOfAnyBytesPlay)
{
    // The sound library steps through a name by the width its UTF-8 lead
    // bytes claim: a name ending inside a multibyte character had its end
    // stepped over, and a "#" beyond it made the library read through a
    // null pointer. The first name is the one line of a 9-byte playlist
    // that crashed the program at start-up. The library now sees only the
    // name of the file already open, so such names (Latin-1 ones from DOS
    // playlists among them) reach their files, which are judged by what
    // they hold; a NUL byte cannot be in a file name at all.
    SoundStartDir dir;
    struct Case {
        std::string name;
        bool exists;  // a host file of that name is written
        const char* reason;
    } cases[] = {
        {std::string("\xf2\0\xf5##.mp3", 9), false, "the name holds a NUL byte"},
        {std::string("a\xc3\0#.wav", 8), false, "the name holds a NUL byte"},
        {std::string("b\xe2\x82\0#.ogg", 10), false, "the name holds a NUL byte"},
        {std::string("c\xc3\0#.it", 7), false, "the name holds a NUL byte"},
        {"\xfc.mp3", true, "no stream of its kind could be decoded from it"},
        {"\xf0.wav", true, "it does not start as a RIFF WAVE file"},
        {"d\xe9.mod", true, "none of the IT, XM, S3M and MOD loaders accepts it"},
    };
    for (const Case& c : cases) {
        if (c.exists)
            dir.Write(c.name, "#");
        SoundFile holder;
        EXPECT_FALSE(holder.Load(c.name)) << c.name;
        ASSERT_NE(holder.sample, nullptr);
        holder.sample->Play();
        EXPECT_FALSE(holder.sample->playing);
        // The log shows a name up to its NUL byte.
        const std::string shown = c.name.substr(0, c.name.find('\0'));
        EXPECT_NE(LogOf(dir).find(shown + ": " + c.reason), std::string::npos) << c.name;
    }
    for (const char* name : {"caf\xc3\xa9 #1.wav", "caf\xe9 #2.wav", "\xf0.wav"}) {
        dir.Write(name, testaudio::WavBytes(Song(), 44100, 2));
        SoundFile holder;
        EXPECT_TRUE(holder.Load(name)) << name;
    }
}

// ".oga" (Debian's name for Ogg audio), ".wave" and ".mpga" name kinds
// played here, so such a file is taken by what it holds.
TEST(SoundFile, OtherNamesOfAKindAreTakenByTheirContent)
{
    SoundStartDir dir;
    dir.Write("music/song.oga", testaudio::OggBytes(Song(), 44100, 2));
    dir.Write("music/wave.oga", testaudio::WavBytes(Song(), 44100, 2));
    dir.Write("music/click.WAVE", testaudio::WavBytes(Song(), 44100, 2));
    dir.Write("music/flac.oga", "fLaC and more");
    const struct {
        const char* name;
        const char* kind;
        bool loads;
    } cases[] = {
        {"music\\song.oga", "ogg", true},
        {"music\\wave.oga", "wave", true},
        {"music\\click.WAVE", "wave", true},
        {"music\\flac.oga", "none", false},
        {"music\\gone.oga", "ogg", false},
        {"music\\pipe.oga", "none", false},
    };
    ASSERT_EQ(mkfifo(dir.Host("music/pipe.oga").c_str(), 0600), 0);
    for (const auto& c : cases) {
        SoundFile holder;
        EXPECT_EQ(holder.Load(c.name), c.loads) << c.name;
        EXPECT_EQ(KindOf(holder.sample), c.kind) << c.name;
    }
    const std::string log = LogOf(dir);
    EXPECT_NE(log.find("could not use sound file music\\flac.oga: its content is none of Ogg, WAV and MP3"),
              std::string::npos) << log;
    EXPECT_NE(log.find("could not use Ogg Vorbis file music\\gone.oga: no such file"), std::string::npos) << log;
    EXPECT_NE(log.find("could not use sound file music\\pipe.oga: a named pipe, not a regular file"),
              std::string::npos) << log;
}

// The library allocates what a WAV file's data chunk claims: a claim beyond
// the file is refused before it sees the file.
TEST(SoundFile, WavHeadersThatDoNotHoldUpAreRefusedFirst)
{
    SoundStartDir dir;
    const std::string good = testaudio::WavBytes(Song(), 44100, 2);
    std::string huge = good;
    const size_t data = huge.find("data");
    ASSERT_NE(data, std::string::npos);
    huge.replace(data + 4, 4, "\xf0\xff\xff\xff");
    // Another chunk before the data, as tagging tools add one.
    std::string tagged = good;
    tagged.insert(data, std::string("LIST\x04\x00\x00\x00INFO", 12));
    const struct {
        const char* name;
        const std::string bytes;
        const char* reason;  // nullptr: it loads
    } cases[] = {
        {"huge.wav", huge, "its data chunk claims 4294967280 bytes"},
        {"riff.wav", "RIFX....WAVE", "it does not start as a RIFF WAVE file"},
        {"nodata.wav", good.substr(0, data), "it has no data chunk"},
        {"tagged.wav", tagged, nullptr},
    };
    for (const auto& c : cases) {
        dir.Write(c.name, c.bytes);
        SoundFile holder;
        EXPECT_EQ(holder.Load(c.name), c.reason == nullptr) << c.name;
        if (c.reason) {
            EXPECT_NE(LogOf(dir).find(std::string(c.name) + ": " + c.reason), std::string::npos) << c.name;
        }
    }
}

TEST(SoundFile, EachFileThatCannotBeUsedIsLoggedOnceWithItsReason)
{
    // Names of their own: each file is reported once in the whole run.
    SoundStartDir dir;
    std::string wav = testaudio::WavBytes(Song(), 44100, 2);
    dir.Write("logged-empty.mp3", "");
    dir.Write("logged-noise.ogg", std::string(5000, '\x22'));
    dir.Write("logged-cut.wav", wav.substr(0, 30));
    dir.Write("logged-text.xm", "not a module");
    dir.MakeDir("logged-folder.mp3");
    struct Case {
        const char* name;
        const char* line;
    } cases[] = {
        {"logged-missing.wav", "could not use WAV file logged-missing.wav: no such file"},
        {"logged-empty.mp3", "could not use MP3 file logged-empty.mp3: the file is empty"},
        {"logged-noise.ogg", "could not use Ogg Vorbis file logged-noise.ogg: no stream of its kind could be decoded from it"},
        {"logged-cut.wav", "could not use WAV file logged-cut.wav: it has no data chunk"},
        {"logged-text.xm", "could not use module logged-text.xm: none of the IT, XM, S3M and MOD loaders accepts it"},
        {"logged-folder.mp3", "could not use MP3 file logged-folder.mp3: a directory, not a regular file"},
    };
    for (const Case& c : cases) {
        for (int time = 0; time < 3; ++time) {
            SoundFile holder;
            EXPECT_FALSE(holder.Load(c.name)) << c.name;
        }
        const std::string log = LogOf(dir);
        const size_t first = log.find(c.line);
        EXPECT_NE(first, std::string::npos) << c.line << "\nin the log:\n" << log;
        EXPECT_EQ(log.find(c.line, first + 1), std::string::npos) << c.line << ": logged more than once";
    }
}

TEST(SoundFile, SongsWithCoverArtLongerThanAChunkPlay)
{
    SoundStartDir dir;
    testaudio::Mp3Options art;
    art.pictureBytes = 300 * 1024;
    std::string mp3 = testaudio::Mp3Bytes(Song(), 44100, 2, dir.Path(), art);
    std::string ogg = testaudio::OggWithPicture(testaudio::OggBytes(Song(), 44100, 2), 300 * 1024, dir.Path());
    ASSERT_GT(mp3.size(), static_cast<size_t>(kStreamChunk)) << "lame made no MP3 file with cover art";
    ASSERT_GT(ogg.size(), static_cast<size_t>(kStreamChunk)) << "vorbiscomment made no Ogg file with cover art";
    dir.Write("music/art.mp3", mp3);
    dir.Write("music/art.ogg", ogg);
    // Cut inside the picture: the headers run on to the end of the file.
    dir.Write("music/cut.mp3", mp3.substr(0, 280 * 1024));
    dir.Write("music/cut.ogg", ogg.substr(0, 280 * 1024));

    for (const char* name : {"music\\art.mp3", "music\\art.ogg"}) {
        SoundFile holder;
        ASSERT_TRUE(holder.Load(name)) << name;
        holder.sample->Play();
        EXPECT_TRUE(holder.sample->playing) << name;
        holder.sample->Stop();
    }
    // The Ogg file's picture is stepped over unread: what is left of its
    // headers is no stream.
    const struct {
        const char* name;
        const char* reason;
    } cut[] = {
        {"music\\cut.mp3", "its headers run on to the end of the file"},
        {"music\\cut.ogg", "no stream of its kind could be decoded from it"},
    };
    for (const auto& c : cut) {
        SoundFile holder;
        EXPECT_FALSE(holder.Load(c.name)) << c.name;
        EXPECT_NE(LogOf(dir).find(std::string(c.name) + ": " + c.reason), std::string::npos) << c.name;
    }
}

TEST(SoundFile, GoodFilesLoadPlayAndStop)
{
    SoundStartDir dir;
    dir.Write("sound/click.wav", testaudio::WavBytes(Song(), 44100, 2));
    dir.Write("music/song.ogg", testaudio::OggBytes(Song(), 44100, 2));
    std::string mp3 = testaudio::Mp3Bytes(Song(), 44100, 2, dir.Path());
    ASSERT_FALSE(mp3.empty()) << "MP3 files are made by lame (Debian package \"lame\")";
    dir.Write("music/song.mp3", mp3);
    dir.Write("music/theme.mod", testaudio::ModBytes());
    // An MOD file under another module's extension: every loader is tried.
    dir.Write("music/theme.it", testaudio::ModBytes());

    for (const char* name : {"sound\\click.wav", "music\\song.ogg", "music\\song.mp3", "music\\theme.mod",
                             "music\\theme.it", "MUSIC\\SONG.OGG"}) {
        SoundFile holder;
        ASSERT_TRUE(holder.Load(name)) << name;
        MusicSample* sample = holder.sample;
        EXPECT_TRUE(sample->loaded) << name;
        EXPECT_EQ(sample->filename, name);
        sample->Play();
        EXPECT_TRUE(sample->playing) << name;
        sample->Update();
        sample->Pause();
        sample->Resume();
        sample->Stop();
        EXPECT_FALSE(sample->loaded) << name;
        EXPECT_FALSE(sample->playing) << name;
        sample->Stop();  // nothing left to stop
        sample->Play();
        EXPECT_FALSE(sample->playing) << name << ": played after Stop";
    }
}

TEST(SoundFile, SampleDeletedWithoutStopLeavesNothingOpen)
{
    SoundStartDir dir;
    dir.Write("song.ogg", testaudio::OggBytes(Song(), 44100, 2));
    dir.Write("click.wav", testaudio::WavBytes(Song(), 44100, 2));
    dir.Write("theme.mod", testaudio::ModBytes());
    // Checked by the leak checker of sanitizer builds; elsewhere it shows
    // that deleting a playing sample is safe.
    for (const char* name : {"song.ogg", "click.wav", "theme.mod"}) {
        SoundFile holder;
        ASSERT_TRUE(holder.Load(name)) << name;
        holder.sample->Play();
    }
}

TEST(SoundFile, DamagedModulesAreRefusedOrPlayedWithoutHarm)
{
    SoundStartDir dir;
    const std::string module = testaudio::ModBytes();
    for (size_t cut = 0; cut < module.size(); cut += 37) {
        dir.Write("cut.mod", module.substr(0, cut));
        SoundFile holder;
        bool loaded = holder.Load("cut.mod");
        EXPECT_EQ(holder.sample->loaded, loaded) << cut;
        holder.sample->Play();
        holder.sample->Update();
        holder.sample->Stop();
    }
    for (const char* name : {"IMPM.it", "Extended Module: .xm"}) {
        // Signatures of the other loaders followed by nothing sensible.
        std::string bytes = std::string(name).substr(0, std::string(name).find('.')) + std::string(3000, '\x7f');
        dir.Write("damaged.it", bytes);
        SoundFile holder;
        EXPECT_FALSE(holder.Load("damaged.it")) << name;
    }
}

TEST(CDTrackSample, TrackTheDriveCannotTellAboutLoadsAndCountsAsPlaying)
{
    // No drive here: the CD layer cannot tell whether the track is audio,
    // so the track is tried.
    SoundFile holder;
    ASSERT_TRUE(holder.Load("5"));
    auto* track = dynamic_cast<CDTrackSample*>(holder.sample);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->track, 5);
    EXPECT_EQ(track->filename, "5");
    track->Play();
    EXPECT_TRUE(track->playing);
    track->Update();
    EXPECT_TRUE(track->playing) << "a CD track never reports its end";
    track->Pause();
    track->Resume();
    track->Stop();
    EXPECT_FALSE(track->loaded);
    EXPECT_FALSE(track->playing);
    EXPECT_EQ(track->track, 5) << "the track stays after Stop";

    ASSERT_TRUE(holder.Load("music\\intro"));
    EXPECT_EQ(dynamic_cast<CDTrackSample*>(holder.sample)->track, 0) << "no number at the start: 0";
}

TEST(StreamedFile, OpensOnlyFilesThatHoldAStream)
{
    SoundStartDir dir;
    dir.Write("empty.ogg", "");
    dir.Write("noise.ogg", std::string(1000, 'x'));
    dir.Write("song.ogg", testaudio::OggBytes(Song(), 44100, 2));
    EXPECT_EQ(open_ogg_file("missing.ogg"), nullptr);
    EXPECT_EQ(open_ogg_file("empty.ogg"), nullptr);
    EXPECT_EQ(open_ogg_file("noise.ogg"), nullptr);
    EXPECT_EQ(open_mp3_file("empty.ogg"), nullptr);
    OGGFILE* file = open_ogg_file("song.ogg");
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file->packfile, nullptr);
    EXPECT_NE(file->stream, nullptr);
    EXPECT_EQ(poll_ogg_file(file), 0) << "not started, not ended";
    close_ogg_file(file);
    close_ogg_file(nullptr);
    close_mp3_file(nullptr);
}

TEST(StreamedFile, LongFileIsReadAChunkAtATime)
{
    SoundStartDir dir;
    // A song followed by padding: nothing is decoded before the song plays,
    // so only the reading counts here.
    std::string song = testaudio::OggBytes(Song(), 44100, 2);
    song.resize(3 * kStreamChunk + 1000, '\0');
    dir.Write("long.ogg", song);

    OGGFILE* file = open_ogg_file("long.ogg");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(pack_feof(file->packfile), 0);
    // Opening read one chunk; the stream asks for one more and then holds
    // enough, since nothing is decoded before it plays.
    for (int i = 0; i < 10; ++i)
        poll_ogg_file(file);
    long rest = 0;
    char byte;
    while (pack_fread(&byte, 1, file->packfile) == 1)
        ++rest;
    EXPECT_EQ(rest, static_cast<long>(song.size()) - 2 * kStreamChunk);
    close_ogg_file(file);
}

}  // namespace
