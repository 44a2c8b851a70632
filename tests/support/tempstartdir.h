#pragma once

// A start directory of its own for a test: a fresh temporary folder, filled
// from a fixture, made the current directory and the controller's and the
// directory cache's start directory. Files the program writes "at the root
// of the drive" go to a "drive" folder beside it. Everything goes when the
// object does.

#include "tests/support/tempdir.h"

#include <string>

class TempStartDir {
public:
    // fixture: a folder whose content is copied in; "" for an empty start.
    explicit TempStartDir(const std::string& fixture = std::string());
    ~TempStartDir();
    TempStartDir(const TempStartDir&) = delete;
    TempStartDir& operator=(const TempStartDir&) = delete;

    // Host path of the start directory, without a trailing separator.
    const std::string& path() const { return m_start; }
    // Host path of the folder standing for the root of the drive.
    const std::string& drive() const { return m_drive; }
    // The whole content of a file below the start directory ("" if none).
    std::string Read(const std::string& relative) const;
    void Write(const std::string& relative, const std::string& bytes) const;

private:
    TempDir m_root;
    std::string m_start;
    std::string m_drive;
    std::string m_previousDir;
};

// The fixture folder of that scenario in this test folder's data.
std::string FixtureDir(const std::string& scenario);
