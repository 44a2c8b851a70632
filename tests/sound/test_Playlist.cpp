// The playlist: reading its file, the order in which songs follow each
// other (in order, at random, NEXT_SONG and PREV_SONG with wrap-around), and
// what happens when songs do not load. Songs here are WAV files, which load
// without a sound driver; a test ends a song by clearing its playing flag,
// as a stream does at its end.
#include "sound/soundmanager.h"
#include "tests/sound/soundstartdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// List items carry untyped pointers, so the cast holds just as long as PlayList stores std::string
// objects. Names come back in list order, with the backslashes the playlist file uses.
std::vector<std::string> Names(const SoundManager& manager)
{
    std::vector<std::string> names;
    for (ListItem* node = manager.PlayList.head; node; node = node->next)
        names.push_back(*static_cast<const std::string*>(node->item));
    return names;
}

// CurrentSong is the playlist's position, which can differ from what the channel holds: loading a
// playlist moves it without starting a song. Compare with Playing, which looks at the channel.
std::string Current(const SoundManager& manager)
{
    return manager.CurrentSong ? *static_cast<const std::string*>(manager.CurrentSong->item) : "(none)";
}

// The song the music channel holds, "" for none or one that did not load.
std::string Playing(const SoundManager& manager)
{
    const MusicSample* sample = manager.MusicChannel ? manager.MusicChannel->sample : nullptr;
    // A song that did not load can leave a sample whose playing flag is false, or no sample at
    // all; both give the empty string.
    return sample && sample->playing ? sample->filename : "";
}

// Needs a sample on the channel. The song is not replaced here: the next Update finds the flag
// cleared and moves on. ASSERT_NE leaves just this helper when it fails, so the calling test
// carries on.
void EndSong(SoundManager* manager)
{
    ASSERT_NE(manager->MusicChannel->sample, nullptr);
    manager->MusicChannel->sample->playing = false;
}

// Each test gets three short songs and a playlist naming them in the order a, b, c. PlayMp3 stays
// as the manager sets it up, so tests that want no automatic play clear it themselves.
class Playlist : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* song : {"music/a.wav", "music/b.wav", "music/c.wav"})
            dir.WriteWav(song);
        // The playlist uses backslashes and CR LF, while the files were written with "/" names;
        // playing a song therefore also depends on the path being translated.
        dir.Write("playlist.txt", "music\\a.wav\r\nmusic\\b.wav\r\nmusic\\c.wav\r\n");
        // Fixes the order for tests that don't choose one, whatever the manager starts with.
        manager.Random = false;
    }

    // Must stay declared before manager: members are built in this order and destroyed in reverse,
    // so the manager lives entirely within the time the start directory is in place.
    SoundStartDir dir;
    SoundManager manager;
};

TEST_F(Playlist, FileIsReadLineByLine)
{
    // At 310 characters, this name would come out cut or split if lines were read into a small
    // fixed buffer.
    const std::string longName = "music\\" + std::string(300, 'z') + ".mp3";
    dir.Write("list.txt", "first.mp3\r\n\r\n  \nsecond.ogg\n" + longName + "\nlast.wav");
    manager.LoadMP3PlayList("list.txt");
    std::vector<std::string> expected = {"first.mp3", "second.ogg", longName, "last.wav"};
    EXPECT_EQ(Names(manager), expected) << "line ends go, blank lines are skipped, the last line is whole";
    EXPECT_EQ(Current(manager), "first.mp3");
    EXPECT_EQ(manager.PlayListFileName, "list.txt");

    // A failed load still empties the previous list and its current song; just the remembered file
    // name survives.
    manager.LoadMP3PlayList("missing.txt");
    EXPECT_EQ(manager.PlayList.Count(), 0);
    EXPECT_EQ(manager.CurrentSong, nullptr);
    EXPECT_EQ(manager.PlayListFileName, "list.txt") << "a playlist that is not there names nothing";
}

TEST_F(Playlist, LinesEndInCrLfLfOrALoneCr)
{
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"CR LF", "one.wav\r\ntwo.wav\r\nthree.wav\r\n"},
        {"LF", "one.wav\ntwo.wav\nthree.wav"},
        {"lone CR", "one.wav\rtwo.wav\rthree.wav\r"},
        {"mixed, blank lines between", "one.wav\r\rtwo.wav\n\r\nthree.wav"},
    };
    // All four texts must give the same three names. In the mixed one, the second CR after one.wav
    // and the CR LF after two.wav are blank lines, and three.wav ends with the file.
    const std::vector<std::string> expected = {"one.wav", "two.wav", "three.wav"};
    for (const Case& c : cases) {
        dir.Write("list.txt", c.text);
        manager.LoadMP3PlayList("list.txt");
        EXPECT_EQ(Names(manager), expected) << c.what;
    }
}

TEST_F(Playlist, DamagedPlaylistIsLoggedAndItsGoodLinesPlay)
{
    // The 9-byte playlist that crashed the program at start-up: a name with
    // a NUL byte that the sound library would walk past the end of.
    dir.Write("crash.txt", std::string("\xf2\0\xf5##.mp3", 9));
    manager.LoadMP3PlayList("crash.txt");
    EXPECT_EQ(manager.PlayList.Count(), 0);
    // With no usable line the list is empty, and both calls have to cope with that.
    manager.NextSong();
    manager.Update();
    // The log is read from the test's own folder, because the fixture made that the current
    // directory.
    EXPECT_NE(dir.Read("olvanti.log").find("could not use playlist crash.txt: line 1 holds a NUL byte"),
              std::string::npos);

    const char mixed[] = "music\\a.wav\r\nbad\0.wav\r\nmusic\\b.wav\r\n";
    // The explicit length keeps the NUL inside the second line; the minus one drops the terminator
    // that sizeof counts.
    dir.Write("mixed.txt", std::string(mixed, sizeof mixed - 1));
    manager.LoadMP3PlayList("mixed.txt");
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"music\\a.wav", "music\\b.wav"}));
    EXPECT_NE(dir.Read("olvanti.log").find("could not use playlist mixed.txt: line 2 holds a NUL byte"),
              std::string::npos);

    dir.MakeDir("folder.txt");
    manager.LoadMP3PlayList("folder.txt");
    EXPECT_EQ(manager.PlayList.Count(), 0);
    EXPECT_NE(dir.Read("olvanti.log").find("could not use playlist folder.txt: a directory, not a regular file"),
              std::string::npos);
    manager.LoadMP3PlayList("nowhere.txt");
    EXPECT_EQ(dir.Read("olvanti.log").find("nowhere.txt"), std::string::npos) << "a missing playlist is quiet";
}

TEST_F(Playlist, InOrderTheSecondSongComesFirstAndEachFollowsTheEndOfTheLast)
{
    // Loading makes a.wav current without playing it. Each Update that finds no song playing first
    // steps on, so b is heard first, then c, then a after the wrap.
    manager.LoadMP3PlayList("playlist.txt");
    std::vector<std::string> heard;
    for (int song = 0; song < 5; ++song) {
        manager.Update();
        heard.push_back(Playing(manager));
        manager.Update();
        manager.Update();
        EXPECT_EQ(Playing(manager), heard.back()) << "a song plays on until it ends";
        EndSong(&manager);
    }
    std::vector<std::string> expected = {"music\\b.wav", "music\\c.wav", "music\\a.wav", "music\\b.wav",
                                         "music\\c.wav"};
    EXPECT_EQ(heard, expected);
}

TEST_F(Playlist, AtRandomEachSongIsTheGeneratorsPick)
{
    manager.Random = true;
    manager.LoadMP3PlayList("playlist.txt");
    // Seeded after loading, so both passes start from the same generator state. The expected list
    // assumes one rand() call per song, taken modulo the three entries.
    srand(12345);
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back(Names(manager)[static_cast<size_t>(rand() % 3)]);

    srand(12345);
    std::vector<std::string> heard;
    for (int i = 0; i < 8; ++i) {
        manager.Update();
        heard.push_back(Playing(manager));
        // This Update must not draw a number while the song plays, or the later picks would shift
        // against the expected list.
        manager.Update();
        EndSong(&manager);
    }
    EXPECT_EQ(heard, expected);
}

TEST_F(Playlist, NextAndPreviousWrapAround)
{
    manager.PlayMp3 = false;
    manager.LoadMP3PlayList("playlist.txt");
    // Loading had set the first song as current; clearing it reaches the case where there is no
    // position to step from.
    manager.CurrentSong = nullptr;
    manager.NextSong();
    EXPECT_EQ(Playing(manager), "music\\a.wav") << "no current song: NEXT_SONG plays the first";
    manager.CurrentSong = nullptr;
    manager.PreviousSong();
    EXPECT_EQ(Playing(manager), "music\\c.wav") << "no current song: PREV_SONG plays the last";

    // From here the position carries over between calls: c steps forward to a, back to c, then
    // back to b. NextSong and PreviousSong start the song themselves, with no Update needed.
    manager.NextSong();
    EXPECT_EQ(Playing(manager), "music\\a.wav") << "NEXT_SONG at the last plays the first";
    manager.PreviousSong();
    EXPECT_EQ(Playing(manager), "music\\c.wav") << "PREV_SONG at the first plays the last";
    manager.PreviousSong();
    EXPECT_EQ(Playing(manager), "music\\b.wav");
    EXPECT_EQ(Current(manager), "music\\b.wav");
}

TEST_F(Playlist, WithoutPlayMp3OnlyNextAndPreviousStartASong)
{
    manager.PlayMp3 = false;
    manager.LoadMP3PlayList("playlist.txt");
    manager.Update();
    EXPECT_EQ(Playing(manager), "");
    // Loading left a.wav current, so the step lands on b.
    manager.NextSong();
    EXPECT_EQ(Playing(manager), "music\\b.wav");
    EndSong(&manager);
    for (int i = 0; i < 3; ++i)
        manager.Update();
    EXPECT_EQ(Playing(manager), "") << "nothing follows a song that ended";
    EXPECT_EQ(Current(manager), "music\\b.wav");
}

TEST_F(Playlist, EmptyOrMissingPlaylistPlaysNothing)
{
    dir.Write("empty.txt", "");
    for (const char* name : {"empty.txt", "missing.txt", ""}) {
        manager.LoadMP3PlayList(name);
        manager.Update();
        manager.NextSong();
        manager.PreviousSong();
        EXPECT_EQ(manager.CurrentSong, nullptr) << name;
        // A null sample shows that no load was even attempted, since a missing file of a known
        // kind leaves an unloaded sample behind.
        EXPECT_EQ(manager.MusicChannel->sample, nullptr) << name;
    }
}

TEST_F(Playlist, SongsThatDoNotLoadAreSkipped)
{
    dir.Write("mixed.txt", "music\\missing.mp3\nmusic\\a.wav\nmusic\\song.flac\n");
    manager.LoadMP3PlayList("mixed.txt");
    std::vector<std::string> tried;
    // Each Update tries one song, so a failure costs one silent frame. From missing.mp3 the first
    // step reaches a.wav, then song.flac fails, then missing.mp3 after the wrap, and the cycle of
    // three repeats.
    for (int frame = 0; frame < 8; ++frame) {
        manager.Update();
        if (!Playing(manager).empty()) {
            tried.push_back(Playing(manager));
            manager.Update();
            EndSong(&manager);
        } else {
            tried.push_back("silent " + Current(manager));
        }
    }
    std::vector<std::string> expected = {"music\\a.wav", "silent music\\song.flac", "silent music\\missing.mp3",
                                         "music\\a.wav", "silent music\\song.flac",
                                         "silent music\\missing.mp3", "music\\a.wav",
                                         "silent music\\song.flac"};
    EXPECT_EQ(tried, expected);
}

TEST_F(Playlist, WhenNoSongLoadsThePlaylistStopsTryingUntilAskedAgain)
{
    for (bool random : {false, true}) {
        SCOPED_TRACE(random ? "at random" : "in order");
        dir.Write("broken.txt", "gone1.mp3\ngone2.ogg\ngone3.wav\n");
        manager.Random = random;
        manager.LoadMP3PlayList("broken.txt");
        // Random picks can repeat, so far more frames than songs are run to let each of the three
        // be tried.
        for (int frame = 0; frame < 500; ++frame)
            manager.Update();
        // Every song was tried and none played: no more attempts.
        MusicSample* last = manager.MusicChannel->sample;
        ASSERT_NE(last, nullptr);
        // Another load would replace this name, so the marker surviving the next 50 frames proves
        // that nothing was loaded.
        last->filename = "marker";
        ListItem* current = manager.CurrentSong;
        for (int frame = 0; frame < 50; ++frame)
            manager.Update();
        EXPECT_EQ(manager.CurrentSong, current);
        ASSERT_NE(manager.MusicChannel->sample, nullptr);
        EXPECT_EQ(manager.MusicChannel->sample->filename, "marker") << "a song was loaded again";

        // A song that appears and is asked for plays, and the playlist
        // moves on by itself again after it.
        dir.WriteWav("gone1.mp3.wav");
        dir.Write("broken.txt", "gone1.mp3.wav\ngone2.ogg\n");
        manager.LoadMP3PlayList("broken.txt");
        // Starting at the tail makes NextSong wrap to the first entry, the one that exists. The
        // test expects that in both rounds, so NextSong follows list order even with Random set.
        manager.CurrentSong = manager.PlayList.tail;
        manager.NextSong();
        EXPECT_EQ(Playing(manager), "gone1.mp3.wav");
        manager.Update();
        EndSong(&manager);
        manager.MusicChannel->sample->filename = "marker";
        manager.Update();
        // In order, the next song is gone2.ogg, which fails to load, so the check is for an
        // attempt and not for a song playing.
        EXPECT_NE(manager.MusicChannel->sample->filename, "marker") << "the next song was not tried";
    }
}

TEST_F(Playlist, SoundMapReadWhileASongPlaysLetsItPlayOn)
{
    dir.Write("other.txt", "music\\c.wav\nmusic\\a.wav\n");
    dir.Write("other.smp",
              "<SoundMap>\r\n<PlayListFileName>other.txt</PlayListFileName>\r\n<PlayMp3>True</PlayMp3>\r\n"
              "<Random>False</Random>\r\n<SoundMapEvents>\r\n<NumberEvents>0</NumberEvents>\r\n"
              "</SoundMapEvents>\r\n</SoundMap>\r\n");
    manager.LoadMP3PlayList("playlist.txt");
    manager.Update();
    MusicSample* song = manager.MusicChannel->sample;
    ASSERT_EQ(Playing(manager), "music\\b.wav");

    // The sound map names other.txt, so loading it swaps the playlist and makes c.wav current
    // while b.wav is still on the channel.
    manager.Load("other.smp");
    EXPECT_EQ(Current(manager), "music\\c.wav");
    manager.Update();
    // The same sample object shows that b.wav was neither stopped nor loaded again.
    EXPECT_EQ(manager.MusicChannel->sample, song);
    EXPECT_EQ(Playing(manager), "music\\b.wav");
    EndSong(&manager);
    manager.Update();
    // The step starts from c.wav, the new list's first entry, so a.wav is heard next.
    EXPECT_EQ(Playing(manager), "music\\a.wav") << "the new playlist takes over when the song ends";
}

}  // namespace
