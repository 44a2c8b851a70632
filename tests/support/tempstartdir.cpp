/*
 * Sets up a start and a drive folder inside one temporary directory, then points the process and
 * the program's singletons at them. The current directory is process-wide, so the destructor
 * restores the earlier one.
 */
#include "tests/support/tempstartdir.h"

#include "core/olvantife.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

TempStartDir::TempStartDir(const std::string& fixture)
{
    // With an empty root path, Host("start") would be "/start", at the top of the host's file
    // system.
    if (m_root.Path().empty())
        throw std::runtime_error("cannot create a temporary folder");
    m_start = m_root.Host("start");
    m_drive = m_root.Host("drive");
    fs::create_directories(m_start);
    fs::create_directories(m_drive + "/config");
    // Copied before the current directory changes, because FixtureDir can return a relative path
    // such as "./name".
    if (!fixture.empty())
        fs::copy(fixture, m_start, fs::copy_options::recursive);

    m_previousDir = fs::current_path().string();
    fs::current_path(m_start);
    setenv("OLVANTI_DRIVE_ROOT", m_drive.c_str(), 1);
    std::string base = m_start + pathsep;
    OlvantiFE::Instance()->BasePath = base;
    DirManager::Instance()->basepath = base;
}

// The folder itself goes with m_root, once the test has left it.
TempStartDir::~TempStartDir()
{
    std::error_code ignored;
    fs::current_path(m_previousDir, ignored);
}

std::string TempStartDir::Read(const std::string& relative) const
{
    return ReadHostBytes(m_start + "/" + relative);
}

void TempStartDir::Write(const std::string& relative, const std::string& bytes) const
{
    WriteHostBytes(m_start + "/" + relative, bytes);
}

std::string FixtureDir(const std::string& scenario)
{
    const char* data = std::getenv("OLVANTI_TEST_DATA");
    return std::string(data ? data : ".") + "/" + scenario;
}
