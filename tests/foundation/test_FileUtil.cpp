/*
 * Checks the file and path helpers, first as pure string functions, then on real files in a
 * temporary directory, and last as directory listings. The disk tests create and inspect files
 * through TempDir, but hand the helpers paths built on dir.System(), often in another letter case,
 * so each such call also tests how the path is matched to the file on disk. List results go
 * through TakeStrings, which copies the strings out and frees the list. The base path, TZ and the
 * current directory belong to the whole process, so the tests that change them reset them at their
 * end.
 */
#include "foundation/fileutil.h"

#include "platform/hostfs/hostfs.h"
#include "tests/support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utime.h>

#include <cstdlib>
#include <ctime>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The strings of a list, which is freed.
std::vector<std::string> TakeStrings(List& list)
{
    std::vector<std::string> result;
    // Every item is dereferenced, so the list must hold no null entry, although DelStrList accepts
    // one.
    for (ListItem* node = list.head; node; node = node->next)
        result.push_back(*static_cast<std::string*>(node->item));
    DelStrList(list);
    return result;
}

TEST(FileUtilNames, ExtensionRules)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* withoutExtension;
        const char* title;  // last four characters off, whatever they are
    };
    // An extension counts only when the fourth character from the end is a dot. "A.B.C" therefore
    // yields "B.C", while "PIC.JPEG" has a "J" in that place and yields nothing. GetFileTitle
    // doesn't look for the dot: "README" becomes "RE", and a name of fewer than four characters
    // becomes empty.
    const Case cases[] = {
        {"PACMAN.ZIP", "ZIP", "PACMAN", "PACMAN"},
        {"GAME.GZ", "", "GAME.GZ", "GAM"},
        {"PIC.JPEG", "", "PIC.JPEG", "PIC."},
        {"README", "", "README", "RE"},
        {"A.B.C", "B.C", "A", "A"},
        {".ZIP", "ZIP", "", ""},
        {"ZIP", "", "ZIP", ""},
        {"", "", "", ""},
        {"C:\\ROMS.OLD\\PAC", "", "C:\\ROMS.OLD\\PAC", "C:\\ROMS.OLD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetExtension(c.name), c.extension) << c.name;
        EXPECT_EQ(HasExtension(c.name), *c.extension != '\0') << c.name;
        EXPECT_EQ(RemoveExtension(c.name), c.withoutExtension) << c.name;
        EXPECT_EQ(GetFileTitle(c.name), c.title) << c.name;
    }
}

// Pictures and sounds go by an extension of any length, in the last path
// part only.
TEST(FileUtilNames, LongExtensionIsAfterTheLastDotOfTheLastPart)
{
    // The dots in "my.music" and "cab.d" belong to directories, so those paths have no extension.
    // A name that ends in its dot gives an empty one as well.
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"ART.JPEG", "JPEG"},       {"snap\\pacman.png", "png"}, {"music/song.oga", "oga"},
        {"theme.it.bak", "bak"},   {"C:\\my.music\\7", ""},   {"/srv/cab.d/art", ""},
        {"trailing.", ""},         {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLongExtension(c.path), c.extension) << c.path;
}

TEST(FileUtilNames, ChangeExtensionReplacesTheLastThreeCharacters)
{
    // No dot is looked for or added: "README" loses "DME" and becomes "REATXT". A name shorter
    // than three characters is replaced whole.
    EXPECT_EQ(ChangeExtension("PACMAN.ZIP", "7ZP"), "PACMAN.7ZP");
    EXPECT_EQ(ChangeExtension("README", "TXT"), "REATXT");
    EXPECT_EQ(ChangeExtension("AB", "ZIP"), "ZIP");
}

TEST(FileUtilNames, PathSplitting)
{
    struct Case { const char* path; const char* dir; const char* name; };
    // The directory keeps its trailing separator, so directory plus name gives the input back in
    // each case.
    const Case cases[] = {
        {"C:\\EMU\\MAME.EXE", "C:\\EMU\\", "MAME.EXE"},
        {"FILE.TXT", "", "FILE.TXT"},
        {"C:\\ROMS\\", "C:\\ROMS\\", ""},
        {"\\", "\\", ""},
        // "/" separates names too, alone or mixed with "\".
        {"roms/x.zip", "roms/", "x.zip"},
        {"/srv/cab/lists/arcade.xml", "/srv/cab/lists/", "arcade.xml"},
        {"/", "/", ""},
        {"C:\\FE\\lists/arcade.xml", "C:\\FE\\lists/", "arcade.xml"},
        {"lists/sub\\arcade.xml", "lists/sub\\", "arcade.xml"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFilePath(c.path), c.dir) << c.path;
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
    }
    // The base ends at the first dot, not the last, so a name that starts with a dot has an empty
    // base.
    EXPECT_EQ(GetFileBase("SF2.ZIP.BAK"), "SF2");
    EXPECT_EQ(GetFileBase("README"), "README");
    EXPECT_EQ(GetFileBase(".hidden"), "");
}

TEST(FileUtilNames, FixPathAddsOneSeparatorAndLeavesEmptyAlone)
{
    struct Case { const char* before; const char* after; };
    // The separator added is the kind that occurs last in the path: "C:\FE/lists" gains "/",
    // "lists/sub\x" gains "\". With none to go by, as in "ROMS", it is "\". An empty path stays
    // empty, since a lone separator would name the root.
    const Case cases[] = {
        {"C:\\FE", "C:\\FE\\"}, {"C:\\FE\\", "C:\\FE\\"}, {"", ""},
        // A path in the host's form goes on in that form.
        {"/srv/cab", "/srv/cab/"}, {"/srv/cab/", "/srv/cab/"}, {"C:\\FE/lists", "C:\\FE/lists/"},
        {"lists/sub\\x", "lists/sub\\x\\"}, {"ROMS", "ROMS\\"},
    };
    for (const Case& c : cases) {
        std::string path = c.before;
        FixPath(&path);
        EXPECT_EQ(path, c.after) << c.before;
    }
    EXPECT_EQ(pathsep, "\\");
}

TEST(FileUtilNames, ToUpperFoldsOnlyAsciiLetters)
{
    std::string text = "abc\\09\xE9z_Y";
    ToUpper(&text);
    EXPECT_EQ(text, "ABC\\09\xE9Z_Y");
}

TEST(FileUtilNames, MatchStringAndMyStrLen)
{
    EXPECT_TRUE(MatchString("Pacman", "PACMAN"));
    EXPECT_FALSE(MatchString("pac", "pacman"));
    EXPECT_FALSE(MatchString("pacman", "pac"));
    // A null string compares as an empty one and has length 0.
    EXPECT_TRUE(MatchString(nullptr, ""));
    EXPECT_FALSE(MatchString(nullptr, "a"));
    EXPECT_FALSE(MatchString("\xE9", "\xC9"));
    EXPECT_EQ(MyStrLen("abc"), 3);
    EXPECT_EQ(MyStrLen(nullptr), 0);
}

TEST(FileUtilNames, RelativeFileStripsTheBasePathIgnoringCase)
{
    // With an empty base path nothing is stripped.
    SetBasePath("");
    EXPECT_EQ(RelativeFile("c:\\fe\\roms\\x.zip"), "c:\\fe\\roms\\x.zip");
    // The base path is stored in upper case, yet the part of the file name that remains keeps its
    // own case.
    SetBasePath("c:\\Fe\\");
    EXPECT_EQ(g_basepth, "C:\\FE\\");
    EXPECT_EQ(RelativeFile("c:\\fe\\roms\\x.zip"), "roms\\x.zip");
    EXPECT_EQ(RelativeFile("D:\\FE\\roms\\x.zip"), "D:\\FE\\roms\\x.zip");
    // Shorter than the base path, so it can't start with it and comes back whole.
    EXPECT_EQ(RelativeFile("C:\\F"), "C:\\F");
    SetBasePath("");
}

TEST(FileUtilNames, DelStrListFreesStringsAndSkipsNone)
{
    List list;
    list.Add(new std::string("one"));
    list.Add(nullptr);
    list.Add(new std::string("two"));
    DelStrList(list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
}

class FileUtilFiles : public ::testing::Test {
protected:
    // Joins without adding a separator, so it relies on dir.System() ending in one.
    std::string Sys(const std::string& name) const { return dir.System() + name; }
    TempDir dir;
};

TEST_F(FileUtilFiles, FileDateTimeIsTheCtimeTextOfTheModification)
{
    // The value is copied because setenv may invalidate the pointer from getenv. The pointer
    // itself is afterwards only tested for null, to tell an unset TZ from an empty one.
    const char* oldTz = std::getenv("TZ");
    std::string savedTz = oldTz ? oldTz : "";
    // The ctime text is in local time, so the zone is fixed to make the expected string the same
    // on every machine.
    setenv("TZ", "UTC0", 1);
    tzset();

    dir.Write("Lists/Games.xml", "x");
    // 86400 seconds is one day after the epoch, hence 2 January 1970. The text keeps ctime's
    // padded day and final newline.
    utimbuf times = {86400, 86400};
    ASSERT_EQ(utime(dir.Host("Lists/Games.xml").c_str(), &times), 0);
    EXPECT_EQ(FileDateTime(Sys("LISTS\\games.XML")), "Fri Jan  2 00:00:00 1970\n");
    EXPECT_EQ(FileDateTime(Sys("missing.xml")), "");

    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(FileUtilFiles, FileLengths)
{
    dir.Write("five.bin", "12345");
    EXPECT_EQ(GetFileLength(Sys("FIVE.BIN")), 5);
    EXPECT_EQ(GetFileLength(Sys("none.bin")), 0);

    FILE* file = hostfs::Open(Sys("five.bin"), "rb");
    ASSERT_NE(file, nullptr);
    // Two bytes are read first so that the position is not 0: the length must still be that of the
    // whole file, not of the three bytes left.
    std::fgetc(file);
    std::fgetc(file);
    EXPECT_EQ(GetFileLength(file), 5);
    EXPECT_EQ(std::ftell(file), 0);  // back at the start, not where it was
    std::fclose(file);
    EXPECT_EQ(GetFileLength(static_cast<FILE*>(nullptr)), 0);
}

TEST_F(FileUtilFiles, FileCopyCopiesExactBytes)
{
    // The explicit length keeps the bytes after the embedded zero. Together with "\r\n" and 0xFF
    // they would show a copy made in text mode or as a C string.
    const std::string bytes("line\r\n\0\xFF end", 12);
    dir.Write("src.bin", bytes);
    dir.Write("empty.bin", "");
    // Longer than the 12 bytes copied over it, so a target that wasn't truncated would keep a
    // tail.
    dir.Write("old.bin", "previous longer content");

    FileCopy(Sys("SRC.BIN"), Sys("old.bin"));
    EXPECT_EQ(dir.Read("old.bin"), bytes);
    FileCopy(Sys("empty.bin"), Sys("copy.bin"));
    EXPECT_TRUE(dir.Exists("copy.bin"));
    EXPECT_EQ(dir.Read("copy.bin"), "");

    // A missing source must not leave an empty target behind, and a missing target directory is
    // not created.
    FileCopy(Sys("missing.bin"), Sys("never.bin"));
    EXPECT_FALSE(dir.Exists("never.bin"));
    FileCopy(Sys("src.bin"), Sys("nodir\\x.bin"));
    EXPECT_FALSE(dir.Exists("nodir"));
}

TEST_F(FileUtilFiles, StringsRoundTripWithZeroTerminators)
{
    const std::string longText(5000, 'q');
    FILE* out = hostfs::Open(Sys("s.bin"), "wb");
    ASSERT_NE(out, nullptr);
    SaveString("abc", out);
    SaveString("", out);
    SaveString(longText, out);
    // Only the part before the embedded zero is saved, because the zero is the terminator in the
    // file; writing all 8 bytes would make "rest" load as a string of its own.
    SaveString(std::string("cut\0rest", 8), out);
    std::fclose(out);
    EXPECT_EQ(dir.Read("s.bin"), std::string("abc\0\0", 5) + longText + std::string("\0cut\0", 5));

    FILE* in = hostfs::Open(Sys("s.bin"), "rb");
    ASSERT_NE(in, nullptr);
    // The old content shows that LoadString replaces the text instead of appending to it, and the
    // last call below that it empties the text on failure.
    std::string text = "stale";
    EXPECT_TRUE(LoadString(&text, in));
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(LoadString(&text, in));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(LoadString(&text, in));
    EXPECT_EQ(text, longText);
    EXPECT_TRUE(LoadString(&text, in));
    EXPECT_EQ(text, "cut");
    EXPECT_FALSE(LoadString(&text, in));
    EXPECT_EQ(text, "");
    std::fclose(in);
}

TEST_F(FileUtilFiles, LoadStringStopsAtTheEndOfTheFile)
{
    // There is no terminator here. The end of the file closes a string that has at least one byte,
    // and only the next call, which finds nothing, returns false.
    dir.Write("tail.bin", "tail");
    FILE* in = hostfs::Open(Sys("tail.bin"), "rb");
    ASSERT_NE(in, nullptr);
    std::string text;
    EXPECT_TRUE(LoadString(&text, in));
    EXPECT_EQ(text, "tail");
    EXPECT_FALSE(LoadString(&text, in));
    std::fclose(in);
}

TEST_F(FileUtilFiles, StringListsRoundTripAndAppend)
{
    List saved;
    saved.Add(new std::string("Emulator A"));
    // An empty string is an entry like the others and must not be dropped or end the list.
    saved.Add(new std::string(""));
    saved.Add(new std::string("C:\\EMU"));
    FILE* out = hostfs::Open(Sys("list.bin"), "wb");
    ASSERT_NE(out, nullptr);
    SaveStringList(&saved, out);
    std::fclose(out);
    DelStrList(saved);
    // The list starts with its count as four bytes, lowest first.
    EXPECT_EQ(dir.Read("list.bin").substr(0, 4), std::string("\3\0\0\0", 4));

    List loaded;
    // Already in the list before loading, so it must come out ahead of the loaded strings.
    loaded.Add(new std::string("kept"));
    FILE* in = hostfs::Open(Sys("list.bin"), "rb");
    ASSERT_NE(in, nullptr);
    LoadStringList(&loaded, in);
    std::fclose(in);
    EXPECT_THAT(TakeStrings(loaded), ElementsAre("kept", "Emulator A", "", "C:\\EMU"));
}

TEST_F(FileUtilFiles, StringListCountsNeverReadPastTheFile)
{
    struct Case { const char* what; std::string bytes; std::vector<std::string> strings; };
    // The first count says 16 but two strings follow, so reading ends with the data. 0x7FFFFFFF
    // must not lead to that many entries, and -1 loads nothing even though a string follows. The
    // literal is split before "a" because the hex escape would otherwise take that letter in.
    const Case cases[] = {
        {"count beyond the strings", std::string("\x10\0\0\0a\0b\0", 8), {"a", "b"}},
        {"huge count, no strings", std::string("\xFF\xFF\xFF\x7F", 4), {}},
        {"negative count", std::string("\xFF\xFF\xFF\xFF" "a\0", 6), {}},
        {"truncated count", std::string("\x02\0", 2), {}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        dir.Write("bad.bin", c.bytes);
        FILE* in = hostfs::Open(Sys("bad.bin"), "rb");
        ASSERT_NE(in, nullptr);
        List list;
        LoadStringList(&list, in);
        std::fclose(in);
        EXPECT_EQ(TakeStrings(list), c.strings) << c.what;
    }
}

class DirListingTest : public FileUtilFiles {
protected:
    void SetUp() override
    {
        dir.Write("Roms/PACMAN.ZIP");
        dir.Write("Roms/galaga.zip");
        dir.Write("Roms/readme.txt");
        // A name without a dot: "*.zip" must leave it out, while "*.*" takes it in as MS-DOS does.
        dir.Write("Roms/zip");
        dir.MakeDir("Roms/Sub");
    }
    // Takes its argument in the form of the tail of a DIR command, with optional switches, a path
    // or pattern and a trailing ">".
    std::vector<std::string> Listing(const std::string& arguments)
    {
        List list;
        GetDirListing(arguments, &list);
        return TakeStrings(list);
    }
};

TEST_F(DirListingTest, PatternsSelectNamesIgnoringCase)
{
    std::string roms = Sys("roms\\");
    EXPECT_THAT(Listing(" " + roms + "*.zip > "), UnorderedElementsAre("PACMAN.ZIP", "galaga.zip"));
    EXPECT_THAT(Listing(" " + roms + "?ACMAN.* > "), UnorderedElementsAre("PACMAN.ZIP"));
    EXPECT_THAT(Listing(" " + roms + "*.* > "),
                UnorderedElementsAre("PACMAN.ZIP", "galaga.zip", "readme.txt", "zip", "Sub"));
    // The switches are skipped, and the ">" may be absent.
    EXPECT_THAT(Listing(" /b /on " + roms + "G*"), UnorderedElementsAre("galaga.zip"));
    // A directory named without a pattern lists its contents, subdirectories included.
    EXPECT_THAT(Listing(" " + Sys("ROMS") + " > "),
                UnorderedElementsAre("PACMAN.ZIP", "galaga.zip", "readme.txt", "zip", "Sub"));
    EXPECT_THAT(Listing(" " + roms + "*.bin > "), IsEmpty());
    EXPECT_THAT(Listing(" " + Sys("missing\\*.zip") + " > "), IsEmpty());
}

TEST_F(DirListingTest, QuotedPatternsAndTheCurrentDirectory)
{
    dir.Write("My Roms/x.zip");
    // The quotes keep the space in "my roms" from ending the path.
    EXPECT_THAT(Listing(" \"" + Sys("my roms\\*.ZIP") + "\" > "), UnorderedElementsAre("x.zip"));

    std::string saved = hostfs::CurrentDir();
    ASSERT_TRUE(hostfs::ChangeDir(dir.System() + "Roms"));
    EXPECT_THAT(Listing(" *.zip > "), UnorderedElementsAre("PACMAN.ZIP", "galaga.zip"));
    // With no pattern at all, the current directory is listed in full.
    EXPECT_THAT(Listing(" > "), UnorderedElementsAre("PACMAN.ZIP", "galaga.zip", "readme.txt", "zip", "Sub"));
    hostfs::ChangeDir(saved);
}

}  // namespace
