// The demo's sounds: its sound map gives every action the demo can fire a
// sound of its own, every sound and song it names is there under that very
// name and loads, the music starts with the theme, and the sound map and
// the playlist are in the form the program writes.
#include "sound/soundmanager.h"

#include "foundation/dirmanager.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kDemo = OLVANTI_DEMO_DIR;

// The demo folder as the start directory, as scripts/demo.sh runs a copy
// of it.
class DemoStartDir {
public:
    DemoStartDir() : m_previousDir(std::filesystem::current_path()), m_previousBase(DirManager::Instance()->basepath)
    {
        DirManager::Instance()->basepath = kDemo + "\\";
        std::filesystem::current_path(kDemo);
    }
    ~DemoStartDir()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previousDir, ignored);
        DirManager::Instance()->basepath = m_previousBase;
    }

private:
    std::filesystem::path m_previousDir;
    std::string m_previousBase;
};

// The file must exist under exactly the name's letter case: the host layer
// forgives a wrong case, but a copy of the demo on another file system
// should not have to.
::testing::AssertionResult Loads(const std::string& name)
{
    std::string host = name;
    std::replace(host.begin(), host.end(), '\\', '/');
    if (!std::filesystem::is_regular_file(kDemo + "/" + host))
        return ::testing::AssertionFailure() << name << " is not in the demo";
    SoundFile holder;
    if (!holder.Load(name))
        return ::testing::AssertionFailure() << name << " does not load";
    return ::testing::AssertionSuccess();
}

std::vector<std::string> Songs(const SoundManager& manager)
{
    std::vector<std::string> songs;
    for (ListItem* node = manager.PlayList.head; node; node = node->next)
        songs.push_back(*static_cast<const std::string*>(node->item));
    return songs;
}

TEST(DemoSounds, EveryActionButTheSongChangesHasASoundThatLoads)
{
    DemoStartDir start;
    SoundManager manager;
    manager.Load("config\\soundmap.smp");
    EXPECT_EQ(manager.SoundMapFileName, "config\\soundmap.smp");

    std::set<int> codes;
    for (ListItem* node = manager.Entries.head; node; node = node->next) {
        const auto* entry = static_cast<const soundentry*>(node->item);
        // Only the first entry of a code ever plays.
        EXPECT_TRUE(codes.insert(entry->EventCode).second) << "code " << entry->EventCode << " named twice";
        EXPECT_TRUE(Loads(entry->SoundFile)) << "code " << entry->EventCode;
    }
    // A new song is its own answer to NEXT_SONG and PREV_SONG.
    std::set<int> expected;
    for (int code = NEXT_GAME; code <= EXIT_AND_SHUTDOWN; ++code) {
        if (code != NEXT_SONG && code != PREV_SONG)
            expected.insert(code);
    }
    EXPECT_EQ(codes, expected);

    TempDir out;
    manager.Save(out.Host("soundmap.smp"));
    EXPECT_EQ(out.Read("soundmap.smp"), ReadHostBytes(kDemo + "/config/soundmap.smp"));
}

TEST(DemoSounds, MusicStartsWithTheThemeAndEverySongLoads)
{
    DemoStartDir start;
    SoundManager manager;
    manager.Load("config\\soundmap.smp");
    EXPECT_TRUE(manager.PlayMp3);
    EXPECT_FALSE(manager.Random);
    EXPECT_EQ(manager.PlayListFileName, "music\\playlist.txt");

    const std::vector<std::string> songs = Songs(manager);
    ASSERT_EQ(songs, (std::vector<std::string>{"music\\jingle.mp3", "music\\theme.mp3", "music\\lullaby.mp3"}));
    for (const std::string& song : songs)
        EXPECT_TRUE(Loads(song));
    EXPECT_EQ(ReadHostBytes(kDemo + "/music/playlist.txt"), "music\\jingle.mp3\r\nmusic\\theme.mp3\r\nmusic\\lullaby.mp3\r\n");

    // In order, the playlist moves on from its first line before it plays:
    // the theme, a song that tells when it has ended, comes first.
    manager.Update();
    const MusicSample* playing = manager.MusicChannel->sample;
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->filename, "music\\theme.mp3");
    EXPECT_TRUE(playing->playing);
}

}  // namespace
