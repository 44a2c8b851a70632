#pragma once

// Programs the configuration names (an emulator's executable, the external
// screensaver) are paths in the system's form: they are found the same way
// and reach the shell as one quoted word.

#include <optional>
#include <string>

// A path of the system as a child program must be given it: in host form
// and absolute, because the child runs in its own directory while the
// system's relative paths count from the start directory.
std::string HostPathFromStart(const std::string& path);

// The host form of a configured program: a name without any directory
// runs from the start directory when it lies there; otherwise it is left
// as it is for the shell to look for on its search path.
std::string HostProgram(const std::string& program);

// True when the shell can find the host program: an existing file, or a
// bare name that lies on the search path.
bool HostProgramFound(const std::string& hostProgram);

// The command line of the external screensaver: its program as one word,
// found as an emulator's executable is, then the arguments exactly as the
// configuration wrote them. The program is a quoted first stretch, or else
// the text up to the first blank after which it names a program (a path
// may hold blanks), or the whole text. "" when none is configured; none,
// after a log line, when no program can be found.
std::optional<std::string> SaverCommandLine(const std::string& saverName);

// How a child program run through the shell failed, from system()'s result
// and the errno it left: "" when it exited with 0. A child killed by a
// signal shows as the shell's status 128 + the signal's number, since the
// shell waits for it rather than running it in its own place.
std::string ChildFailure(int status, int startError);
