#include "platform/hostfs/readgate.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

using hostfs::FileKind;
using hostfs::ReadableFile;

class ReadGateTest : public ::testing::Test {
protected:
    void SetUp() override { hostfs::ForgetFailures(); }
    TempDir dir;
};

// Whatever the name stands for that is no regular file, the gate answers at
// once (a pipe with no writer would block a plain open for ever) and says
// what it is.
TEST_F(ReadGateTest, RefusesWhatIsNoRegularFileWithoutBlocking)
{
    ASSERT_EQ(mkfifo(dir.Host("pipe.xml").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.Host("zero.xml"));
    dir.MakeDir("folder.xml");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"pipe.xml", "a named pipe, not a regular file"},
        {"zero.xml", "a character device, not a regular file"},
        {"folder.xml", "a directory, not a regular file"},
    };
    for (const auto& c : cases) {
        ReadableFile file(dir.Host(c.name), FileKind::GameList);
        EXPECT_FALSE(file.IsOpen()) << c.name;
        EXPECT_EQ(file.Reason(), c.reason) << c.name;
        EXPECT_FALSE(file.Missing()) << c.name;
        EXPECT_EQ(file.HostPath(), dir.Host(c.name));
    }
}

TEST_F(ReadGateTest, RefusesAFileBeyondItsKindsSizeUnread)
{
    const std::string big = dir.Host("big.skn");
    {
        FILE* f = std::fopen(big.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(ftruncate(fileno(f), hostfs::SizeLimit(FileKind::Setting) + 1), 0);
        std::fclose(f);
    }
    ReadableFile setting(big, FileKind::Setting);
    EXPECT_FALSE(setting.IsOpen());
    EXPECT_EQ(setting.Reason(), "16777217 bytes, more than the 16777216 a setting file may have");
    // The same bytes are a fair size for a game list.
    ReadableFile list(big, FileKind::GameList);
    EXPECT_TRUE(list.IsOpen()) << list.Reason();
    EXPECT_EQ(list.Size(), hostfs::SizeLimit(FileKind::Setting) + 1);
}

TEST_F(ReadGateTest, OpensARegularFileBlockingAndNotInherited)
{
    dir.Write("Lists/Arcade.xml", "<GameList/>");
    // Found without regard to letter case, as every path of the system is.
    ReadableFile file(dir.Host("lists/ARCADE.XML"), FileKind::GameList);
    ASSERT_TRUE(file.IsOpen()) << file.Reason();
    EXPECT_EQ(file.HostPath(), dir.Host("Lists/Arcade.xml"));
    EXPECT_EQ(file.Size(), 11);
    EXPECT_EQ(fcntl(file.Descriptor(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(fcntl(file.Descriptor(), F_GETFD) & FD_CLOEXEC, 0);

    // The library's name opens this very file even once the path names another.
    const std::string name = file.LibraryName();
    std::filesystem::rename(dir.Host("Lists/Arcade.xml"), dir.Host("Lists/Old.xml"));
    dir.Write("Lists/Arcade.xml", "other");
    EXPECT_EQ(ReadHostBytes(name), "<GameList/>");

    FILE* stream = file.TakeStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(file.IsOpen());
    std::fclose(stream);
}

TEST_F(ReadGateTest, AMissingFileIsMissingAndNotRemembered)
{
    ReadableFile file(dir.Host("snap/none.png"), FileKind::Picture);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Missing());
    dir.Write("snap/none.png", "png");
    EXPECT_TRUE(ReadableFile(dir.Host("snap/none.png"), FileKind::Picture).IsOpen());
}

// A failure is reported once: the same file is not opened again until it
// changes, and then it is.
TEST_F(ReadGateTest, AFailedFileIsNotOpenedAgainUntilItChanges)
{
    dir.Write("snap/bad.png", "damaged");
    {
        ReadableFile first(dir.Host("snap/bad.png"), FileKind::Picture);
        ASSERT_TRUE(first.IsOpen());
        first.MarkFailed();
    }
    ReadableFile again(dir.Host("snap/bad.png"), FileKind::Picture);
    EXPECT_FALSE(again.IsOpen());
    EXPECT_TRUE(again.FailedBefore());

    // A refusal by the gate counts as a failure too.
    ASSERT_EQ(mkfifo(dir.Host("pipe.png").c_str(), 0600), 0);
    EXPECT_FALSE(ReadableFile(dir.Host("pipe.png"), FileKind::Picture).FailedBefore());
    EXPECT_TRUE(ReadableFile(dir.Host("pipe.png"), FileKind::Picture).FailedBefore());

    dir.Write("snap/bad.png", "mended, and longer");
    ReadableFile mended(dir.Host("snap/bad.png"), FileKind::Picture);
    EXPECT_TRUE(mended.IsOpen()) << mended.Reason();

    // And one whose failure was found after the gate's file was closed.
    hostfs::RememberFailure(dir.Host("snap/bad.png"), FileKind::Picture);
    EXPECT_TRUE(ReadableFile(dir.Host("snap/bad.png"), FileKind::Picture).FailedBefore());
}

}  // namespace
