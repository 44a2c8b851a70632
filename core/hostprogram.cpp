/*
 * Turns a configured program name into a host path, checks that it can be found, and puts the
 * result of running it into words. SaverCommandLine chains the first two steps and quotes the path
 * last, since the check needs the plain path and the shell the quoted one.
 */
#include "core/hostprogram.h"

#include "core/log.h"
#include "core/olvantife.h"
#include "core/shellquote.h"
#include "platform/hostfs/hostfs.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace {

bool IsBare(const std::string& program)
{
    return program.find('\\') == std::string::npos && program.find('/') == std::string::npos
           && !hostfs::IsAbsolute(program);
}

}  // namespace

std::string HostPathFromStart(const std::string& path)
{
    bool fromDriveRoot = !path.empty() && path[0] == '\\';
    if (hostfs::IsAbsolute(path) || fromDriveRoot)
        return hostfs::ToHost(path);
    // BasePath is joined without a separator, so it has to end in one.
    return hostfs::ToHost(OlvantiFE::Instance()->BasePath + path);
}

std::string HostProgram(const std::string& program)
{
    // "mame" becomes a full path when the start directory holds it, and otherwise stays "mame" for
    // the search path.
    if (program.empty() || (IsBare(program) && !hostfs::Exists(OlvantiFE::Instance()->BasePath + program)))
        return program;
    return HostPathFromStart(program);
}

// The path is the host's already: it is not mapped a second time.
bool HostProgramFound(const std::string& hostProgram)
{
    // With an error code, exists() does not throw: a directory that cannot be examined counts as
    // not holding the program.
    std::error_code error;
    if (hostProgram.empty())
        return false;
    if (hostProgram.find('/') != std::string::npos)
        return std::filesystem::exists(hostProgram, error);
    // As the shell searches: an empty entry is the current directory.
    const char* searchPath = std::getenv("PATH");
    std::istringstream dirs(searchPath ? searchPath : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (std::filesystem::exists(std::filesystem::path(dir.empty() ? "." : dir) / hostProgram, error))
            return true;
    return false;
}

std::optional<std::string> SaverCommandLine(const std::string& saverName)
{
    // Nothing configured runs nothing, with the pause around it as ever.
    if (saverName.empty())
        return std::string();
    const std::string program = HostProgram(saverName);
    if (!HostProgramFound(program)) {
        Log("screensaver program %s not found (looked for %s)", saverName.c_str(), program.c_str());
        return std::nullopt;
    }
    return ShellWord(program);
}

std::string ChildFailure(int status, int startError)
{
    // Only here does startError mean anything; it must be the errno taken right after the call.
    if (status == -1)
        return std::string("could not be started (") + std::strerror(startError) + ")";
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 0)
        return std::string();
    const int code = WEXITSTATUS(status);
    // Status 139 is reported as signal 11, while 255 would give 127, beyond NSIG, and stays a
    // plain exit status.
    if (code > 128 && code - 128 < NSIG)
        return "ended by signal " + std::to_string(code - 128) + " (exit status " + std::to_string(code) + ")";
    // 126: found but could not be run; 127: not found.
    return "exited with status " + std::to_string(code);
}
