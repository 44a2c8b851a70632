#include "core/log.h"

#include "tests/support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using ::testing::MatchesRegex;

// The first call of a run empties the file, so every scenario runs as a run
// of its own: a child process whose log state starts fresh. This process
// itself never logs.
#define IN_FRESH_RUN(...) \
    EXPECT_EXIT({ __VA_ARGS__; _exit(0); }, ::testing::ExitedWithCode(0), "")

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A time stamp: clock() right-aligned in nine columns, then " : ".
const char* const kStamp = " {0,8}[0-9]{1,9} : ";

TEST(LogDeathTest, FreshRunRecreatesTheFileWithItsBanner)
{
    TempDir dir;
    dir.Write("olvanti.log", "stale line of an earlier run\n");
    IN_FRESH_RUN({
        SetLogPath(dir.System().c_str());
        Log("setting app path");
        Log("%s has %d games", "MAME", 42);
    });
    std::string text = dir.Read("olvanti.log");
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 4u) << text;
    EXPECT_EQ(lines[0], "******************");
    EXPECT_THAT(lines[1], MatchesRegex(std::string(kStamp) + "Log System initted"));
    EXPECT_THAT(lines[2], MatchesRegex(std::string(kStamp) + "setting app path"));
    EXPECT_THAT(lines[3], MatchesRegex(std::string(kStamp) + "MAME has 42 games"));
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(9, 3), " : ") << lines[i];
    // Lines end in a bare line feed.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(LogDeathTest, LineBreaksAroundTheMessageAddNoLines)
{
    // Code written for other platforms ends its messages in "\n", some
    // start with one; neither may leave a blank or an unstamped line. A
    // break inside a message continues it, as the catalogue's messages do.
    TempDir dir;
    IN_FRESH_RUN({
        SetLogPath(dir.System().c_str());
        Log("ends with a line feed\n");
        Log("ends with CR LF\r\n\n");
        Log("\nNo 640x480 mode available.\n");
        Log("first half\n second half");
        Log("\n");
    });
    std::vector<std::string> lines = Lines(dir.Read("olvanti.log"));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_THAT(lines[2], MatchesRegex(std::string(kStamp) + "ends with a line feed"));
    EXPECT_THAT(lines[3], MatchesRegex(std::string(kStamp) + "ends with CR LF"));
    EXPECT_THAT(lines[4], MatchesRegex(std::string(kStamp) + "No 640x480 mode available\\."));
    EXPECT_THAT(lines[5], MatchesRegex(std::string(kStamp) + "first half"));
    EXPECT_EQ(lines[6], " second half");
    EXPECT_THAT(lines[7], MatchesRegex(std::string(kStamp)));
}

// The stamp of a line, in clock()'s units.
long StampOf(const std::string& line)
{
    return std::stol(line.substr(0, 9));
}

TEST(LogDeathTest, StampsGrowWithElapsedTimeWhileTheProgramWaits)
{
    // Processor time hardly moves while the front end sleeps between
    // frames; the stamps must follow the time that passed. The test's own
    // monotonic clock gives the least time that passed between the lines.
    TempDir dir;
    const std::string measured = dir.Host("measured");
    IN_FRESH_RUN({
        SetLogPath(dir.System().c_str());
        const auto before = std::chrono::steady_clock::now();
        Log("before the wait");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Log("after the wait");
        const auto after = std::chrono::steady_clock::now();
        std::ofstream(measured)
            << std::chrono::duration_cast<std::chrono::microseconds>(after - before).count();
    });
    std::vector<std::string> lines = Lines(dir.Read("olvanti.log"));
    ASSERT_EQ(lines.size(), 4u);
    const long waited = StampOf(lines[3]) - StampOf(lines[2]);
    const long atLeast = 400L * CLOCKS_PER_SEC / 1000;
    long atMost = 0;
    std::ifstream(measured) >> atMost;
    atMost = atMost * (CLOCKS_PER_SEC / 1000000L);
    EXPECT_GE(waited, atLeast) << lines[2] << "\n" << lines[3];
    EXPECT_LE(waited, atMost) << lines[2] << "\n" << lines[3];
    // Counted from the start of the program, not from the epoch.
    EXPECT_LT(StampOf(lines[1]), 3600L * CLOCKS_PER_SEC);
}

TEST(LogDeathTest, StandardErrorFollowsTheLogOnceRouted)
{
    TempDir start;
    TempDir moved;
    IN_FRESH_RUN({
        if (chdir(start.Path().c_str()) != 0)
            _exit(2);
        RouteStandardErrorToLog();
        std::fputs("ALSA lib first complaint\n", stderr);
        SetLogPath(moved.System().c_str());
        Log("moved");
        std::fputs("Shutting down after a signal\n", stderr);
    });
    const std::string first = start.Read("olvanti.log");
    EXPECT_THAT(first, ::testing::HasSubstr("Log System initted\nALSA lib first complaint\n"));
    const std::vector<std::string> lines = Lines(moved.Read("olvanti.log"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], MatchesRegex(std::string(kStamp) + "moved"));
    EXPECT_EQ(lines[1], "Shutting down after a signal");
}

TEST(LogDeathTest, LinesBeforeSetLogPathGoToTheCurrentDirectory)
{
    TempDir start;
    TempDir moved;
    IN_FRESH_RUN({
        if (chdir(start.Path().c_str()) != 0)
            _exit(2);
        Log("registering PNG");
        SetLogPath(moved.System().c_str());
        Log("Calling startup");
    });
    EXPECT_EQ(Lines(start.Read("olvanti.log")).size(), 3u);
    // Only the first call of the run empties a file and writes the banner.
    std::vector<std::string> lines = Lines(moved.Read("olvanti.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex(std::string(kStamp) + "Calling startup"));
}

TEST(LogDeathTest, DirectoryWithoutSeparatorGluesTheNameOn)
{
    TempDir dir;
    IN_FRESH_RUN({
        SetLogPath((dir.Path() + "/FE").c_str());
        Log("glued");
    });
    EXPECT_TRUE(dir.Exists("FEolvanti.log"));
}

TEST(LogDeathTest, UnopenableFileDropsLinesAndIsNotEmptiedLater)
{
    TempDir dir;
    dir.Write("later/olvanti.log", "kept\n");
    std::filesystem::rename(dir.Host("later"), dir.Host("hidden"));
    IN_FRESH_RUN({
        SetLogPath((dir.System() + "later\\").c_str());
        Log("lost");
        std::filesystem::rename(dir.Host("hidden"), dir.Host("later"));
        Log("appended");
    });
    std::vector<std::string> lines = Lines(dir.Read("later/olvanti.log"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "kept");
    EXPECT_THAT(lines[1], MatchesRegex(std::string(kStamp) + "appended"));
}

TEST(LogDeathTest, LongDirectoryNames)
{
    TempDir dir;
    std::string deep = std::string(200, 'L') + "/" + std::string(200, 'M');
    dir.MakeDir(deep);
    IN_FRESH_RUN({
        SetLogPath((dir.System() + std::string(200, 'L') + "\\" + std::string(200, 'M') + "\\").c_str());
        Log("deep");
    });
    EXPECT_EQ(Lines(dir.Read(deep + "/olvanti.log")).size(), 3u);
}

}  // namespace
