#pragma once

// The one way a file is opened to be read, by the program itself or by a
// library it hands the file to. A name in a configuration may stand for
// anything the host has: a named pipe (whose open() waits for a writer
// that never comes), a device that reads for ever (/dev/zero), a sparse
// file of gigabytes, a directory. The gate opens without blocking, takes
// only a regular file within the size its kind of file can reasonably
// have, and says why it refused anything else, so that every reader logs
// one line and goes on.
//
// A file that could not be used (refused here, or found damaged by its
// reader) is remembered by what the host tells of it (device, inode, size,
// change times): it is not opened and read again, nor reported again,
// until it changes. A snap shown every frame, a font asked for by every
// text element, cost one failure each.

#include <cstddef>
#include <cstdio>
#include <string>

namespace hostfs {

// What a file is read as; each kind has a size beyond any real file of it.
enum class FileKind {
    Setting,      // configuration, emulator definition, event and sound maps, positions, skins
    GameList,     // a category's game list
    ListCache,    // a game list's binary cache
    MachineList,  // an emulator's own list of all its machines, to import
    Playlist,
    Picture,
    Font,
    Sound,        // a sound or module, loaded whole
    Music,        // a song, streamed
};

// The size beyond which a file of the kind is refused unread, in bytes.
long long SizeLimit(FileKind kind);

// A file opened by the gate. The descriptor blocks again once open and is
// not inherited by child programs; it closes with the object unless taken.
class ReadableFile {
public:
    // The file at the system path (mapped to the host as hostfs does).
    ReadableFile(const std::string& path, FileKind kind);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // The host path, absolute, for log lines.
    const std::string& HostPath() const { return m_hostPath; }
    // Why the file is not open: "no such file or directory", "a named pipe,
    // not a regular file", "2147483648 bytes, more than the 67108864 a
    // setting file may have", ... Empty when open.
    const std::string& Reason() const { return m_reason; }
    // True when the file is not open because it failed before and has not
    // changed since: that failure was reported then, so say nothing now.
    bool FailedBefore() const { return m_failedBefore; }
    // True when there is no file by that name: artwork lookups try names
    // that need not exist, and a missing file is no fault to remember.
    bool Missing() const { return m_missing; }

    long long Size() const { return m_size; }
    int Descriptor() const { return m_fd; }

    // A name that opens this very file, whatever the path is made to name
    // meanwhile: for libraries that take a file name. Valid while the
    // object lives and its descriptor has not been taken.
    std::string LibraryName() const;

    // The descriptor as a stream, which the caller now owns and closes;
    // nullptr when the file is not open.
    FILE* TakeStream();

    // The reader found the content unusable: remember it, so that it is not
    // read again until the file changes.
    void MarkFailed();

private:
    FileKind m_kind;
    int m_fd = -1;
    long long m_size = 0;
    bool m_failedBefore = false;
    bool m_missing = false;
    std::string m_hostPath;
    std::string m_reason;
};

// Reads up to count bytes of the open file at offset, as many as it holds
// there (a read the system interrupts is taken up again); how many.
size_t ReadAt(int fd, long long offset, void* dst, size_t count);

// Remembers the file at the host path, read as the kind, as failed until it
// changes (for a reader that found the content unusable after its gate file
// was closed).
void RememberFailure(const std::string& hostPath, FileKind kind);

// Forgets every remembered failure (tests).
void ForgetFailures();

}  // namespace hostfs
