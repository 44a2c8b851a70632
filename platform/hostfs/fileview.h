#pragma once

// A file's whole content, read-only, for as long as the view lives. The
// host maps it where it can: a reader of a large file pays neither a copy
// nor fresh memory for it, and one that stops early (the first image of an
// animation) only for the pages it reached.
//
// A mapped file that another program cuts short while it is read (an
// artwork tool rewriting a snap, a copy over a cache) loses the pages past
// its new end; touching one would end the process with SIGBUS. A view's
// lost pages read as zeros instead, and CutShort tells the reader that what
// it read is damaged.

#include "platform/hostfs/readgate.h"

#include <cstddef>
#include <string>

namespace hostfs {

class FileView {
public:
    // How much of the file its reader goes through.
    enum class Reading { Whole, AsFarAsNeeded };

    // The file at the system path, opened through the read gate as `kind`;
    // IsOpen is false when it cannot be read, File() then says why.
    explicit FileView(const std::string& path, Reading reading = Reading::Whole, FileKind kind = FileKind::Picture);
    ~FileView();
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

    bool IsOpen() const { return m_open; }
    const char* Data() const { return m_data; }
    size_t Size() const { return m_size; }

    // The gate's file: its host path, and why it is not open.
    const ReadableFile& File() const { return m_file; }
    // The reader found the content unusable: not read again until it changes.
    void MarkFailed() { m_file.MarkFailed(); }

    // True when the file lost bytes since the view was made: the content
    // read from the cut on is zeros, not the file's.
    bool CutShort() const;

private:
    ReadableFile m_file;
    const char* m_data = nullptr;
    size_t m_size = 0;
    bool m_open = false;
    // The slot of the mapping among those whose lost pages read as zeros;
    // null when the content is a copy.
    struct Mapping* m_mapping = nullptr;
    // The content, when the host would not map it.
    std::string m_copy;
};

}  // namespace hostfs
