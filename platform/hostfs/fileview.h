#pragma once

// A file's whole content, read-only, for as long as the view lives. The
// host maps it where it can: a reader of a large file pays neither a copy
// nor fresh memory for it, and one that stops early (the first image of an
// animation) only for the pages it reached.

#include <cstddef>
#include <string>

namespace hostfs {

class FileView {
public:
    // How much of the file its reader goes through.
    enum class Reading { Whole, AsFarAsNeeded };

    // The file at the system path; IsOpen is false when it cannot be read.
    explicit FileView(const std::string& path, Reading reading = Reading::Whole);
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
