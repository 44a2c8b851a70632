#include "core/log.h"

#include "platform/hostfs/hostfs.h"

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

// clock() may exceed an int on a long run; long keeps the figure whole
// while printing exactly as "%9d" does for every value an int holds.
long ClockNow()
{
    return static_cast<long>(std::clock());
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

}  // namespace

void SetLogPath(const char* directory)
{
    LogFileName() = std::string(directory ? directory : "") + "olvanti.log";
}

void Log(const char* format, ...)
{
    WriteBannerOnce();
    FILE* file = hostfs::Open(LogFileName(), "a");
    if (!file)
        return;
    std::fprintf(file, "%9ld : ", ClockNow());
    if (format) {
        va_list args;
        va_start(args, format);
        std::vfprintf(file, format, args);
        va_end(args);
    }
    std::fputc('\n', file);
    std::fclose(file);
}
