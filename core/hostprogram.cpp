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
#include <vector>

namespace {

bool IsBare(const std::string& program)
{
    return program.find('\\') == std::string::npos && program.find('/') == std::string::npos
           && !hostfs::IsAbsolute(program);
}

// A directory is no program, though a path's first words may name one.
bool IsProgramFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

constexpr const char* kBlanks = " \t";

// A program of the screensaver's command line and the owner's text after it.
struct SaverProgram {
    std::string name;  // system form
    std::string rest;  // as written, with the blank before it
};

// The ways the command line may split into program and arguments, in the
// order they are tried. A quoted first stretch is the program. Unquoted, a
// path may hold blanks, as paths on the system these configurations come
// from do: the program ends at the first blank after which the text names
// a program, the shortest first, and the whole text is the last try.
std::vector<SaverProgram> SaverProgramCandidates(const std::string& commandLine, size_t start)
{
    const char first = commandLine[start];
    if (first == '"' || first == '\'') {
        const size_t close = commandLine.find(first, start + 1);
        if (close == std::string::npos)
            return {{commandLine.substr(start + 1), std::string()}};
        return {{commandLine.substr(start + 1, close - start - 1), commandLine.substr(close + 1)}};
    }
    std::vector<SaverProgram> candidates;
    size_t end = commandLine.find_first_of(kBlanks, start);
    for (;;) {
        const size_t next = end == std::string::npos ? end : commandLine.find_first_not_of(kBlanks, end);
        if (next == std::string::npos) {
            // The whole text, without the blanks it may end in.
            candidates.push_back({commandLine.substr(start, end - start),
                                  end == std::string::npos ? std::string() : commandLine.substr(end)});
            return candidates;
        }
        candidates.push_back({commandLine.substr(start, end - start), commandLine.substr(end)});
        end = commandLine.find_first_of(kBlanks, next);
    }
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
    if (hostProgram.empty())
        return false;
    if (hostProgram.find('/') != std::string::npos)
        return IsProgramFile(hostProgram);
    // As the shell searches: an empty entry is the current directory.
    const char* searchPath = std::getenv("PATH");
    std::istringstream dirs(searchPath ? searchPath : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (IsProgramFile(std::filesystem::path(dir.empty() ? "." : dir) / hostProgram))
            return true;
    return false;
}

std::optional<std::string> SaverCommandLine(const std::string& saverName)
{
    // Nothing configured runs nothing, with the pause around it as ever.
    const size_t start = saverName.find_first_not_of(kBlanks);
    if (start == std::string::npos)
        return std::string();
    std::string lookedFor;
    for (const SaverProgram& candidate : SaverProgramCandidates(saverName, start)) {
        const std::string program = HostProgram(candidate.name);
        if (HostProgramFound(program))
            return ShellWord(program) + candidate.rest;
        lookedFor += (lookedFor.empty() ? "" : ", ") + program;
    }
    Log("screensaver program %s not found (looked for %s)", saverName.c_str(), lookedFor.c_str());
    return std::nullopt;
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
