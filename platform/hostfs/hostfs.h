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
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hostfs {

// The host form of a system path, resolved component by component.
std::string ToHost(const std::string& path);

// The host form of a system path as written, no letter case matched: what
// ToHost gives for a path whose every component is there exactly so. For a
// caller that tries it first and resolves the path only when it fails.
std::string ToHostAsGiven(const std::string& path);

// ToHost made absolute with the current directory: the name that tells a
// file apart wherever the reader of a log line stands.
std::string ToHostAbsolute(const std::string& path);

// True when the system path names a drive ("C:...") or is absolute on the
// host (leading "/"): such a path is not taken from the start directory.
bool IsAbsolute(const std::string& path);

// fopen of the host form. A stream opened for writing fails its writes
// past the process's file-size limit (EFBIG) instead of ending the process.
FILE* Open(const std::string& path, const char* mode);

// Opens the file to write (created when missing; flags add O_APPEND or
// O_TRUNC) without waiting on it: a named pipe or a socket in its place,
// which would hold the program until someone reads it, is refused. Writes
// past the process's file-size limit fail (EFBIG). The descriptor, not
// inherited by child programs, or -1 with the reason. For the log, which
// is appended a line at a time rather than saved.
int OpenToWrite(const std::string& path, int flags, std::string* reason);

// Why a save failed: the errno of the step that failed, and the host path
// the save was aimed at (the link's target when the path is a link).
struct SaveError {
    int code = 0;
    std::string hostPath;
};

// Writes a file's whole content into the stream it is given; false when a
// write failed (errno then tells why).
using SaveWriter = std::function<bool(FILE*)>;

// The one way the program writes a file. The content goes to a new file
// beside the old one, is flushed to the disk, and is renamed over the old
// file only when all of it is there; on any failure the temporary file is
// removed and the old file stays whole, so a full disk, a size limit or the
// power going never leave the owner with half a file. A path that is a
// symbolic link stays a link: its final target is saved this way. The new
// file keeps the old one's owner and permissions; a write past the
// process's file-size limit fails the save (EFBIG) instead of ending the
// process. The directory must exist. False on failure, with the reason in
// *error.
//
// A file that already holds exactly the new content is left as it is: no
// temporary file, no rename, no sync, its inode and modification time kept
// (content from a writer is known only once it is written: its temporary
// file is then removed unsynced). Each save first removes what saves of
// the same file left when their process was killed inside them.
//
// Test seam: when $OLVANTI_KILL_AT_SAVE equals the host file name (without
// its directory) of the file being saved, the process kills itself with
// SIGKILL once the new content is in the temporary file, before the rename:
// the moment a crash would hurt most.
bool SaveFile(const std::string& path, const SaveWriter& write, SaveError* error = nullptr);
// The same for content held in memory.
bool SaveFile(const std::string& path, std::string_view content, SaveError* error = nullptr);

// Creates the directory (one level); false with errno set when it cannot.
bool MakeDir(const std::string& path);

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
