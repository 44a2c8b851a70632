#include "tests/catalogue/tempstartdir.h"

#include "core/olvantife.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempStartDir::TempStartDir(const std::string& fixture)
{
    // mkdtemp writes the unique name over the six X's, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "olvanti-test.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_root = pattern;
    m_start = m_root + "/start";
    m_drive = m_root + "/drive";
    fs::create_directories(m_start);
    fs::create_directories(m_drive + "/config");
    // Copied before the working directory changes, because a relative fixture path would no longer
    // resolve afterwards.
    if (!fixture.empty())
        fs::copy(fixture, m_start, fs::copy_options::recursive);

    m_previousDir = fs::current_path().string();
    fs::current_path(m_start);
    setenv("OLVANTI_DRIVE_ROOT", m_drive.c_str(), 1);
    std::string base = m_start + pathsep;
    OlvantiFE::Instance()->BasePath = base;
    DirManager::Instance()->basepath = base;
}

TempStartDir::~TempStartDir()
{
    // With an error code these calls report failure without throwing out of the destructor.
    std::error_code ignored;
    fs::current_path(m_previousDir, ignored);
    fs::remove_all(m_root, ignored);
}

std::string TempStartDir::Read(const std::string& relative) const
{
    return ReadHost(m_start + "/" + relative);
}

void TempStartDir::Write(const std::string& relative, const std::string& bytes) const
{
    WriteHost(m_start + "/" + relative, bytes);
}

std::string TempStartDir::ReadHost(const std::string& path)
{
    // A file that cannot be opened reads as "".
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void TempStartDir::WriteHost(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string FixtureDir(const std::string& scenario)
{
    const char* data = std::getenv("OLVANTI_TEST_DATA");
    return std::string(data ? data : ".") + "/" + scenario;
}
