#pragma once

// A start directory of its own for a sound test: a fresh folder that is the
// directory cache's start directory (the sound manager takes relative names
// from there) and the current directory while the test runs.

#include "foundation/dirmanager.h"
#include "tests/sound/testaudio.h"
#include "tests/support/tempdir.h"

#include <filesystem>
#include <string>

class SoundStartDir : public TempDir {
public:
    SoundStartDir() : m_previousDir(std::filesystem::current_path()), m_previousBase(DirManager::Instance()->basepath)
    {
        DirManager::Instance()->basepath = System();
        std::filesystem::current_path(Path());
    }
    ~SoundStartDir()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previousDir, ignored);
        DirManager::Instance()->basepath = m_previousBase;
    }

    // A short, valid WAV file ("/"-separated name below the directory).
    void WriteWav(const std::string& relative) const
    {
        Write(relative, testaudio::WavBytes(testaudio::Tone(2205, 22050, {440}, 8000), 22050, 1));
    }

private:
    std::filesystem::path m_previousDir;
    std::string m_previousBase;
};
