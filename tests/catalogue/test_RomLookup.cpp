#include "catalogue/romlookup.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "foundation/fileutil.h"
#include "tests/catalogue/currentemulator.h"
#include "tests/support/tempstartdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void SetStrings(List* list, const std::vector<std::string>& items)
{
    DelStrList(*list);
    for (const std::string& item : items)
        list->Add(new std::string(item));
}

struct LookupCase {
    const char* name;
    std::vector<std::string> extensions;
    bool found;
    const char* path;
    const char* ext;
};

// Folder A holds pacman.zip and a bare galaga; folder B holds PACMAN.ZIP,
// galaga.zip, dkong.zip and a bare mk2.
class RomLookup : public ::testing::TestWithParam<LookupCase> {
protected:
    TempStartDir dir{FixtureDir("romlookup")};
    Emulator emu;
    CurrentEmulator current{&emu};
};

TEST_P(RomLookup, TriesEachDirectoryWithEachExtensionInListOrder)
{
    const LookupCase& c = GetParam();
    SetStrings(&emu.RomPaths, {"A", "B"});
    SetStrings(&emu.RomExtensions, c.extensions);
    std::string path = "stale";
    std::string ext = "stale";
    EXPECT_EQ(RomFileExists(c.name, &path, &ext), c.found);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(ext, c.ext);
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, RomLookup,
    ::testing::Values(
        // Present in both folders: the first folder wins.
        LookupCase{"pacman", {"zip", ""}, true, "A", "zip"},
        // The directory is the outer loop: A\galaga beats B\galaga.zip.
        LookupCase{"galaga", {"zip", ""}, true, "A", ""},
        LookupCase{"galaga", {"", "zip"}, true, "A", ""},
        LookupCase{"dkong", {"zip", ""}, true, "B", "zip"},
        // Names match without regard to letter case.
        LookupCase{"DKONG", {"ZIP"}, true, "B", "ZIP"},
        LookupCase{"mk2", {"zip", ""}, true, "B", ""},
        // Without an empty extension a bare file is never a candidate.
        LookupCase{"mk2", {"zip"}, false, "", ""},
        LookupCase{"mk2", {}, false, "", ""},
        LookupCase{"sf2", {"zip", ""}, false, "", ""}));

TEST(RomLookupWithoutEmulator, MissesWithBothOutputsEmptied)
{
    TempStartDir dir(FixtureDir("romlookup"));
    GameEntry entry;
    entry.m_gamename = "pacman";
    std::string path = "stale";
    std::string ext = "stale";
    EXPECT_FALSE(RomFileExists(&entry, &path, &ext));
    EXPECT_EQ(path, "");
    EXPECT_EQ(ext, "");
}

TEST(RomLookupEntry, UsesTheEntrysGameName)
{
    TempStartDir dir(FixtureDir("romlookup"));
    Emulator emu;
    CurrentEmulator current(&emu);
    SetStrings(&emu.RomPaths, {"B"});
    SetStrings(&emu.RomExtensions, {"zip"});
    GameEntry entry;
    entry.m_gamename = "galaga";
    std::string path;
    std::string ext;
    EXPECT_TRUE(RomFileExists(&entry, &path, &ext));
    EXPECT_EQ(path, "B");
    EXPECT_EQ(ext, "zip");
}

}  // namespace
