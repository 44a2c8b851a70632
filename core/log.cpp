#include "core/log.h"

#include "platform/hostfs/hostfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

// Never destroyed: exit hooks may still log after static objects go.
std::string& LogFileName()
{
    static std::string* name = new std::string("olvanti.log");
    return *name;
}

bool s_firstCallDone = false;
bool s_standardErrorRouted = false;

// Stamps count from the start of the program, as clock() did where it
// measured elapsed time. On Linux clock() is processor time, which stands
// still while the front end waits for input; a monotonic clock does not,
// and does not jump when the wall clock is set.
std::chrono::steady_clock::time_point ProgramStart()
{
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}
// Fixes the start while the program loads, before anything logs.
const std::chrono::steady_clock::time_point s_pinStart = ProgramStart();

// In clock()'s units; long keeps a long run's figure whole while printing
// exactly as "%9d" does for every value an int holds.
long ClockNow()
{
    using Ticks = std::chrono::duration<long, std::ratio<1, CLOCKS_PER_SEC>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - ProgramStart())
        .count();
}

// Lines end in a bare line feed, as every Linux tool reading the file
// expects; only the first call of a run empties the file.
void WriteBannerOnce()
{
    if (s_firstCallDone)
        return;
    s_firstCallDone = true;
    FILE* file = hostfs::Open(LogFileName(), "w");
    if (!file)
        return;
    std::fprintf(file, "******************\n%9ld : Log System initted\n", ClockNow());
    std::fclose(file);
}

// Points descriptor 2 at the end of the current log file.
void PointStandardErrorAtLog()
{
    const int fd = open(hostfs::ToHost(LogFileName()).c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (fd != STDERR_FILENO) {
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
}

// Code written for other platforms ends its messages in "\n", and some
// open with one: neither may leave a blank or an unstamped line.
std::string OneLine(const std::string& message)
{
    const size_t first = message.find_first_not_of("\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = message.find_last_not_of("\r\n");
    return message.substr(first, last - first + 1);
}

}  // namespace

void SetLogPath(const char* directory)
{
    LogFileName() = std::string(directory ? directory : "") + "olvanti.log";
    if (s_standardErrorRouted)
        PointStandardErrorAtLog();
}

void RouteStandardErrorToLog()
{
    WriteBannerOnce();
    s_standardErrorRouted = true;
    PointStandardErrorAtLog();
}

void Log(const char* format, ...)
{
    WriteBannerOnce();
    std::string message;
    if (format) {
        va_list args;
        va_start(args, format);
        va_list measure;
        va_copy(measure, args);
        const int length = std::vsnprintf(nullptr, 0, format, measure);
        va_end(measure);
        if (length > 0) {
            message.resize(static_cast<size_t>(length) + 1);
            std::vsnprintf(&message[0], message.size(), format, args);
            message.resize(static_cast<size_t>(length));
        }
        va_end(args);
    }
    FILE* file = hostfs::Open(LogFileName(), "a");
    if (!file)
        return;
    std::fprintf(file, "%9ld : %s\n", ClockNow(), OneLine(message).c_str());
    std::fclose(file);
}
