#include "platform/hostfs/fileview.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using hostfs::FileKind;
using hostfs::FileView;
using Reading = FileView::Reading;

class FileViewTest : public ::testing::Test {
protected:
    void SetUp() override { hostfs::ForgetFailures(); }

    // A file of `size` bytes, none of them zero.
    std::string Make(const std::string& name, size_t size)
    {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        dir.Write(name, bytes);
        return bytes;
    }

    TempDir dir;
};

// Every page of the view, touched as a reader touches them.
std::string Touch(const FileView& view)
{
    return std::string(view.Data(), view.Size());
}

// Another program cuts the file between the moment the view was made and
// the reading of its pages: the lost pages read as zeros, the process goes
// on and the view says it was cut short. Large files are mapped, small
// ones copied; both tell.
TEST_F(FileViewTest, AFileCutShortWhileReadIsDamagedNotACrash)
{
    const long page = sysconf(_SC_PAGESIZE);
    const struct {
        size_t size;
        Reading reading;
        off_t cutTo;
    } cases[] = {
        {1 << 20, Reading::Whole, 0},
        {1 << 20, Reading::Whole, 5000},
        {1 << 20, Reading::AsFarAsNeeded, 0},
        {1 << 20, Reading::AsFarAsNeeded, 5000},
        {1 << 20, Reading::AsFarAsNeeded, 16 * page},
        {1 << 20, Reading::AsFarAsNeeded, (1 << 20) - 1},
        {1000, Reading::Whole, 10},
    };
    for (const auto& c : cases) {
        const std::string bytes = Make("cache.bls", c.size);
        FileView view(dir.Host("cache.bls"), c.reading, FileKind::ListCache);
        ASSERT_TRUE(view.IsOpen()) << view.File().Reason();
        ASSERT_EQ(view.Size(), c.size);
        EXPECT_FALSE(view.CutShort());
        ASSERT_EQ(truncate(dir.Host("cache.bls").c_str(), c.cutTo), 0);

        const std::string seen = Touch(view);
        EXPECT_TRUE(view.CutShort()) << c.size << " cut to " << c.cutTo;
        // What lies past the cut is zeros wherever the view is mapped, never
        // bytes of some other file; a copy keeps what it read.
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i] != bytes[i] && seen[i] != '\0') {
                ADD_FAILURE() << "byte " << i << " of a file cut to " << c.cutTo << " is neither its own nor zero";
                break;
            }
        }
        EXPECT_EQ(seen.substr(0, static_cast<size_t>(c.cutTo)), bytes.substr(0, static_cast<size_t>(c.cutTo)));
    }
}

TEST_F(FileViewTest, AWholeFileIsItsBytes)
{
    for (size_t size : {size_t(0), size_t(100), size_t(64 * 1024), size_t(3 << 20)}) {
        const std::string bytes = Make("snap.gif", size);
        for (Reading reading : {Reading::Whole, Reading::AsFarAsNeeded}) {
            FileView view(dir.Host("snap.gif"), reading);
            ASSERT_TRUE(view.IsOpen()) << size;
            EXPECT_EQ(Touch(view), bytes) << size;
            EXPECT_FALSE(view.CutShort()) << size;
        }
    }
}

// More views alive at once than there are guarded mappings: the rest are
// copies, as safe to have cut short.
TEST_F(FileViewTest, ManyViewsAtOnce)
{
    const std::string bytes = Make("big.gif", 128 * 1024);
    std::vector<std::unique_ptr<FileView>> views;
    for (int i = 0; i < 100; ++i) {
        views.push_back(std::make_unique<FileView>(dir.Host("big.gif"), Reading::AsFarAsNeeded));
        ASSERT_TRUE(views.back()->IsOpen());
    }
    ASSERT_EQ(truncate(dir.Host("big.gif").c_str(), 0), 0);
    for (const auto& view : views) {
        Touch(*view);
        EXPECT_TRUE(view->CutShort());
    }
}

TEST_F(FileViewTest, WhatIsNoRegularFileIsRefusedByTheGate)
{
    ASSERT_EQ(mkfifo(dir.Host("pipe.bls").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.Host("zero.bls"));
    dir.Write("huge.bls");
    ASSERT_EQ(truncate(dir.Host("huge.bls").c_str(), 2LL << 30), 0);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"pipe.bls", "a named pipe, not a regular file"},
        {"zero.bls", "a character device, not a regular file"},
        {"huge.bls", "2147483648 bytes, more than the 268435456 a list cache may have"},
    };
    for (const auto& c : cases) {
        FileView view(dir.Host(c.name), Reading::Whole, FileKind::ListCache);
        EXPECT_FALSE(view.IsOpen()) << c.name;
        EXPECT_EQ(view.File().Reason(), c.reason);
        EXPECT_EQ(view.Data(), nullptr);
    }
}

// Killed by the signal, or, in a sanitizer's build, by the sanitizer's
// own handler, which the guard hands other bus errors to.
bool EndedByTheBusError(int status)
{
    return (WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS) || (WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

// The guard takes only the bus errors of views' pages: any other still
// ends the process as it would have.
TEST_F(FileViewTest, ABusErrorElsewhereStillEndsTheProcess)
{
    Make("other.bin", 1 << 20);
    Make("view.bin", 1 << 20);
    EXPECT_EXIT(
        {
            const FileView view(dir.Host("view.bin"), Reading::AsFarAsNeeded);
            const int fd = open(dir.Host("other.bin").c_str(), O_RDONLY);
            void* map = mmap(nullptr, 1 << 20, PROT_READ, MAP_PRIVATE, fd, 0);
            if (truncate(dir.Host("other.bin").c_str(), 0) != 0)
                _exit(2);
            _exit(static_cast<volatile const char*>(map)[1 << 19]);
        },
        EndedByTheBusError, "");
}

}  // namespace
