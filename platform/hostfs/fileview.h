#pragma once

// A file's whole content, read-only, for as long as the view lives. The
// host maps it where it can: a reader of a large file that goes through it
// once pays neither a copy nor fresh memory for it.

#include <cstddef>
#include <string>

namespace hostfs {

class FileView {
public:
    // The file at the system path; IsOpen is false when it cannot be read.
    explicit FileView(const std::string& path);
    ~FileView();
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

    bool IsOpen() const { return m_open; }
    const char* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    const char* m_data = nullptr;
    size_t m_size = 0;
    bool m_open = false;
    bool m_mapped = false;
    // The content, when the host would not map it.
    std::string m_copy;
};

}  // namespace hostfs
