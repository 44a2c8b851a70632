/*
 * Checks a cache that answers whether a file exists from directory listings it keeps, and the
 * binary search tree of 32-bit keys. The fixture writes real files into a temporary directory, and
 * the tests ask for them by backslash paths, usually in another letter case. A directory's listing
 * is fixed by the first question about it, so files must be written before that question, and the
 * tests count entries to see which paths share a listing. The tree tests use no files: they check
 * where keys land and that very deep trees work on a small stack.
 */
#include "foundation/dirmanager.h"

#include "foundation/bintree.h"
#include "foundation/crc.h"
#include "foundation/fileutil.h"
#include "platform/hostfs/hostfs.h"
#include "tests/support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

using ::testing::UnorderedElementsAre;

// Each test has a cache of its own over a start directory of its own.
class DirManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Write("ROMS/PACMAN.ZIP");
        dir.Write("ROMS/Galaga.zip");
        dir.Write("config/olvanti.ocf");
        // Relative paths are joined to this text as it stands, so it has to end in a separator, as
        // System() does.
        cache.basepath = dir.System();
    }
    TempDir dir;
    DirManager cache;
};

TEST_F(DirManagerTest, LetterCaseNeverMatters)
{
    EXPECT_TRUE(cache.FileExists("roms\\pacman.zip"));
    EXPECT_TRUE(cache.FileExists("Roms\\GALAGA.ZIP"));
    EXPECT_TRUE(cache.FileExists((dir.System() + "rOmS\\PacMan.Zip").c_str()));
    EXPECT_FALSE(cache.FileExists("roms\\dkong.zip"));
}

TEST_F(DirManagerTest, SubdirectoriesAreNamesToo)
{
    // With no separator in it, the whole text is a name to look up in the start directory's own
    // listing.
    EXPECT_TRUE(cache.FileExists("ROMS"));
    EXPECT_TRUE(cache.FileExists((dir.System() + "config").c_str()));
    // A trailing separator asks for the empty name.
    EXPECT_FALSE(cache.FileExists("ROMS\\"));
    EXPECT_FALSE(cache.FileExists(nullptr));
}

TEST_F(DirManagerTest, EachDirectoryIsReadOnce)
{
    EXPECT_TRUE(cache.FileExists("roms\\pacman.zip"));
    dir.Write("ROMS/dkong.zip");
    std::filesystem::remove(dir.Host("ROMS/PACMAN.ZIP"));
    // The disk now holds dkong.zip and not PACMAN.ZIP, but both answers come from the listing read
    // by the first call.
    EXPECT_FALSE(cache.FileExists("roms\\dkong.zip"));
    EXPECT_TRUE(cache.FileExists("roms\\pacman.zip"));
    EXPECT_EQ(cache.entries.count, 1);

    // A directory that did not exist stays missing, even once it does.
    EXPECT_FALSE(cache.FileExists("later\\file.txt"));
    dir.Write("later/file.txt");
    EXPECT_FALSE(cache.FileExists("later\\file.txt"));
    // The missing directory has an entry as well: one for roms and one for later.
    EXPECT_EQ(cache.entries.count, 2);
}

TEST_F(DirManagerTest, DirectoryTextsDecideTheEntries)
{
    // Relative and absolute text of one directory are one text once joined
    // with the start directory; case differences give the same key.
    cache.FileExists("roms\\a");
    cache.FileExists((dir.System() + "ROMS\\b").c_str());
    EXPECT_EQ(cache.entries.count, 1);
    // Another spelling of the same directory is another entry.
    EXPECT_TRUE(cache.FileExists(".\\roms\\pacman.zip"));
    EXPECT_TRUE(cache.FileExists("config\\..\\roms\\pacman.zip"));
    EXPECT_EQ(cache.entries.count, 3);

    DirEntry* entry = cache.FindDir((dir.System() + "roms\\").c_str());
    ASSERT_NE(entry, nullptr);
    // The key covers the full directory text with its trailing separator, letter case folded.
    EXPECT_EQ(entry->key, g_CRC32.Calcistr((dir.System() + "ROMS\\").c_str()));
    EXPECT_EQ(cache.FindDir("C:\\NEVER\\"), nullptr);
}

TEST_F(DirManagerTest, RelativePathsComeFromTheStartDirectory)
{
    // The current directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    std::string saved = hostfs::CurrentDir();
    TempDir elsewhere;
    elsewhere.Write("roms/other.zip");
    ASSERT_TRUE(hostfs::ChangeDir(elsewhere.Path()));
    EXPECT_TRUE(cache.FileExists("roms\\pacman.zip"));
    EXPECT_FALSE(cache.FileExists("roms\\other.zip"));
    hostfs::ChangeDir(saved);
}

TEST_F(DirManagerTest, HostFormPathsSplitAtTheirLastSlash)
{
    EXPECT_TRUE(cache.FileExists((dir.Path() + "/roms/pacman.zip").c_str()));
    EXPECT_FALSE(cache.FileExists((dir.Path() + "/roms/dkong.zip").c_str()));
}

TEST_F(DirManagerTest, EqualKeysAreIndistinguishable)
{
    // Two different names with one CRC. Only the first is written, yet the second is reported as
    // present, because names are compared by key alone.
    ASSERT_EQ(g_CRC32.Calcistr("l98cu.zip"), g_CRC32.Calcistr("pvdba.zip"));
    dir.Write("keys/l98cu.zip");
    EXPECT_TRUE(cache.FileExists("keys\\PVDBA.ZIP"));
}

TEST_F(DirManagerTest, UnreadableDirectoryAnswersFalseForEveryName)
{
    // olvanti.ocf is a file, so it cannot be listed as a directory.
    EXPECT_FALSE(cache.FileExists("config\\olvanti.ocf\\inner"));
    EXPECT_FALSE(cache.FileExists("missing\\x"));
}

TEST_F(DirManagerTest, LongPathsWork)
{
    // The directory part alone is 362 characters, past the 260 of Windows' MAX_PATH, while each
    // single name stays short enough for common file systems.
    std::string deep = std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(120, 'c');
    dir.Write(deep + "/Game.zip");
    std::string system = deep;
    std::replace(system.begin(), system.end(), '/', '\\');
    EXPECT_TRUE(cache.FileExists((system + "\\GAME.ZIP").c_str()));
}

TEST_F(DirManagerTest, DirStringListListsAfreshWithoutCaching)
{
    List names;
    EXPECT_TRUE(cache.GetDirStringList((dir.System() + "roms\\").c_str(), &names));
    std::vector<std::string> got;
    for (ListItem* node = names.head; node; node = node->next)
        got.push_back(*static_cast<std::string*>(node->item));
    DelStrList(names);
    // Unlike the keys, the listed names keep the letter case they have on disk.
    EXPECT_THAT(got, UnorderedElementsAre("PACMAN.ZIP", "Galaga.zip"));
    EXPECT_EQ(cache.entries.count, 0);

    // True does not mean that the directory exists: a missing one gives true and no names.
    EXPECT_TRUE(cache.GetDirStringList((dir.System() + "missing\\").c_str(), &names));
    EXPECT_EQ(names.count, 0);
}

TEST_F(DirManagerTest, LargeSortedDirectory)
{
    // Names created in sorted order, as some file systems also list them.
    for (int i = 0; i < 3000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "big/GAME%05d.ZIP", i);
        dir.Write(name);
    }
    for (int i = 0; i < 3000; i += 7) {
        char name[32];
        std::snprintf(name, sizeof name, "big\\game%05d.zip", i);
        EXPECT_TRUE(cache.FileExists(name)) << name;
    }
    // The names run from GAME00000 to GAME02999, so this is the first number past the end.
    EXPECT_FALSE(cache.FileExists("big\\game03000.zip"));
}

TEST(DirManagerSingleton, FreeFunctionAsksTheOneInstance)
{
    TempDir dir;
    dir.Write("Lists/Favorite.xml");
    DirManager::Instance()->basepath = dir.System();
    EXPECT_TRUE(FileExists("lists\\favorite.xml"));
    EXPECT_TRUE(FileExists(std::string("LISTS\\FAVORITE.XML")));
    EXPECT_FALSE(FileExists(nullptr));
    // Both spellings share one entry and the null path adds none. The count also relies on nothing
    // having queried the shared instance earlier in the process.
    EXPECT_EQ(DirManager::Instance()->entries.count, 1);
}

TEST(BinTreeTest, EqualKeysGoLeftGreaterRight)
{
    BinTree root(50);
    // The second 50 goes left of the root, and 30 then goes left of that 50. 0xFFFFFFFF ends up
    // rightmost because keys compare as unsigned; as a signed -1 it would go left.
    for (uint32_t key : {50u, 70u, 30u, 60u, 0xFFFFFFFFu})
        root.AddToTree(key);
    ASSERT_NE(root.left, nullptr);
    EXPECT_EQ(root.left->value, 50u);
    EXPECT_EQ(root.left->parent, &root);
    EXPECT_EQ(root.left->left->value, 30u);
    EXPECT_EQ(root.right->value, 70u);
    EXPECT_EQ(root.right->left->value, 60u);
    EXPECT_EQ(root.right->right->value, 0xFFFFFFFFu);
    for (uint32_t key : {50u, 70u, 30u, 60u, 0xFFFFFFFFu})
        EXPECT_TRUE(root.InTree(key)) << key;
    // Each of these absent keys ends its search at a different empty branch.
    for (uint32_t key : {0u, 40u, 55u, 65u, 80u})
        EXPECT_FALSE(root.InTree(key)) << key;
}

// Builds, searches and frees a chain of ascending or descending keys on a
// thread with a small stack: a walk that recursed once per level would run
// out of it long before the chain's end.
struct ChainRun {
    bool descending = false;
    uint32_t length = 0;
    // Both results start at the failing value, so a thread that did no work cannot pass.
    bool allFound = false;
    bool missingFound = true;
};

void* RunChain(void* arg)
{
    ChainRun* run = static_cast<ChainRun*>(arg);
    // Keys are the even numbers from 2 to twice the length, in either order, which leaves every
    // odd number absent.
    auto key = [run](uint32_t i) { return run->descending ? 2 * (run->length - i) : 2 * i + 2; };
    BinTree* root = new BinTree(key(0));
    for (uint32_t i = 1; i < run->length; ++i)
        root->AddToTree(key(i));
    run->allFound = true;
    // The last 64 keys lie deepest, so each search walks almost the whole chain. The length must
    // be at least 64, or the unsigned subtraction wraps.
    for (uint32_t i = run->length - 64; i < run->length; ++i)
        run->allFound = run->allFound && root->InTree(key(i));
    // One key lies below the smallest and one above the largest. Whichever way the chain leans,
    // one of them walks it to the end.
    run->missingFound = root->InTree(1) || root->InTree(2 * run->length + 1);
    // Freeing is under test too: the destructor has to release the whole chain within the same
    // small stack.
    delete root;
    return nullptr;
}

TEST(BinTreeTest, DegenerateChainsNeedNoStackPerLevel)
{
    for (bool descending : {false, true}) {
        ChainRun run;
        run.descending = descending;
        run.length = 16384;
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        // 128 KiB over 16384 levels leaves 8 bytes a level, too little for a call frame at each.
        pthread_attr_setstacksize(&attr, 128 * 1024);
        pthread_t thread;
        ASSERT_EQ(pthread_create(&thread, &attr, RunChain, &run), 0);
        // The thread writes into run, which lives on this stack, so it must have ended before the
        // results are read or run goes out of scope.
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attr);
        EXPECT_TRUE(run.allFound) << descending;
        EXPECT_FALSE(run.missingFound) << descending;
    }
}

}  // namespace
