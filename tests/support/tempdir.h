#pragma once

// A fresh directory for one test, removed with everything in it afterwards.
// Tests build their files here on the host side and hand the program the
// same place in the system's form (System()).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The whole content of a host file ("" when there is none).
inline std::string ReadHostBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the host file, and the directories above it, holding bytes.
inline void WriteHostBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh directory under $TMPDIR named after the prefix, host form,
// without a trailing "/"; "" when none can be made. Nothing removes it.
inline std::string MakeTempDir(const std::string& prefix = "olvanti-test")
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

class TempDir {
public:
    TempDir() : m_path(MakeTempDir()) {}
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The host path of the directory, or of a "/"-separated name inside it.
    const std::string& Path() const { return m_path; }
    std::string Host(const std::string& relative) const { return m_path + "/" + relative; }

    // The directory as the program writes it: host form plus the "\" that
    // ends every directory of the system.
    std::string System() const { return m_path + "\\"; }

    // Creates the file, and the directories above it, holding contents.
    void Write(const std::string& relative, const std::string& contents = "") const
    {
        WriteHostBytes(Host(relative), contents);
    }

    void MakeDir(const std::string& relative) const
    {
        std::filesystem::create_directories(Host(relative));
    }

    std::string Read(const std::string& relative) const { return ReadHostBytes(Host(relative)); }

    bool Exists(const std::string& relative) const
    {
        return std::filesystem::exists(Host(relative));
    }

private:
    std::string m_path;
};
