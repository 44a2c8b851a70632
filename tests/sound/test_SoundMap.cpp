// The sound map: its defaults, its file (written form, reading rules and
// damaged files), the action sounds it gives, and the channels' life around
// child programs.
#include "sound/soundmanager.h"
#include "tests/sound/soundstartdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Path of a scenario's map below the folder named by OLVANTI_TEST_DATA, or below the working
// directory when the variable is unset. The scenario "damaged" gives
// OLVANTI_TEST_DATA/damaged/soundmap.smp.
std::string Fixture(const std::string& scenario)
{
    const char* data = std::getenv("OLVANTI_TEST_DATA");
    return std::string(data ? data : ".") + "/" + scenario + "/soundmap.smp";
}

// Flattens the linked list into code and file pairs in list order, so that one EXPECT_EQ checks
// number, order and content of the entries together.
std::vector<std::pair<int, std::string>> EntriesOf(const SoundManager& manager)
{
    std::vector<std::pair<int, std::string>> entries;
    for (ListItem* node = manager.Entries.head; node; node = node->next) {
        // The list node holds an untyped item, so the cast is right only while nothing but
        // soundentry objects goes into Entries.
        const auto* entry = static_cast<const soundentry*>(node->item);
        entries.emplace_back(entry->EventCode, entry->SoundFile);
    }
    return entries;
}

// What a manager has to hold before any map is read: codes 0 to 12 in ascending order, 13 entries,
// all with the same click. The order counts, since the vectors are compared element by element.
std::vector<std::pair<int, std::string>> DefaultEntries()
{
    std::vector<std::pair<int, std::string>> entries;
    for (int code = 0; code <= 12; ++code)
        entries.emplace_back(code, "sound\\click.wav");
    return entries;
}

// The file the event channel plays, "" for none.
std::string EventSound(const SoundManager& manager)
{
    // Both a missing channel and a channel without a sample end up as nullptr here, so callers
    // cannot tell the two apart by the "" they get.
    const MusicSample* sample = manager.EventChannel ? manager.EventChannel->sample : nullptr;
    return sample ? sample->filename : "";
}

TEST(SoundMap, StartsWithAClickForEveryActionButScreensAndShutdown)
{
    SoundStartDir dir;
    dir.WriteWav("sound/click.wav");
    SoundManager manager;
    EXPECT_EQ(EntriesOf(manager), DefaultEntries());
    EXPECT_EQ(manager.SoundMapFileName, "config\\soundmap.smp");
    EXPECT_TRUE(manager.PlayMp3);
    EXPECT_TRUE(manager.Random);
    EXPECT_EQ(manager.PlayList.Count(), 0);
    EXPECT_EQ(manager.CurrentSong, nullptr);
    ASSERT_NE(manager.EventChannel, nullptr);
    ASSERT_NE(manager.MusicChannel, nullptr);
    EXPECT_EQ(manager.Startup(), 1);

    for (int code = 0; code <= 15; ++code) {
        // A new manager for each code, because a silent code leaves the previous sample in the
        // channel. With one shared manager, codes 13 to 15 would still show the click of code 12.
        SoundManager fresh;
        fresh.PlayEventSound(static_cast<EventCodes>(code));
        EXPECT_EQ(EventSound(fresh), code <= 12 ? "sound\\click.wav" : "") << "code " << code;
    }
}

TEST(SoundMap, WrittenFormIsTheFileFormat)
{
    SoundStartDir dir;
    SoundManager manager;
    // Release drops the default entries, so the saved file holds just the three added below.
    manager.Release();
    manager.PlayListFileName = "music\\playlist.txt";
    manager.Random = false;
    manager.Entries.Add(new soundentry{SELECT, "sound\\select.wav"});
    // An entry without a file has to survive the round trip as an entry with an empty name, not
    // vanish.
    manager.Entries.Add(new soundentry{NEXT_SONG, ""});
    // The ampersand cannot stand as it is in XML text, so this name tests escaping on writing and
    // unescaping on reading.
    manager.Entries.Add(new soundentry{EXIT_AND_SHUTDOWN, "sound\\bye & thanks.wav"});
    manager.Save("soundmap.smp");
    // Compared byte for byte with the fixture, so a change in line ends, element order or
    // indentation fails even if the reader would still accept the file.
    EXPECT_EQ(dir.Read("soundmap.smp"), ReadHostBytes(Fixture("roundtrip")));

    SoundManager reader;
    reader.Load("soundmap.smp");
    EXPECT_EQ(EntriesOf(reader), EntriesOf(manager));
    EXPECT_EQ(reader.PlayListFileName, "music\\playlist.txt");
    EXPECT_TRUE(reader.PlayMp3);
    // Random starts out true, so false can only have come from the file. PlayMp3 is true either
    // way and says less.
    EXPECT_FALSE(reader.Random);
    EXPECT_EQ(reader.SoundMapFileName, "soundmap.smp");
}

TEST(SoundMap, ReadReplacesTheDefaultsAndTakesTheFirstEntryOfACode)
{
    SoundStartDir dir;
    dir.WriteWav("sound/first.wav");
    dir.WriteWav("sound/second.wav");
    // Both entries carry code 4, the code of SELECT, and PlayMp3 is set against its default of
    // true, so each value checked below must come from this file.
    dir.Write("config/soundmap.smp",
              "<SoundMap>\r\n<PlayListFileName/>\r\n<PlayMp3>False</PlayMp3>\r\n<Random>True</Random>\r\n"
              "<SoundMapEvents>\r\n<NumberEvents>2</NumberEvents>\r\n"
              "<Entry_0>\r\n<SoundFile>sound\\first.wav</SoundFile>\r\n<EventCode>4</EventCode>\r\n</Entry_0>\r\n"
              "<Entry_1>\r\n<SoundFile>sound\\second.wav</SoundFile>\r\n<EventCode>4</EventCode>\r\n</Entry_1>\r\n"
              "</SoundMapEvents>\r\n</SoundMap>\r\n");
    SoundManager manager;
    manager.Load("config\\soundmap.smp");
    // The second entry of the code is kept in the list; it is the lookup that stops at the first
    // match.
    EXPECT_EQ(EntriesOf(manager).size(), 2u);
    EXPECT_FALSE(manager.PlayMp3);
    manager.PlayEventSound(SELECT);
    EXPECT_EQ(EventSound(manager), "sound\\first.wav");
    // Silence here means that nothing new is started: the channel keeps the sample of the SELECT
    // before it.
    manager.PlayEventSound(NEXT_GAME);
    EXPECT_EQ(EventSound(manager), "sound\\first.wav") << "a code the map does not name is silent";
}

TEST(SoundMap, EmptyMapSilencesEveryAction)
{
    SoundStartDir dir;
    dir.WriteWav("sound/click.wav");
    // The count of 0 wins over the Entry_0 that follows it. The click file does exist, so a sound
    // would be heard if that entry were read.
    dir.Write("soundmap.smp",
              "<SoundMap>\r\n<SoundMapEvents>\r\n<NumberEvents>0</NumberEvents>\r\n"
              "<Entry_0>\r\n<SoundFile>sound\\click.wav</SoundFile>\r\n<EventCode>0</EventCode>\r\n</Entry_0>\r\n"
              "</SoundMapEvents>\r\n</SoundMap>\r\n");
    SoundManager manager;
    manager.Load("soundmap.smp");
    EXPECT_EQ(manager.Entries.Count(), 0);
    // Elements that are missing read as "" and False.
    EXPECT_EQ(manager.PlayListFileName, "");
    // Both flags are true by default, so false shows that a missing element overwrites the old
    // value instead of leaving it.
    EXPECT_FALSE(manager.PlayMp3);
    EXPECT_FALSE(manager.Random);
    for (int code = 0; code <= 15; ++code)
        manager.PlayEventSound(static_cast<EventCodes>(code));
    EXPECT_EQ(EventSound(manager), "");
}

TEST(SoundMap, CountBeyondTheEntriesStopsAtTheFirstMissingOne)
{
    SoundStartDir dir;
    SoundManager manager;
    // Two entries come out of this fixture although its count promises more; reading ends there
    // without an error and without empty entries for the rest.
    manager.Load(Fixture("damaged"));
    std::vector<std::pair<int, std::string>> expected = {{0, "sound\\a.wav"}, {1, "sound\\b.wav"}};
    EXPECT_EQ(EntriesOf(manager), expected);
}

TEST(SoundMap, LongSoundFileNamesStayWhole)
{
    SoundStartDir dir;
    // 6 + 300 + 4 = 310 characters, enough to show up a fixed buffer of 256 or 260 on the way out
    // or in.
    const std::string name = "sound\\" + std::string(300, 'x') + ".wav";
    SoundManager manager;
    manager.Release();
    manager.Entries.Add(new soundentry{PAGEUP, name});
    manager.Save("long.smp");
    SoundManager reader;
    reader.Load("long.smp");
    ASSERT_EQ(reader.Entries.Count(), 1);
    EXPECT_EQ(static_cast<soundentry*>(reader.Entries.head->item)->SoundFile, name);
}

TEST(SoundMap, UnreadableMapChangesNothing)
{
    SoundStartDir dir;
    dir.WriteWav("music/song.wav");
    dir.Write("playlist.txt", "music\\song.wav\n");
    // Three ways to fail: no file at all, a file that does not parse, and a directory in place of
    // a file.
    for (const std::string& path : {std::string("missing.smp"), Fixture("malformed"), std::string("config")}) {
        dir.MakeDir("config");
        SoundManager manager;
        // Set against the default, so that a Load which reset the manager before failing would be
        // noticed.
        manager.Random = false;
        manager.LoadMP3PlayList("playlist.txt");
        manager.NextSong();
        // The pointer is kept to compare identity later: a song stopped and started again under
        // the same name would be a different sample.
        MusicSample* song = manager.MusicChannel->sample;
        ASSERT_TRUE(song && song->playing);

        manager.Load(path);
        EXPECT_EQ(EntriesOf(manager), DefaultEntries()) << path;
        EXPECT_EQ(manager.SoundMapFileName, "config\\soundmap.smp") << path;
        EXPECT_FALSE(manager.Random) << path;
        EXPECT_EQ(manager.PlayList.Count(), 1) << path;
        EXPECT_EQ(manager.MusicChannel->sample, song) << path;
        EXPECT_TRUE(song->playing) << path;
    }
}

TEST(SoundMap, MapThatIsThereButCannotBeUsedIsLogged)
{
    SoundStartDir dir;
    // The closing SoundMap tag is missing, which makes the text not well formed.
    dir.Write("broken.smp", "<SoundMap><PlayListFileName>x</PlayListFileName>");
    dir.MakeDir("folder.smp");
    SoundManager manager;
    // The second round repeats each failure with the same manager, to show that a message is not
    // written again.
    for (int time = 0; time < 2; ++time) {
        manager.Load("broken.smp");
        manager.Load("folder.smp");
        manager.Load("absent.smp");
    }
    const std::string log = dir.Read("olvanti.log");
    const std::string broken = "could not use sound map broken.smp: not well formed: ";
    EXPECT_NE(log.find(broken), std::string::npos) << log;
    // Searches again from one past the first hit. Had the first search failed, npos + 1 would wrap
    // to 0 and this would pass, so the check before it is needed too.
    EXPECT_EQ(log.find(broken, log.find(broken) + 1), std::string::npos) << "logged once";
    const std::string folder = "could not use sound map folder.smp: ";
    EXPECT_NE(log.find(folder), std::string::npos) << log;
    EXPECT_NE(log.find("directory", log.find(folder)), std::string::npos) << log;
    EXPECT_EQ(log.find(folder, log.find(folder) + 1), std::string::npos) << "logged once";
    EXPECT_EQ(log.find("absent.smp"), std::string::npos) << "a missing map is the quiet way to keep the one in force";
}

TEST(SoundMap, ActionSoundAndSongSoundTogetherAndAnActionCutsTheLastOne)
{
    SoundStartDir dir;
    dir.WriteWav("sound/click.wav");
    dir.WriteWav("sound/other.wav");
    dir.WriteWav("music/song.wav");
    SoundManager manager;
    // The second argument picks the channel: 2 is music, 1 is events.
    manager.Play("music\\song.wav", 2);
    manager.Play("sound\\click.wav", 1);
    MusicSample* first = manager.EventChannel->sample;
    ASSERT_TRUE(first && first->playing);
    EXPECT_TRUE(manager.MusicChannel->sample->playing);
    // Replaces the sample of the event channel, so from here on the channel is asked anew and the
    // pointer in first is left alone.
    manager.Play("sound\\other.wav", 1);
    EXPECT_EQ(EventSound(manager), "sound\\other.wav");
    EXPECT_TRUE(manager.MusicChannel->sample->playing);
    EXPECT_EQ(manager.MusicChannel->sample->filename, "music\\song.wav");
    // The click file exists and was played before, so the channel number alone can be why nothing
    // changes.
    manager.Play("sound\\click.wav", 3);  // no such channel
    EXPECT_EQ(EventSound(manager), "sound\\other.wav");
}

TEST(SoundMap, PlayTakesRelativeNamesFromTheStartDirectory)
{
    SoundStartDir dir;
    dir.WriteWav("sound/click.wav");
    dir.MakeDir("elsewhere");
    // The new working directory has no sound folder, so a name resolved against it would find no
    // click.
    std::filesystem::current_path(dir.Host("elsewhere"));
    SoundManager manager;
    manager.PlayEventSound(NEXT_GAME);
    EXPECT_EQ(EventSound(manager), "sound\\click.wav");
}

TEST(SoundMap, AroundAChildProgramTheChannelsGoAndComeBack)
{
    SoundStartDir dir;
    dir.WriteWav("sound/click.wav");
    // This map gives two entries instead of thirteen, so the defaults after Init can be told from
    // a map that was kept or read again.
    dir.Write("config/soundmap.smp", ReadHostBytes(Fixture("damaged")));
    SoundManager manager;
    manager.Load("config\\soundmap.smp");
    manager.PlayMp3 = false;
    manager.PlayEventSound(NEXT_GAME);

    // The order used around a child program: Release empties the lists, then Shutdown takes the
    // channels away.
    manager.Release();
    manager.Shutdown();
    EXPECT_EQ(manager.Entries.Count(), 0);
    EXPECT_EQ(manager.PlayList.Count(), 0);
    EXPECT_EQ(manager.EventChannel, nullptr);
    EXPECT_EQ(manager.MusicChannel, nullptr);
    // With both channel pointers null, these two must simply do nothing.
    manager.Pause();
    manager.Resume();

    manager.Init();
    ASSERT_NE(manager.EventChannel, nullptr);
    ASSERT_NE(manager.MusicChannel, nullptr);
    // Init brings back the defaults and does not read the map, though the file is still on disk.
    // Whoever wants the map in force again has to call Load after it.
    EXPECT_EQ(EntriesOf(manager), DefaultEntries());
    EXPECT_TRUE(manager.PlayMp3);
    EXPECT_EQ(manager.SoundMapFileName, "config\\soundmap.smp");
    manager.PlayEventSound(PREV_GAME);
    EXPECT_EQ(EventSound(manager), "sound\\click.wav");

    // Without channels, playing and polling bring new ones.
    manager.Shutdown();
    manager.Update();
    EXPECT_NE(manager.EventChannel, nullptr);
    // Taken away once more, so that the play call has to make the channels without help from
    // Update or Init.
    manager.Shutdown();
    manager.PlayEventSound(PREV_GAME);
    EXPECT_EQ(EventSound(manager), "sound\\click.wav");
}

}  // namespace
