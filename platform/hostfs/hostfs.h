#pragma once

// The host file layer: the program keeps its paths in the system's own form
// ("\" separators, maybe a drive letter); every open, listing, directory
// change, existence test and child command reaches the host through here.
//
// Translation: "\" becomes "/", a drive letter ("C:") is dropped, a leading
// "\" (the root of the current drive) maps to $OLVANTI_DRIVE_ROOT (or "/"
// when unset), and each component of an existing path is matched without
// regard to letter case (an exact match wins). Components that do not exist
// keep the case they were given, so a new file is created under the name the
// program chose. A leading "/" is already the host's own root: the start
// directory comes from getcwd in that form and must not move with the drive.
// A relative path stays relative to the process's current directory.

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace hostfs {

// The host form of a system path, resolved component by component.
std::string ToHost(const std::string& path);

// The host form of a system path as written, no letter case matched: what
// ToHost gives for a path whose every component is there exactly so. For a
// caller that tries it first and resolves the path only when it fails.
std::string ToHostAsGiven(const std::string& path);

// True when the system path names a drive ("C:...") or is absolute on the
// host (leading "/"): such a path is not taken from the start directory.
bool IsAbsolute(const std::string& path);

// fopen of the host form.
FILE* Open(const std::string& path, const char* mode);

// Creates the file for writing, an existing one being removed first rather
// than cut to nothing: a file system that sees a large file truncated and
// rewritten writes its blocks out before the close returns, where a new file
// costs only the copy into memory. None when it cannot be created.
FILE* Create(const std::string& path);

// The names in a directory, in the host's listing order, without "." and
// "..". False when the directory cannot be read.
bool ListDir(const std::string& dir, std::vector<std::string>* names);

// chdir to the host form; false on failure.
bool ChangeDir(const std::string& dir);

// The host's current directory (getcwd), of any length; "" on failure.
std::string CurrentDir();

// True when the path names an existing file or directory.
bool Exists(const std::string& path);

// What the host's directory entry tells of a file.
struct FileInfo {
    long long size = 0;
    std::time_t modified = 0;
    bool isDirectory = false;
};

// Fills info for an existing file or directory; false when it cannot be
// examined.
bool Stat(const std::string& path, FileInfo* info);

// Runs a command line through the host's shell (system()); its result.
int RunCommand(const std::string& commandLine);

}  // namespace hostfs
