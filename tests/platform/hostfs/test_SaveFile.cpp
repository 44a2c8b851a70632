#include "platform/hostfs/hostfs.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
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

// What a save that wrote the file would have changed: the inode (a rename
// brings a new one) and the modification time, to the nanosecond.
struct Identity {
    ino_t inode = 0;
    timespec modified = {};
    bool operator==(const Identity& other) const
    {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

Identity IdentityOf(const std::string& hostPath)
{
    struct stat st = {};
    stat(hostPath.c_str(), &st);
    return Identity{st.st_ino, st.st_mtim};
}

// Dates the file back, so that any write would show in its time.
void MakeOld(const std::string& hostPath)
{
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, hostPath.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

TEST(SaveFile, AFileThatAlreadyHoldsTheContentIsLeftAlone)
{
    const hostfs::SaveWriter writeOld = [](FILE* file) { return std::fputs(kOld.c_str(), file) >= 0; };
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> save;
    };
    const Case cases[] = {
        {"content in memory", [](const std::string& path) { return hostfs::SaveFile(path, kOld); }},
        {"content from a writer", [&](const std::string& path) { return hostfs::SaveFile(path, writeOld); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir start;
        start.Write("lists/ARCADE.nfo", kOld);
        start.Write("store/favorite.xml", kOld);
        fs::create_symlink("../store/favorite.xml", start.Host("lists/favorite.xml"));
        MakeOld(start.Host("lists/ARCADE.nfo"));
        MakeOld(start.Host("store/favorite.xml"));
        const Identity position = IdentityOf(start.Host("lists/ARCADE.nfo"));
        const Identity linked = IdentityOf(start.Host("store/favorite.xml"));

        EXPECT_TRUE(c.save(start.System() + "lists\\ARCADE.nfo"));
        EXPECT_TRUE(c.save(start.System() + "lists\\favorite.xml"));
        EXPECT_TRUE(IdentityOf(start.Host("lists/ARCADE.nfo")) == position) << "the unchanged file was written";
        EXPECT_TRUE(IdentityOf(start.Host("store/favorite.xml")) == linked) << "the link's target was written";
        EXPECT_TRUE(fs::is_symlink(start.Host("lists/favorite.xml")));
        EXPECT_EQ(Names(start.Host("lists")).size(), 2u);
        EXPECT_EQ(Names(start.Host("store")), std::vector<std::string>{"favorite.xml"});
    }
}

// Only a file equal to the byte is left; any other is replaced, and a pipe
// in the file's place is neither waited on nor read.
TEST(SaveFile, AnyDifferenceIsWritten)
{
    std::string sameSize = kOld;
    sameSize.back() = ' ';
    const struct {
        const char* what;
        std::string old;
    } cases[] = {
        {"the same size", sameSize},
        {"one byte more", kOld + "x"},
        {"one byte less", kOld.substr(0, kOld.size() - 1)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir start;
        start.Write("lists/ARCADE.nfo", c.old);
        MakeOld(start.Host("lists/ARCADE.nfo"));
        const Identity before = IdentityOf(start.Host("lists/ARCADE.nfo"));
        ASSERT_TRUE(hostfs::SaveFile(start.System() + "lists\\ARCADE.nfo", kOld));
        EXPECT_EQ(start.Read("lists/ARCADE.nfo"), kOld);
        EXPECT_FALSE(IdentityOf(start.Host("lists/ARCADE.nfo")) == before);
    }

    TempDir start;
    start.MakeDir("lists");
    ASSERT_EQ(mkfifo(start.Host("lists/ARCADE.nfo").c_str(), 0644), 0);
    const std::string path = start.System() + "lists\\ARCADE.nfo";
    const int status = InChild([&] {
        alarm(10);
        _exit(hostfs::SaveFile(path, kOld) ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "the save waited on the pipe";
    // A pipe is none of the program's files: the save is refused, and the
    // pipe stays.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    struct stat after;
    ASSERT_EQ(lstat(start.Host("lists/ARCADE.nfo").c_str(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

// A process id that no process has: a child that has ended and been
// waited for (its id is not given out again at once).
pid_t EndedProcess()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST(SaveFile, LeftoversOfKilledSavesOfTheFileAreRemovedAndNothingElse)
{
    const std::string dead = std::to_string(EndedProcess());
    const std::string live = std::to_string(getppid());
    const std::string mine = std::to_string(getpid());
    for (const bool unchanged : {false, true}) {
        SCOPED_TRACE(unchanged ? "a save that writes nothing" : "a save that writes");
        TempDir start;
        start.Write("lists/favorite.xml", unchanged ? kOld : "old");
        const std::vector<std::string> removed = {
            ".favorite.xml.tmp" + dead + "-1",
            ".favorite.xml.tmp" + dead + "-12",
            ".favorite.xml.tmp" + mine + "-3",  // an earlier process with this id: dated back below
        };
        const std::vector<std::string> kept = {
            ".favorite.xml.tmp" + live + "-1",   // a save that may be running
            ".favorite.xml.tmp" + mine + "-4",   // this process's, made during this run
            ".favorite.xml.tmp" + dead + "-1x",  // not of the form
            ".favorite.xml.tmp" + dead + "-",
            ".favorite.xml.tmp-" + dead + "-1",
            ".favorite.xml.tmp" + dead,
            "favorite.xml.tmp" + dead + "-1",
            ".favorite.xml.tmp99999999999-1",
            ".other.xml.tmp" + dead + "-1",  // another file's
            ".favorite.xml.tmp" + dead + "-5",  // a directory
            ".favorite.xml.tmp" + dead + "-6",  // a link
        };
        for (const std::string& name : removed)
            start.Write("lists/" + name, "left");
        for (size_t i = 0; i + 2 < kept.size(); ++i)
            start.Write("lists/" + kept[i], "left");
        start.MakeDir("lists/" + kept[kept.size() - 2]);
        fs::create_symlink("favorite.xml", start.Host("lists/" + kept.back()));
        MakeOld(start.Host("lists/" + removed.back()));

        ASSERT_TRUE(hostfs::SaveFile(start.System() + "lists\\favorite.xml", kOld));
        const std::vector<std::string> names = Names(start.Host("lists"));
        std::set<std::string> expected(kept.begin(), kept.end());
        expected.insert("favorite.xml");
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
        EXPECT_EQ(start.Read("lists/favorite.xml"), kOld);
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
