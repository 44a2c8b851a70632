#include "platform/hostfs/hostfs.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kOld = "<GameList>\r\n<Number_Of_Entries>3</Number_Of_Entries>\r\n</GameList>\r\n";

// The names in a host directory: after a save only the saved file may be
// there, never a temporary one beside it.
std::vector<std::string> Names(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

// Runs the body in a child process and gives its wait status, so that a
// limit or a kill never reaches the test itself. The child starts with the
// default action for SIGXFSZ, whatever earlier saves of this process did.
template <typename Body>
int InChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(SaveFile, ReplacesTheFileUnderItsOwnNameAndLeavesNothingBeside)
{
    TempDir start;
    start.Write("Lists/Games.BLS", "an old cache, longer than the new one");
    ASSERT_TRUE(hostfs::SaveFile(start.System() + "LISTS\\games.bls", std::string("new")));
    EXPECT_EQ(start.Read("Lists/Games.BLS"), "new");
    EXPECT_EQ(Names(start.Host("Lists")), std::vector<std::string>{"Games.BLS"});

    ASSERT_TRUE(hostfs::SaveFile(start.System() + "lists\\Fresh.bls", std::string()));
    EXPECT_TRUE(start.Exists("Lists/Fresh.bls"));
    EXPECT_EQ(start.Read("Lists/Fresh.bls"), "");

    // A name as long as the host allows still leaves room for the temporary
    // file's.
    const std::string longest(255, 'n');
    ASSERT_TRUE(hostfs::SaveFile(start.System() + longest, std::string("long")));
    EXPECT_EQ(start.Read(longest), "long");
}

TEST(SaveFile, AMissingDirectoryIsAFailureNamingTheHostPath)
{
    TempDir start;
    hostfs::SaveError error;
    EXPECT_FALSE(hostfs::SaveFile(start.System() + "NoDir\\x.bls", std::string("x"), &error));
    EXPECT_EQ(error.code, ENOENT);
    EXPECT_EQ(error.hostPath, start.Host("NoDir/x.bls"));
    EXPECT_FALSE(start.Exists("NoDir"));
}

// Whatever step fails, the old file keeps every byte and the temporary file
// is gone.
TEST(SaveFile, AFailedWriteKeepsTheOldFileWhole)
{
    struct Case {
        const char* what;
        hostfs::SaveWriter writer;
        int code;
    };
    const Case cases[] = {
        {"a writer that fails with a reason",
         [](FILE* file) {
             std::fputs("<GameList>\r\n<Num", file);
             errno = ENOSPC;
             return false;
         },
         ENOSPC},
        {"a writer that fails without one", [](FILE*) { return false; }, EIO},
        {"a stream closed under the writer's feet",
         [](FILE* file) {
             close(fileno(file));
             return std::fputs(std::string(100000, 'x').c_str(), file) >= 0;
         },
         EBADF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir start;
        start.Write("lists/favorite.xml", kOld);
        hostfs::SaveError error;
        EXPECT_FALSE(hostfs::SaveFile(start.System() + "lists\\favorite.xml", c.writer, &error));
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(start.Read("lists/favorite.xml"), kOld);
        EXPECT_EQ(Names(start.Host("lists")), std::vector<std::string>{"favorite.xml"});
    }
}

TEST(SaveFile, TheFileSizeLimitFailsTheSaveInsteadOfEndingTheProcess)
{
    TempDir start;
    start.Write("lists/favorite.xml", kOld);
    const std::string path = start.System() + "lists\\favorite.xml";
    const int status = InChild([&] {
        rlimit limit{2048, 2048};
        setrlimit(RLIMIT_FSIZE, &limit);
        hostfs::SaveError error;
        const bool saved = hostfs::SaveFile(path, std::string(10000, 'x'), &error);
        _exit(!saved && error.code == EFBIG ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(start.Read("lists/favorite.xml"), kOld);
    EXPECT_EQ(Names(start.Host("lists")), std::vector<std::string>{"favorite.xml"});
}

// The log is appended through Open, and may be the first file to pass the
// limit.
TEST(SaveFile, AnAppendPastTheFileSizeLimitFailsWithoutEndingTheProcess)
{
    TempDir start;
    start.Write("olvanti.log", "first line\n");
    const std::string path = start.System() + "olvanti.log";
    const int status = InChild([&] {
        rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        FILE* log = hostfs::Open(path, "a");
        const bool refused = std::fputs(std::string(100, 'x').c_str(), log) < 0 || std::fflush(log) != 0;
        const int code = errno;
        std::fclose(log);
        _exit(refused && code == EFBIG ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The emulators the front end starts keep the default: a limit set for
// them ends them as it would anywhere else.
TEST(SaveFile, ChildProgramsKeepTheDefaultForTheFileSizeSignal)
{
    TempDir start;
    ASSERT_TRUE(hostfs::SaveFile(start.System() + "saved.txt", std::string("x")));
    // Exits 1 when the shell ignores SIGXFSZ (25, bit 24 of SigIgn).
    const int result = hostfs::RunCommand(
        "exit $(( (0x$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status) >> 24) & 1 ))");
    ASSERT_TRUE(WIFEXITED(result));
    EXPECT_EQ(WEXITSTATUS(result), 0);
}

TEST(SaveFile, AProcessKilledBeforeTheRenameLeavesTheOldFile)
{
    TempDir start;
    start.Write("lists/favorite.xml", kOld);
    const std::string path = start.System() + "lists\\favorite.xml";
    const int status = InChild([&] {
        setenv("OLVANTI_KILL_AT_SAVE", "favorite.xml", 1);
        hostfs::SaveFile(start.System() + "lists\\other.xml", std::string("other"));
        hostfs::SaveFile(path, std::string("new"));
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(start.Read("lists/favorite.xml"), kOld);
    EXPECT_EQ(start.Read("lists/other.xml"), "other");
}

TEST(SaveFile, ALinkStaysALinkAndItsTargetIsSaved)
{
    TempDir start;
    start.Write("store/favorite.xml", kOld);
    start.MakeDir("lists");
    fs::create_symlink("../store/favorite.xml", start.Host("lists/favorite.xml"));
    // A link to a link, and a link whose target is not there yet.
    fs::create_symlink("favorite.xml", start.Host("lists/again.xml"));
    fs::create_symlink(start.Host("store/later.xml"), start.Host("lists/later.xml"));

    ASSERT_TRUE(hostfs::SaveFile(start.System() + "lists\\again.xml", std::string("new")));
    ASSERT_TRUE(hostfs::SaveFile(start.System() + "lists\\later.xml", std::string("later")));
    EXPECT_TRUE(fs::is_symlink(start.Host("lists/favorite.xml")));
    EXPECT_TRUE(fs::is_symlink(start.Host("lists/again.xml")));
    EXPECT_TRUE(fs::is_symlink(start.Host("lists/later.xml")));
    EXPECT_EQ(start.Read("store/favorite.xml"), "new");
    EXPECT_EQ(start.Read("store/later.xml"), "later");
    EXPECT_EQ(Names(start.Host("store")).size(), 2u);

    fs::create_symlink("loop.xml", start.Host("lists/loop.xml"));
    hostfs::SaveError error;
    EXPECT_FALSE(hostfs::SaveFile(start.System() + "lists\\loop.xml", std::string("x"), &error));
    EXPECT_EQ(error.code, ELOOP);
}

// Where the file is to be stands something that is no file (a pipe, a
// device, a directory), itself or at the end of a link: the save fails and
// leaves it, rather than renaming a file over the node. The device here is
// a pipe of the test's own: a run as root would otherwise replace the
// machine's /dev/zero.
TEST(SaveFile, WhatIsNoRegularFileIsNotSavedOver)
{
    TempDir start;
    start.MakeDir("lists");
    start.MakeDir("store/folder.bls");
    ASSERT_EQ(mkfifo(start.Host("store/pipe").c_str(), 0600), 0);
    fs::create_symlink(start.Host("store/pipe"), start.Host("lists/linked.bls"));
    ASSERT_EQ(mkfifo(start.Host("lists/pipe.bls").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* hostPath;
        int code;
    } cases[] = {
        {"lists\\linked.bls", "store/pipe", EPERM},
        {"lists\\pipe.bls", "lists/pipe.bls", EPERM},
        {"store\\folder.bls", "store/folder.bls", EISDIR},
    };
    for (const auto& c : cases) {
        hostfs::SaveError error;
        EXPECT_FALSE(hostfs::SaveFile(start.System() + c.name, std::string("cache"), &error)) << c.name;
        EXPECT_EQ(error.code, c.code) << c.name;
        EXPECT_EQ(error.hostPath, start.Host(c.hostPath)) << c.name;
    }
    EXPECT_TRUE(fs::is_fifo(start.Host("store/pipe")));
    EXPECT_TRUE(fs::is_symlink(start.Host("lists/linked.bls")));
    EXPECT_TRUE(fs::is_fifo(start.Host("lists/pipe.bls")));
    EXPECT_TRUE(fs::is_directory(start.Host("store/folder.bls")));
    EXPECT_EQ(Names(start.Host("store")).size(), 2u) << "no temporary file is left";
}

TEST(SaveFile, TheNewFileKeepsTheOldOnesPermissionsAndOwner)
{
    TempDir start;
    start.Write("config/MAME.nfo", "old");
    chmod(start.Host("config/MAME.nfo").c_str(), 0640);
    // Only root can give a file away; as anyone else the owner is the
    // saver anyway.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(start.Host("config/MAME.nfo").c_str(), 1234, 4321), 0);
    }
    ASSERT_TRUE(hostfs::SaveFile(start.System() + "config\\MAME.nfo", std::string("new")));
    struct stat st;
    ASSERT_EQ(stat(start.Host("config/MAME.nfo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 4321u);
    }
}

TEST(SaveFile, MakeDirCreatesOneLevel)
{
    TempDir start;
    EXPECT_TRUE(hostfs::MakeDir(start.System() + "config"));
    EXPECT_TRUE(fs::is_directory(start.Host("config")));
    EXPECT_FALSE(hostfs::MakeDir(start.System() + "config"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_FALSE(hostfs::MakeDir(start.System() + "a\\b"));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
