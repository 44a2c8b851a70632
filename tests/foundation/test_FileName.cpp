#include "foundation/filename.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameTest, SplitsIntoItsParts)
{
    struct Case { const char* input; const char* path; const char* title; const char* ext; const char* name; };
    const Case cases[] = {
        {"C:\\EMU\\MAME.EXE", "C:\\EMU\\", "MAME", "EXE", "MAME.EXE"},
        {"LISTS\\FAVORITE.XML", "LISTS\\", "FAVORITE", "XML", "FAVORITE.XML"},
        // Two letters are no extension: the name gains a trailing dot,
        // which MS-DOS reads as no extension at all.
        {"GAME.GZ", "", "GAME.GZ", "", "GAME.GZ."},
        // A last component without a dot is taken as the file name.
        {"C:\\ROMS", "C:\\", "ROMS", "", "ROMS."},
        // A bare name has no directory: the path stays empty.
        {"MAME.EXE", "", "MAME", "EXE", "MAME.EXE"},
        // A directory ending in a dot lends no extension to a short name.
        {"C:\\OLD.\\AB", "C:\\OLD.\\", "AB", "", "AB."},
        {"", "", "", "", "."},
        // "/" separates names as "\" does.
        {"/srv/cab/lists/arcade.xml", "/srv/cab/lists/", "arcade", "xml", "arcade.xml"},
        {"lists/favorite.xml", "lists/", "favorite", "xml", "favorite.xml"},
        {"C:\\FE\\lists/GAME.GZ", "C:\\FE\\lists/", "GAME.GZ", "", "GAME.GZ."},
        {"/srv/old./ab", "/srv/old./", "ab", "", "ab."},
    };
    for (const Case& c : cases) {
        FileName file(c.input, true);
        EXPECT_EQ(file.path, c.path) << c.input;
        EXPECT_EQ(file.title, c.title) << c.input;
        EXPECT_EQ(file.ext, c.ext) << c.input;
        EXPECT_EQ(file.name, c.name) << c.input;
        EXPECT_EQ(file.full, std::string(c.path) + c.name) << c.input;
    }
}

TEST(FileNameTest, FullIsLeftAloneWithoutWithFull)
{
    FileName file;
    EXPECT_EQ(file.full, "");
    file.Set("C:\\EMU\\MAME.EXE", true);
    file.Set("D:\\X\\Y.ZIP", false);
    EXPECT_EQ(file.path, "D:\\X\\");
    EXPECT_EQ(file.full, "C:\\EMU\\MAME.EXE");
}

TEST(FileNameTest, LongNamesAreKeptWhole)
{
    std::string dir = "C:\\" + std::string(300, 'D') + "\\";
    std::string title(300, 'T');
    FileName file(dir + title + ".ZIP", true);
    EXPECT_EQ(file.path, dir);
    EXPECT_EQ(file.title, title);
    EXPECT_EQ(file.full, dir + title + ".ZIP");
}

}  // namespace
