/*
 * Checks how a launch part expands into text from the current emulator and game, which marker it
 * shows for itself, and how a whole launch command is written to markup and read back. MakePart
 * builds the parts, and the LaunchParts fixture supplies an emulator with one game and a ROM on
 * disk. Each fixture test decides for itself whether to declare a CurrentEmulator, since the
 * absence of one is a case of its own. The file tests go through Saved and LoadFixture, which put
 * the document inside a Command0 element before the command touches it.
 */
#include "core/launchcommand.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "platform/markup/markupstl.h"
#include "tests/catalogue/currentemulator.h"
#include "tests/support/tempstartdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// Takes a plain int, so a test can also pass a number such as 9 that matches none of the named
// types.
LaunchPart MakePart(int type, const std::string& text = std::string())
{
    LaunchPart part;
    part.Type = type;
    part.Part = text;
    return part;
}

// An emulator whose current list holds one game, made current; the ROM
// folder "roms" holds pacman.zip.
class LaunchParts : public ::testing::Test {
protected:
    TempStartDir dir;
    Emulator emu;
    GameList* list = new GameList;
    GameEntry* game = new GameEntry;

    void SetUp() override
    {
        dir.Write("roms/pacman.zip", "");
        emu.ExeName = "C:\\EMU\\MAME.EXE";
        emu.RomPaths.Add(new std::string("roms"));
        emu.RomExtensions.Add(new std::string("zip"));
        game->m_gamename = "pacman";
        game->RomParms = "-nosound";
        list->Games.Add(game);
        // The current game and the current list are list nodes, so each is taken from head only
        // after Add has created the node.
        list->CurGame = list->Games.head;
        emu.GameLists.Add(list);
        emu.CurGameList = emu.GameLists.head;
    }
};

TEST_F(LaunchParts, EachTypeExpandsFromTheCurrentEmulatorAndGame)
{
    CurrentEmulator current(&emu);
    EXPECT_EQ(MakePart(LaunchPart::EMUEXE).getPart(), "C:\\EMU\\MAME.EXE");
    EXPECT_EQ(MakePart(LaunchPart::ROMNAME).getPart(), "pacman");
    // The folder is stored as "roms" and the expansion appends the backslash, while the extension
    // comes without a dot.
    EXPECT_EQ(MakePart(LaunchPart::ROMPATH).getPart(), "roms\\");
    EXPECT_EQ(MakePart(LaunchPart::ROMEXT).getPart(), "zip");
    EXPECT_EQ(MakePart(LaunchPart::LITERAL, " -joy ").getPart(), " -joy ");
    EXPECT_EQ(MakePart(LaunchPart::ROMPARMS).getPart(), "-nosound");
    // An unknown type gives nothing even when it carries text; it is not treated as a literal.
    EXPECT_EQ(MakePart(9, "ignored").getPart(), "");
}

// A failed lookup leaves path and extension empty, but the separator is still appended, so ROMPATH
// becomes a lone backslash. ROMNAME comes from the game entry and needs no file.
TEST_F(LaunchParts, RomThatIsNotFoundGivesASeparatorAndNoExtension)
{
    CurrentEmulator current(&emu);
    game->m_gamename = "sf2";
    EXPECT_EQ(MakePart(LaunchPart::ROMPATH).getPart(), "\\");
    EXPECT_EQ(MakePart(LaunchPart::ROMEXT).getPart(), "");
    EXPECT_EQ(MakePart(LaunchPart::ROMNAME).getPart(), "sf2");
}

TEST_F(LaunchParts, WithoutCurrentGameOnlyExecutableAndLiteralExpand)
{
    CurrentEmulator current(&emu);
    list->CurGame = nullptr;
    EXPECT_EQ(MakePart(LaunchPart::EMUEXE).getPart(), "C:\\EMU\\MAME.EXE");
    EXPECT_EQ(MakePart(LaunchPart::LITERAL, "-a").getPart(), "-a");
    for (int type : {LaunchPart::ROMNAME, LaunchPart::ROMPATH, LaunchPart::ROMEXT, LaunchPart::ROMPARMS})
        EXPECT_EQ(MakePart(type).getPart(), "") << "type " << type;
}

// SetUp fills emu, but no CurrentEmulator is declared here, so nothing makes it current.
TEST_F(LaunchParts, WithoutCurrentEmulatorPlaceholdersAreEmpty)
{
    for (int type : {LaunchPart::EMUEXE, LaunchPart::ROMNAME, LaunchPart::ROMPATH, LaunchPart::ROMEXT,
                     LaunchPart::ROMPARMS})
        EXPECT_EQ(MakePart(type).getPart(), "") << "type " << type;
    EXPECT_EQ(MakePart(LaunchPart::LITERAL, "-b").getPart(), "-b");
}

TEST(LaunchPartMarker, NamesEachTypeAndShowsLiteralText)
{
    EXPECT_EQ(MakePart(LaunchPart::EMUEXE).toString(), "($EMUEXE)");
    EXPECT_EQ(MakePart(LaunchPart::ROMNAME).toString(), "($ROMNAME)");
    EXPECT_EQ(MakePart(LaunchPart::ROMPATH).toString(), "($ROMPATH)");
    EXPECT_EQ(MakePart(LaunchPart::ROMEXT).toString(), "($ROMEXT)");
    EXPECT_EQ(MakePart(LaunchPart::LITERAL, "-joy").toString(), "-joy");
    EXPECT_EQ(MakePart(LaunchPart::ROMPARMS).toString(), "($ROMPARMS)");
    EXPECT_EQ(MakePart(9).toString(), "");
}

// Save writes into the element the document is currently inside, so Command0 has to be added and
// entered first.
std::string Saved(const LaunchCommand& command)
{
    CMarkupSTL doc;
    doc.AddElem("Command0");
    doc.IntoElem();
    command.Save(&doc);
    return doc.GetDoc();
}

// ShowCommands and Wait are not set here, so both ones come from the constructor. Types are stored
// as numbers, so renumbering the constants would change the meaning of saved files.
TEST(LaunchCommandFile, WritesWaitAsAnIntegerAndThePartsInOrder)
{
    LaunchCommand command;
    command.Title = "MAME";
    command.AppPart = MakePart(LaunchPart::EMUEXE);
    command.Parts.Add(new LaunchPart(MakePart(LaunchPart::ROMNAME)));
    command.Parts.Add(new LaunchPart(MakePart(LaunchPart::LITERAL, " -rp ")));
    command.Parts.Add(new LaunchPart(MakePart(LaunchPart::ROMPATH)));
    EXPECT_EQ(Saved(command),
              "<Command0>\r\n<Title>MAME</Title>\r\n<ShowCommands>1</ShowCommands>\r\n<Wait>1</Wait>\r\n"
              "<AppPart>\r\n<Part/>\r\n<Type>0</Type>\r\n</AppPart>\r\n"
              "<LaunchParts>\r\n<NumParts>3</NumParts>\r\n"
              "<Part0>\r\n<Part/>\r\n<Type>1</Type>\r\n</Part0>\r\n"
              "<Part1>\r\n<Part> -rp </Part>\r\n<Type>4</Type>\r\n</Part1>\r\n"
              "<Part2>\r\n<Part/>\r\n<Type>2</Type>\r\n</Part2>\r\n"
              "</LaunchParts>\r\n</Command0>\r\n");
}

// Loads the command held by the fixture file's root element.
void LoadFixture(const std::string& file, LaunchCommand* command)
{
    CMarkupSTL doc;
    // A failed ASSERT returns only from this helper; the calling test runs on with its command
    // unloaded.
    ASSERT_TRUE(doc.Load(FixtureDir("commands") + "/" + file));
    ASSERT_TRUE(doc.FindElem("Command0"));
    doc.IntoElem();
    command->Load(&doc);
}

TEST(LaunchCommandFile, AnyWaitValueButZeroIsTrueAndTheSaveReadsBack)
{
    LaunchCommand command;
    // The constructor sets Wait to true, so it is cleared first to show that the load set it.
    command.Wait = false;
    LoadFixture("wait5.xml", &command);
    EXPECT_TRUE(command.Wait);
    EXPECT_EQ(command.Parts.Count(), 3);

    CMarkupSTL doc;
    ASSERT_TRUE(doc.SetDoc(Saved(command)));
    doc.FindElem("Command0");
    doc.IntoElem();
    LaunchCommand again;
    again.Load(&doc);
    EXPECT_EQ(Saved(again), Saved(command));
}

TEST(LaunchCommandFile, MissingValuesReadAsZeroFalseAndEmpty)
{
    LaunchCommand command;
    // Starts from a filled part, so the type 0 (EMUEXE) and empty text expected below must come
    // from the load.
    command.AppPart = MakePart(LaunchPart::LITERAL, "x");
    LoadFixture("no_values.xml", &command);
    EXPECT_EQ(command.Title, "");
    EXPECT_EQ(command.ShowCommands, 0);
    EXPECT_FALSE(command.Wait);
    EXPECT_EQ(command.AppPart.Type, LaunchPart::EMUEXE);
    EXPECT_EQ(command.AppPart.Part, "");
    EXPECT_EQ(command.Parts.Count(), 0);
}

}  // namespace
