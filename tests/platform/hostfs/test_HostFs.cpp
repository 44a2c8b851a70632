/*
 * Checks that paths written with drive letters, backslashes and any letter case reach the right
 * host files, and that the file operations accept the same paths. The fixture supplies two
 * temporary trees: drive stands in for the root of every drive letter through OLVANTI_DRIVE_ROOT,
 * and start holds files reached by absolute host paths or through the current directory. Both the
 * variable and the current directory belong to the whole process, so SetUp saves them and TearDown
 * puts them back.
 */
#include "platform/hostfs/hostfs.h"

#include "tests/support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

namespace {

using ::testing::UnorderedElementsAre;

// Each test gets its own drive root and start directory and leaves the
// process's environment and current directory as it found them.
class HostFsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedCwd = hostfs::CurrentDir();
        const char* root = std::getenv("OLVANTI_DRIVE_ROOT");
        m_hadRoot = root != nullptr;
        // The value is copied because the setenv below may invalidate the pointer that getenv
        // returned.
        if (root)
            m_savedRoot = root;
        setenv("OLVANTI_DRIVE_ROOT", drive.Path().c_str(), 1);
    }
    void TearDown() override
    {
        // Leaves the temporary tree first, since a test may have made it the current directory and
        // the TempDir members are destroyed after TearDown.
        hostfs::ChangeDir(m_savedCwd);
        if (m_hadRoot)
            setenv("OLVANTI_DRIVE_ROOT", m_savedRoot.c_str(), 1);
        else
            unsetenv("OLVANTI_DRIVE_ROOT");
    }

    TempDir drive;
    TempDir start;

private:
    std::string m_savedCwd;
    std::string m_savedRoot;
    // Tells a variable that was unset from one set to an empty string, which m_savedRoot alone
    // could not.
    bool m_hadRoot = false;
};

TEST_F(HostFsTest, DriveLetterAndLeadingBackslashMapToTheDriveRoot)
{
    drive.Write("EMU/MAME.EXE");
    EXPECT_EQ(hostfs::ToHost("C:\\EMU\\MAME.EXE"), drive.Host("EMU/MAME.EXE"));
    // The drive letter is dropped whatever it is, so C: and d: lead to the same tree.
    EXPECT_EQ(hostfs::ToHost("d:\\emu\\mame.exe"), drive.Host("EMU/MAME.EXE"));
    EXPECT_EQ(hostfs::ToHost("\\emu\\Mame.Exe"), drive.Host("EMU/MAME.EXE"));
    EXPECT_EQ(hostfs::ToHost("C:\\"), drive.Path() + "/");
    EXPECT_EQ(hostfs::ToHost("\\"), drive.Path() + "/");
}

TEST_F(HostFsTest, UnsetDriveRootIsTheHostRoot)
{
    unsetenv("OLVANTI_DRIVE_ROOT");
    EXPECT_EQ(hostfs::ToHost("C:\\"), "/");
    EXPECT_EQ(hostfs::ToHost("\\"), "/");
    start.Write("Sub/File.txt");
    // Joins a drive letter, an absolute path with forward slashes and a tail with backslashes:
    // both separators count, and only the tail needs its case corrected.
    std::string viaDrive = "C:" + start.Path() + "\\sub\\file.TXT";
    EXPECT_EQ(hostfs::ToHost(viaDrive), start.Host("Sub/File.txt"));
}

TEST_F(HostFsTest, LeadingSlashStaysOnTheHostRoot)
{
    // The start directory comes from getcwd: it must not move under the
    // drive root, or the log and every configuration file would be lost.
    start.Write("config/olvanti.ocf");
    EXPECT_EQ(hostfs::ToHost(start.System() + "CONFIG\\OLVANTI.OCF"), start.Host("config/olvanti.ocf"));
}

TEST_F(HostFsTest, ExactMatchWinsOverOtherCases)
{
    // These three names differ only in case, so the host file system must be case-sensitive.
    // README.TXT, the expected fallback, comes first of them in byte order.
    start.Write("Readme.txt", "mixed");
    start.Write("README.TXT", "upper");
    start.Write("readme.txt", "lower");
    EXPECT_EQ(hostfs::ToHost(start.System() + "Readme.txt"), start.Host("Readme.txt"));
    EXPECT_EQ(hostfs::ToHost(start.System() + "readme.txt"), start.Host("readme.txt"));
    // No exact match: the choice among several does not depend on the
    // listing order.
    EXPECT_EQ(hostfs::ToHost(start.System() + "ReadMe.Txt"), start.Host("README.TXT"));
}

TEST_F(HostFsTest, MissingComponentsKeepTheirCase)
{
    start.MakeDir("Lists");
    // LISTS is found as Lists, while the missing NewFile.Xml is passed on as written. That lets
    // Open create a new file inside an existing directory whose name was given in another case.
    EXPECT_EQ(hostfs::ToHost(start.System() + "LISTS\\NewFile.Xml"), start.Host("Lists/NewFile.Xml"));
    EXPECT_EQ(hostfs::ToHost(start.System() + "NoDir\\Sub\\File.Dat"), start.Host("NoDir/Sub/File.Dat"));

    FILE* file = hostfs::Open(start.System() + "lists\\Favorite.XML", "wb");
    ASSERT_NE(file, nullptr);
    fclose(file);
    EXPECT_TRUE(start.Exists("Lists/Favorite.XML"));
}

TEST_F(HostFsTest, RelativePathsStayRelativeToTheCurrentDirectory)
{
    start.Write("Roms/PacMan.zip");
    ASSERT_TRUE(hostfs::ChangeDir(start.Path()));
    EXPECT_EQ(hostfs::ToHost("roms\\PACMAN.ZIP"), "Roms/PacMan.zip");
    // A drive without a root is the current directory of that drive.
    EXPECT_EQ(hostfs::ToHost("C:roms\\PACMAN.ZIP"), "Roms/PacMan.zip");
    // Dot components are kept, not folded away, and the name after each of them is still matched
    // against the disk.
    EXPECT_EQ(hostfs::ToHost(".\\roms\\..\\ROMS\\pacman.zip"), "./Roms/../Roms/PacMan.zip");
    EXPECT_TRUE(hostfs::Exists("ROMS\\pacman.zip"));
    EXPECT_EQ(hostfs::ToHost(""), "");
}

TEST_F(HostFsTest, TrailingSeparatorAndDoubledSeparators)
{
    start.MakeDir("Skins/Shared");
    EXPECT_EQ(hostfs::ToHost(start.System() + "skins\\\\shared\\"), start.Host("Skins/Shared/"));
}

TEST_F(HostFsTest, IsAbsolute)
{
    struct Case { const char* path; bool absolute; };
    // This differs from what ToHost does with the same forms: "\\FE\\ROMS" is not absolute
    // although it maps to the drive root, and "c:roms" is absolute although it maps to a relative
    // path. The character before the colon must be a letter, so "1:x" fails.
    const Case cases[] = {
        {"C:\\FE\\", true}, {"c:roms", true}, {"/home/fe", true},
        {"\\FE\\ROMS", false}, {"roms\\x.zip", false}, {"", false}, {"1:x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hostfs::IsAbsolute(c.path), c.absolute) << c.path;
}

TEST_F(HostFsTest, ListDirLeavesOutDotEntries)
{
    start.Write("A.ZIP");
    start.Write("b.zip");
    start.MakeDir("Sub");
    // The stale entry shows that ListDir replaces the contents of the vector instead of adding to
    // them.
    std::vector<std::string> names = {"stale"};
    ASSERT_TRUE(hostfs::ListDir(start.System(), &names));
    EXPECT_THAT(names, UnorderedElementsAre("A.ZIP", "b.zip", "Sub"));

    ASSERT_TRUE(hostfs::ListDir(start.System() + "SUB", &names));
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(hostfs::ListDir(start.System() + "missing", &names));

    ASSERT_TRUE(hostfs::ChangeDir(start.Path()));
    // An empty path lists the current directory here, whereas ChangeDir refuses one.
    ASSERT_TRUE(hostfs::ListDir("", &names));
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(HostFsTest, ChangeDirAndCurrentDir)
{
    start.MakeDir("Work");
    ASSERT_TRUE(hostfs::ChangeDir(start.System() + "WORK\\"));
    // The current directory is reported with symbolic links resolved, so the expected path must be
    // made canonical too in case the temporary directory lies behind a link.
    EXPECT_EQ(hostfs::CurrentDir(), std::filesystem::canonical(start.Host("Work")).string());
    EXPECT_FALSE(hostfs::ChangeDir(start.System() + "missing"));
    EXPECT_FALSE(hostfs::ChangeDir(""));
}

TEST_F(HostFsTest, StatAndExists)
{
    start.Write("Data/Five.bin", "12345");
    hostfs::FileInfo info;
    ASSERT_TRUE(hostfs::Stat(start.System() + "data\\five.BIN", &info));
    EXPECT_EQ(info.size, 5);
    EXPECT_FALSE(info.isDirectory);
    EXPECT_NE(info.modified, 0);
    ASSERT_TRUE(hostfs::Stat(start.System() + "DATA", &info));
    EXPECT_TRUE(info.isDirectory);
    EXPECT_FALSE(hostfs::Stat(start.System() + "nothing", &info));
    EXPECT_TRUE(hostfs::Exists(start.System() + "DATA\\FIVE.BIN"));
    EXPECT_FALSE(hostfs::Exists(start.System() + "DATA\\SIX.BIN"));
}

TEST_F(HostFsTest, RunCommandGivesTheShellsResult)
{
    // The result is a wait status, not the exit code itself, so it has to go through WIFEXITED and
    // WEXITSTATUS before it is compared with 3.
    int result = hostfs::RunCommand("exit 3");
    ASSERT_TRUE(WIFEXITED(result));
    EXPECT_EQ(WEXITSTATUS(result), 3);
}

}  // namespace
