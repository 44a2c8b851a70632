// The layout import: design size, the main screen's texts, game list and
// images placed and shown as the layout says, art files and the background
// found beside the layout, the sections that are dropped, and layouts that
// are missing, short or written with other line ends.
#include "skin/mamewahimport.h"

#include "core/log.h"
#include "platform/hostfs/hostfs.h"
#include "skin/skin.h"
#include "skin/skinscreen.h"
#include "skin/uigamelist.h"
#include "skin/uiimage.h"
#include "skin/uitext.h"
#include "tests/support/tempstartdir.h"
#include "tests/support/skintestsupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class MamewahTest : public ::testing::Test {
protected:
    TempStartDir start{FixtureDir("mamewah")};
    Skin skin;

    // The fixture layout's lines, without line ends.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(start.Read("basic/layout.lay"));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // A layout of its own in a directory of its own, with those files.
    std::string WriteLayout(const std::string& dir, const std::vector<std::string>& lines,
                            const std::vector<std::string>& files = {},
                            const std::string& lineEnd = "\r\n")
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + lineEnd;
        start.Write(dir + "/layout.lay", text);
        for (const std::string& file : files)
            start.Write(dir + "/" + file, "");
        return dir + "\\layout.lay";
    }

    SkinScreen* Main() { return skin.Find("Main"); }
    UIText* TextOf(const std::string& name) { return dynamic_cast<UIText*>(Main()->Find(name)); }
    UIObject* ElementOf(const std::string& name) { return Main()->Find(name); }
};

void ExpectRect(const UIObject* element, int left, int top, int right, int bottom)
{
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Rect.left, left) << element->Name;
    EXPECT_EQ(element->Rect.top, top) << element->Name;
    EXPECT_EQ(element->Rect.right, right) << element->Name;
    EXPECT_EQ(element->Rect.bottom, bottom) << element->Name;
}

TEST_F(MamewahTest, BuildsTheDefaultScreensAtTheLayoutsSize)
{
    EXPECT_EQ(skin.ImportMamewah("basic\\layout.lay"), 0);
    EXPECT_EQ(skin.XRes, 800);
    EXPECT_EQ(skin.YRes, 600);
    ASSERT_EQ(skin.Screens.Count(), 3);
    EXPECT_EQ(skin.CurrentScreen, Main());
    ASSERT_NE(skin.Find("Info1"), nullptr);
    ASSERT_NE(skin.Find("ScreenSaver"), nullptr);
    EXPECT_EQ(skin.Find("Info1")->Elements.Count(), 38);
    EXPECT_EQ(skin.Find("ScreenSaver")->Elements.Count(), 38);

    auto* background = dynamic_cast<UIImage*>(ElementOf("BACKGROUND"));
    ExpectRect(background, 0, 0, 800, 600);
    EXPECT_EQ(background->FixedFileName, "basic\\MAINBG.PNG");
    EXPECT_EQ(static_cast<UIImage*>(skin.Find("Info1")->Find(std::string("BACKGROUND")))
                  ->FixedFileName,
              "nofile");

    // Afterwards: no names kept, the directory kept, and the current
    // directory is the layout's.
    EXPECT_EQ(mamewahimages.Count(), 0);
    EXPECT_EQ(mamewahbasepath, "basic\\");
    EXPECT_EQ(hostfs::CurrentDir(), hostfs::ToHost(start.path() + "/basic"));
}

// The edge case of a text block: True, two unused lines, 255, arial.ttf,
// true, FALSE, 24, 2, 10, 20, 300, 40.
TEST_F(MamewahTest, TextBlocksFillTheirElements)
{
    skin.ImportMamewah("basic\\layout.lay");
    UIText* category = TextOf("CATAGORY_TEXT");
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->Visible);
    EXPECT_EQ(category->TXTColor, 255);
    EXPECT_EQ(category->Fontname, "arial.ttf");
    EXPECT_EQ(category->Boldness, 800);
    EXPECT_FALSE(category->Italic);
    EXPECT_EQ(category->Size, 24);
    EXPECT_TRUE(category->Dirty);
    ExpectRect(category, 10, 20, 310, 60);

    // "False" leaves a hidden element hidden; "True" sets italic.
    UIText* emulator = TextOf("EMULATOR_TEXT");
    EXPECT_FALSE(emulator->Visible);
    EXPECT_TRUE(emulator->Italic);
    EXPECT_EQ(emulator->Boldness, 500);

    // A blank before or after the word is not "True".
    UIText* index = TextOf("GAME_INDEX");
    EXPECT_FALSE(index->Visible);
    EXPECT_EQ(index->Boldness, 500);

    UIText* catinfo = TextOf("GAME_CATINFO");
    EXPECT_TRUE(catinfo->Visible);
    EXPECT_EQ(catinfo->Fontname, "cat.ttf");
    ExpectRect(catinfo, 600, 10, 790, 30);
}

// The layout's alignment codes: 0 left, 1 right, 2 centred, any other
// left (an element's own terms: 0 left, 1 centred, 2 right).
TEST_F(MamewahTest, AlignmentCodesOfTheLayout)
{
    skin.ImportMamewah("basic\\layout.lay");
    const struct {
        const char* element;
        int code;
        int32_t alignment;
    } cases[] = {
        {"GAME_INDEX", 0, 0},
        {"GAME_GAMELIST", 1, 2},
        {"CATAGORY_TEXT", 2, 1},
        {"EMULATOR_TEXT", 3, 0},
        {"GAME_CATINFO", 3, 0},
    };
    for (const auto& c : cases) {
        UIText* text = TextOf(c.element);
        ASSERT_NE(text, nullptr) << c.element;
        EXPECT_EQ(text->Alignment, c.alignment) << c.element << " with the code " << c.code;
    }
}

// Layouts name fonts as a system knows them ("Arial"): the text keeps the
// font it had, and each name is told once in the log with the layout.
TEST_F(MamewahTest, FontNamesKeepTheElementsFont)
{
    // The import moves into the layout's directory: the log stays here.
    SetLogPath((start.path() + "/").c_str());
    skin.ImportMamewah("basic\\layout.lay");
    SetLogPath("");
    const std::string ownFont = UIText().Fontname;
    for (const char* element : {"GAME_DESCRIPTION", "GAME_NAME", "GAME_YEAR"})
        EXPECT_EQ(TextOf(element)->Fontname, ownFont) << element;
    EXPECT_EQ(TextOf("GAME_SCREENTYPE")->Fontname, "type.ttf");

    const std::string log = start.Read("olvanti.log");
    const std::string arial = "layout basic\\layout.lay names the font \"Arial\", not a font file";
    ASSERT_NE(log.find(arial), std::string::npos) << log;
    EXPECT_EQ(log.find(arial, log.find(arial) + 1), std::string::npos) << "told twice:\n" << log;
    EXPECT_NE(log.find("names the font \"Times New Roman\""), std::string::npos) << log;
    EXPECT_EQ(log.find("type.ttf"), std::string::npos) << log;
}

// A layout named with "/", relative or from the root, finds its directory
// and with it the background and the art files.
TEST_F(MamewahTest, SlashPathsKeepTheirBackgroundAndArt)
{
    for (const std::string& path : {std::string("basic/layout.lay"), start.path() + "/basic/layout.lay"}) {
        Skin imported;
        imported.ImportMamewah(path);
        const std::string dir = path.substr(0, path.size() - std::string("layout.lay").size());
        SkinScreen* main = imported.Find("Main");
        ASSERT_NE(main, nullptr) << path;
        auto* background = dynamic_cast<UIImage*>(main->Find(std::string("BACKGROUND")));
        EXPECT_EQ(background->FixedFileName, dir + "MAINBG.PNG") << path;
        auto* art = dynamic_cast<UIImage*>(main->Find(std::string("ART1")));
        ASSERT_NE(art, nullptr) << path;
        EXPECT_EQ(art->FixedFileName, dir + "ART1.PNG") << path;
        EXPECT_EQ(mamewahbasepath, dir);
        // The art is found from wherever the skin is later used.
        EXPECT_TRUE(hostfs::Exists(start.path() + "/" + art->FixedFileName) || hostfs::Exists(art->FixedFileName))
            << art->FixedFileName;
        hostfs::ChangeDir(start.path());
    }
}

// The game list takes the text rules; its own colour and spacing stay.
TEST_F(MamewahTest, TheGameListTakesTheTextRules)
{
    skin.ImportMamewah("basic\\layout.lay");
    auto* list = dynamic_cast<UIGameList*>(ElementOf("GAME_GAMELIST"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Visible);
    EXPECT_EQ(list->TXTColor, 0xFFFFFF);
    EXPECT_EQ(list->Fontname, "list.ttf");
    EXPECT_EQ(list->Boldness, 800);
    EXPECT_EQ(list->Size, 20);
    ExpectRect(list, 0, 100, 320, 480);
    EXPECT_EQ(list->SelectedColor, 0x0000FF);
    EXPECT_EQ(list->VerticalSpacing, 5);
}

// ART1.PNG lies beside the layout: the snapshot block goes to a new image
// named ART1 showing it, appended last; the default "SNAPS" stays hidden
// where it was. Without an ART2 file the titles block goes to "TITLES",
// and the emulator's image never looks for an art file.
TEST_F(MamewahTest, ArtFilesTakeTheirBlocksInNewImages)
{
    skin.ImportMamewah("basic\\layout.lay");
    SkinScreen* main = Main();
    ASSERT_EQ(main->Elements.Count(), 39);
    auto* art = dynamic_cast<UIImage*>(static_cast<UIObject*>(main->Elements.tail->item));
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Name, "ART1");
    EXPECT_EQ(art->NameCrc, NameKey("ART1"));
    EXPECT_EQ(art->FixedFileName, "basic\\ART1.PNG");
    EXPECT_TRUE(art->Visible);
    ExpectRect(art, 400, 50, 720, 290);

    UIObject* snaps = ElementOf("SNAPS");
    EXPECT_FALSE(snaps->Visible);
    ExpectRect(snaps, 0, 0, 320, 200);

    UIObject* titles = ElementOf("TITLES");
    EXPECT_TRUE(titles->Visible);
    ExpectRect(titles, 400, 300, 560, 420);

    UIObject* logo = ElementOf("EMULATOR_IMAGE");
    EXPECT_TRUE(logo->Visible);
    ExpectRect(logo, 5, 6, 105, 56);
    EXPECT_EQ(static_cast<UIImage*>(logo)->FixedFileName, "nofile");
}

// Everything after the main section names elements no screen has: their
// values go nowhere, and no line past the layout's 551 is read.
TEST_F(MamewahTest, TheLaterSectionsAreDropped)
{
    skin.ImportMamewah("basic\\layout.lay");
    int shown = 0;
    for (ListItem* node = Main()->Elements.head; node; node = node->next) {
        const UIObject* element = static_cast<UIObject*>(node->item);
        shown += element->Visible ? 1 : 0;
        if (const auto* text = dynamic_cast<const UIText*>(element)) {
            EXPECT_NE(text->TXTColor, 4242) << element->Name;
            EXPECT_NE(text->TXTColor, 99) << element->Name;
        }
    }
    // BACKGROUND, EMULATOR_IMAGE, CATAGORY_TEXT, GAME_GAMELIST, ART1,
    // TITLES, GAME_DESCRIPTION, GAME_NAME and GAME_CATINFO.
    EXPECT_EQ(shown, 9);
}

// Plain LF line ends read as the layout's CR LF do.
TEST_F(MamewahTest, LineEndsOfEitherKind)
{
    const std::string path = WriteLayout("unix", Lines(), {"ART1.PNG"}, "\n");
    skin.ImportMamewah(path);
    UIText* category = TextOf("CATAGORY_TEXT");
    EXPECT_EQ(category->Fontname, "arial.ttf");
    EXPECT_EQ(category->Size, 24);
    ExpectRect(category, 10, 20, 310, 60);
    EXPECT_EQ(Main()->Elements.Count(), 39);
}

// Art numbers are found by the text "ART%d" anywhere in a name: whichever
// of ART10.PNG and ART1.PNG the directory lists first takes art 1, and
// ART10.PNG takes art 10 too.
TEST_F(MamewahTest, ArtTagsMatchAnywhereInTheFirstListedName)
{
    const std::string path = WriteLayout("tags", Lines(), {"art10.png", "ART1.PNG"});
    std::vector<std::string> listed;
    ASSERT_TRUE(hostfs::ListDir(start.path() + "/tags", &listed));
    std::string firstArt;
    for (const std::string& name : listed) {
        if (name == "art10.png" || name == "ART1.PNG") {
            firstArt = name == "art10.png" ? "ART10.PNG" : "ART1.PNG";
            break;
        }
    }
    skin.ImportMamewah(path);
    UIImage* one = dynamic_cast<UIImage*>(ElementOf("ART1"));
    UIImage* ten = dynamic_cast<UIImage*>(ElementOf("ART10"));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(one->FixedFileName, "tags\\" + firstArt);
    EXPECT_EQ(ten->FixedFileName, "tags\\ART10.PNG");
    ExpectRect(ten, 8, 8, 16, 16);
    EXPECT_EQ(dynamic_cast<UIImage*>(ElementOf("BACKGROUND"))->FixedFileName, "nofile");
}

// A layout named "main.lay" lies among the names it looks through, but is
// no background of its own.
TEST_F(MamewahTest, TheLayoutFileIsNoImage)
{
    start.Write("named/main.lay", start.Read("basic/layout.lay"));
    start.Write("named/ART1.PNG", "");
    skin.ImportMamewah("named/main.lay");
    EXPECT_EQ(dynamic_cast<UIImage*>(ElementOf("BACKGROUND"))->FixedFileName, "nofile");
    ASSERT_NE(ElementOf("ART1"), nullptr);
}

// Layouts as they are shared: line 3 is the background colour, line 4 the
// background picture's file name. The named picture is the background when
// it lies beside the layout, by its file name alone whatever path the
// layout gives; otherwise the first picture whose name holds "MAIN". Only
// files the image loaders read are pictures.
TEST_F(MamewahTest, TheBackgroundIsTheNamedPictureOrOneNamedMain)
{
    const struct {
        const char* dir;
        const char* named;
        std::vector<std::string> files;
        const char* background;  // upper-cased, in the layout's directory
    } cases[] = {
        {"all", "main.png", {"MAIN_OLD.PNG", "main.png", "REMAIN.TXT"}, "MAIN.PNG"},
        {"path", "C:\\mamewah\\layouts\\main.png", {"MAIN_OLD.PNG", "main.png"}, "MAIN.PNG"},
        {"other", "backdrop.jpg", {"MAIN_OLD.PNG", "Backdrop.JPG"}, "BACKDROP.JPG"},
        {"missing", "main.png", {"MAIN_OLD.PNG", "REMAIN.TXT"}, "MAIN_OLD.PNG"},
        {"notimage", "", {"REMAIN.TXT", "main.txt"}, nullptr},
        {"none", "main.png", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        std::vector<std::string> lines = Lines();
        lines[2] = "16777215";
        lines[3] = c.named;
        const std::string path = WriteLayout(c.dir, lines, c.files);
        Skin imported;
        imported.ImportMamewah(path);
        hostfs::ChangeDir(start.path());
        SkinScreen* main = imported.Find("Main");
        ASSERT_NE(main, nullptr);
        auto* background = dynamic_cast<UIImage*>(main->Find(std::string("BACKGROUND")));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->FixedFileName,
                  c.background ? std::string(c.dir) + "\\" + c.background : std::string("nofile"));
        EXPECT_EQ(mamewahbackground.found, c.background != nullptr);
        EXPECT_EQ(mamewahbackground.named, c.named);
        EXPECT_EQ(main->BackColor, 16777215);
        EXPECT_FALSE(imported.Find("Info1")->BackColor.has_value());
        EXPECT_FALSE(imported.Find("ScreenSaver")->BackColor.has_value());
    }
}

// A head line 3 without a number gives the screen no colour of its own, so
// the skin file is written as before.
TEST_F(MamewahTest, WithoutAColourLineTheScreenHasNone)
{
    skin.ImportMamewah("basic\\layout.lay");
    EXPECT_FALSE(Main()->BackColor.has_value());
    EXPECT_TRUE(mamewahbackground.found);
    ASSERT_TRUE(skin.Save("imported.skn"));
    EXPECT_EQ(start.Read("imported.skn").find("BackColor"), std::string::npos);
}

// An art file takes the block of its element, hidden when the block says
// so: a snaps block that is not shown makes no picture over the screen.
TEST_F(MamewahTest, AnArtBlockNotShownMakesAHiddenImage)
{
    std::vector<std::string> lines = Lines();
    const int snapsBlock = 7 + 5 * 13;  // the first line of block 6
    ASSERT_EQ(lines[snapsBlock], "True");
    lines[snapsBlock] = "False";
    skin.ImportMamewah(WriteLayout("hidden", lines, {"ART1.PNG"}));
    UIObject* art = ElementOf("ART1");
    ASSERT_NE(art, nullptr);
    EXPECT_FALSE(art->Visible);
    ExpectRect(art, 400, 50, 720, 290);
    EXPECT_FALSE(ElementOf("SNAPS")->Visible);
}

// A long font line is one line: it is kept whole and the lines after it
// keep their meaning.
TEST_F(MamewahTest, ALongLineStaysOneLine)
{
    std::vector<std::string> lines = Lines();
    const std::string font = "fonts\\" + std::string(600, 'f') + ".ttf";
    lines[7 + 13 + 4] = font;  // block 2's font line
    skin.ImportMamewah(WriteLayout("long", lines));
    UIText* category = TextOf("CATAGORY_TEXT");
    EXPECT_EQ(category->Fontname, font);
    EXPECT_EQ(category->Boldness, 800);
    EXPECT_EQ(category->Size, 24);
    ExpectRect(category, 10, 20, 310, 60);
}

TEST_F(MamewahTest, AMissingLayoutBuildsNothing)
{
    EXPECT_EQ(skin.ImportMamewah("basic\\nosuch.lay"), 0);
    EXPECT_EQ(skin.Screens.Count(), 0);
    EXPECT_EQ(skin.CurrentScreen, nullptr);
    EXPECT_EQ(skin.XRes, 640);
    EXPECT_EQ(mamewahimages.Count(), 0);
    EXPECT_EQ(mamewahbasepath, "basic\\");
}

// A short layout reads empty lines for the rest: numbers 0, nothing
// shown. A size line without a number keeps the default size.
TEST_F(MamewahTest, AShortLayoutEndsInEmptyValues)
{
    std::vector<std::string> lines = Lines();
    lines.resize(7 + 13 + 6);  // ends inside the category text block
    lines[0] = "wide";
    skin.ImportMamewah(WriteLayout("short", lines));
    EXPECT_EQ(skin.XRes, 640);
    EXPECT_EQ(skin.YRes, 600);
    ASSERT_EQ(skin.Screens.Count(), 3);
    UIText* category = TextOf("CATAGORY_TEXT");
    EXPECT_TRUE(category->Visible);
    EXPECT_EQ(category->Boldness, 800);
    EXPECT_EQ(category->Size, 0);
    ExpectRect(category, 0, 0, 0, 0);
    EXPECT_FALSE(TextOf("GAME_NAME")->Visible);
}

// An imported skin is an ordinary skin: written as a skin file, it reads
// back with the same screens and elements.
TEST_F(MamewahTest, TheImportedSkinSavesAsASkinFile)
{
    skin.ImportMamewah("basic\\layout.lay");
    ASSERT_TRUE(skin.Save("imported.skn"));
    Skin again;
    ASSERT_TRUE(again.Load("imported.skn"));
    EXPECT_EQ(again.XRes, 800);
    ASSERT_EQ(again.Screens.Count(), 3);
    EXPECT_EQ(again.Find("Main")->Elements.Count(), 39);
    auto* art = dynamic_cast<UIImage*>(again.Find("Main")->Find(std::string("ART1")));
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->FixedFileName, "basic\\ART1.PNG");
}

TEST(Myfgets, LinesWithoutTheirEnds)
{
    TempStartDir start;
    start.Write("lines.txt", "one\r\ntwo\n\nlast");
    FILE* file = hostfs::Open("lines.txt", "r");
    ASSERT_NE(file, nullptr);
    std::string line;
    std::vector<std::string> read;
    while (myfgets(&line, file))
        read.push_back(line);
    std::fclose(file);
    EXPECT_EQ(read, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(myfgets(&line, nullptr));
}

}  // namespace
