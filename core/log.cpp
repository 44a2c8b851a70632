#include "core/log.h"

#include "platform/hostfs/hostfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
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
// The standard error the program was started with, where whoever started
// it looks; kept aside when descriptor 2 is routed into the log, and not
// handed to child programs. -1 when the program had none.
int s_terminal = STDERR_FILENO;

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

// The log file as the host names it, absolute, so that the person can
// find the place it could not be written.
std::string HostLogFile()
{
    return hostfs::ToHostAbsolute(LogFileName());
}

// The log to write, at its end or emptied (flags O_APPEND or O_TRUNC); a
// link to /dev/null, the owner's way to keep no log, is written as any file.
FILE* OpenLogStream(int flags, std::string* reason)
{
    const int fd = hostfs::OpenToWrite(LogFileName(), flags, reason);
    FILE* file = fd < 0 ? nullptr : fdopen(fd, "a");
    if (fd >= 0 && !file)
        close(fd);
    return file;
}

// Lines end in a bare line feed, as every Linux tool reading the file
// expects; only the first call of a run empties the file. A log that
// cannot be written is said on the terminal, since no line of the run
// will reach the file: the start directory is read-only most often, and
// then the positions and favourites saved beside the log are lost too.
void WriteBannerOnce()
{
    if (s_firstCallDone)
        return;
    s_firstCallDone = true;
    std::string reason;
    FILE* file = OpenLogStream(O_TRUNC, &reason);
    if (!file) {
        TellOnTerminal("cannot write the log " + HostLogFile() + " (" + reason
                       + "): this run leaves no record, and the positions and favourites it saves"
                         " beside the log may be lost");
        return;
    }
    std::fprintf(file, "******************\n%9ld : Log System initted\n", ClockNow());
    std::fclose(file);
}

// Points descriptor 2 at the end of the current log file. The first time,
// the terminal's descriptor is kept aside for Tell.
void PointStandardErrorAtLog()
{
    if (!s_standardErrorRouted) {
        s_standardErrorRouted = true;
        s_terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    }
    std::string reason;
    const int fd = hostfs::OpenToWrite(LogFileName(), O_APPEND, &reason);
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

// printf's formatting into a string of any length.
std::string Formatted(const char* format, va_list args)
{
    std::string message;
    if (!format)
        return message;
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        message.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&message[0], message.size(), format, args);
        message.resize(static_cast<size_t>(length));
    }
    return message;
}

void AppendLine(const std::string& message)
{
    WriteBannerOnce();
    std::string reason;
    FILE* file = OpenLogStream(O_APPEND, &reason);
    if (!file)
        return;
    std::fprintf(file, "%9ld : %s\n", ClockNow(), OneLine(message).c_str());
    std::fclose(file);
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
    PointStandardErrorAtLog();
}

void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string message = Formatted(format, args);
    va_end(args);
    AppendLine(message);
}

void Tell(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string message = Formatted(format, args);
    va_end(args);
    TellOnTerminal(message);
    AppendLine(message);
}

void TellOnTerminal(const std::string& message)
{
    if (s_terminal < 0)
        return;
    // One write, so that the line stays whole beside what others print.
    const std::string line = "olvanti: " + OneLine(message) + "\n";
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = write(s_terminal, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += static_cast<size_t>(n);
    }
}
