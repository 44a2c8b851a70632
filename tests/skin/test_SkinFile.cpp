// The skin file: its frame (version, design size, screen list), each
// screen's title and element list, and the keys of the text and image
// elements, read forward in their order and written back in the form the
// reader takes.
#include "platform/markup/markupstl.h"
#include "skin/skin.h"
#include "skin/skinscreen.h"
#include "skin/uiimage.h"
#include "skin/uitext.h"
#include "tests/support/skintestsupport.h"
#include "tests/support/tempstartdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cast is not checked at run time, so it relies on Screens holding nothing but SkinScreen
// objects and on the index naming an entry that exists.
SkinScreen* ScreenAt(const Skin& skin, int index)
{
    return static_cast<SkinScreen*>(skin.Screens.GetItem(index));
}

// Returns the base type. Where a test needs the concrete class it applies dynamic_cast, which
// gives null if the reader built an element of another class.
UIObject* ElementAt(const SkinScreen* screen, int index)
{
    return static_cast<UIObject*>(screen->Elements.GetItem(index));
}

class SkinFileTest : public ::testing::Test {
protected:
    TempStartDir start{FixtureDir("skinfile")};

    // A skin file from text, read into a new skin.
    bool LoadText(Skin* skin, const std::string& text)
    {
        // The same file name is written each time, so a test can call this in a loop and each call
        // reads its own text.
        start.Write("given.skn", text);
        return skin->Load("given.skn");
    }
};

// The keys stand in the order in which the reader searches for them. An empty version leaves the
// key out altogether, and the screen list must bring its own Screen_Count.
std::string Frame(const std::string& version, const std::string& screenList)
{
    return "<Skin_Definition>" + version + "<XRes>320</XRes><YRes>240</YRes><ScreenList>" +
           screenList + "</ScreenList></Skin_Definition>";
}

// The entry name is a parameter so that tests can write both the plain form "Screen" and the
// numbered form "Screen_0".
std::string TitledScreen(const std::string& entry, const std::string& title)
{
    return "<" + entry + "><Title>" + title + "</Title></" + entry + ">";
}

TEST_F(SkinFileTest, ReadsTheFrameScreensAndElementKeys)
{
    Skin skin;
    ASSERT_TRUE(skin.Load("v2.skn"));
    EXPECT_EQ(skin.Version, 2);
    EXPECT_EQ(skin.XRes, 320);
    EXPECT_EQ(skin.YRes, 240);
    // A fatal check, because the lines below fetch screens by index.
    ASSERT_EQ(skin.Screens.Count(), 3);
    EXPECT_EQ(ScreenAt(skin, 0)->Title, "Main");
    EXPECT_EQ(ScreenAt(skin, 1)->Title, "Info1");
    EXPECT_EQ(ScreenAt(skin, 2)->Title, "ScreenSaver");
    // Loading selects the first screen, and the list node kept beside it must point to the same
    // place, the head of the list.
    EXPECT_EQ(skin.CurrentScreen, ScreenAt(skin, 0));
    EXPECT_EQ(skin.CurrentNode, skin.Screens.head);

    const SkinScreen* main = ScreenAt(skin, 0);
    ASSERT_EQ(main->Elements.Count(), 3);
    auto* background = dynamic_cast<UIImage*>(ElementAt(main, 0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Name, "BACKGROUND");
    EXPECT_EQ(background->FixedFileName, "skins\\test\\back.png");
    EXPECT_EQ(background->Rect.right, 320);
    EXPECT_EQ(background->Rect.bottom, 240);
    EXPECT_TRUE(background->Visible);

    auto* caption = dynamic_cast<UIText*>(ElementAt(main, 2));
    ASSERT_NE(caption, nullptr);
    // The text arrives with its special characters decoded, not in the escaped form that markup
    // needs for them.
    EXPECT_EQ(caption->Text, "Pick & play <here>");
    EXPECT_EQ(caption->Orientation, 90);
    // Colours keep red in the low byte, so this value is blue.
    EXPECT_EQ(caption->TXTColor, 0xFF0000);
    EXPECT_EQ(caption->Size, 12);
    EXPECT_EQ(caption->Fontname, "fonts\\slicker.ttf");
    EXPECT_EQ(caption->Boldness, 600);
    EXPECT_TRUE(caption->UnderLine);
    EXPECT_FALSE(caption->Italic);
    EXPECT_EQ(caption->ShadowDepth, 2);
    EXPECT_EQ(caption->Rect.top, 10);
    EXPECT_EQ(caption->Rect.left, 10);
    EXPECT_FALSE(caption->Visible);

    auto* snap = dynamic_cast<UIImage*>(ElementAt(ScreenAt(skin, 1), 0));
    ASSERT_NE(snap, nullptr);
    EXPECT_TRUE(snap->HasAlpha);
    EXPECT_EQ(snap->AlphaVal, 128);
    EXPECT_TRUE(snap->HasTransparancies);
    EXPECT_TRUE(snap->Loop);
    // Loading a skin only stores the file name; the element stays dirty until a PreRender fetches
    // the picture.
    EXPECT_TRUE(snap->Dirty);
}

// A file the system wrote comes back byte for byte, at either version:
// a numbered (version 1) skin is written numbered again, so the reader
// finds its screens and elements the next time.
TEST_F(SkinFileTest, SavingWhatWasReadGivesTheSameBytes)
{
    for (const char* file : {"v2.skn", "v1.skn"}) {
        SCOPED_TRACE(file);
        Skin skin;
        ASSERT_TRUE(skin.Load(file));
        ASSERT_EQ(skin.Screens.Count(), 3);
        ASSERT_TRUE(skin.Save("saved.skn"));
        // Comparing whole files covers what single values cannot: the order of the keys, the line
        // ends, the escaping and the way the entries are named.
        EXPECT_EQ(start.Read("saved.skn"), start.Read(file));
    }
}

// A screen's colour is read where it stands, after the title, and written
// back there; a screen without one writes none, so older readers, which
// pass over what they do not know, read the same skin.
TEST_F(SkinFileTest, AScreensColourIsWrittenOnlyWhereSet)
{
    Skin skin;
    ASSERT_TRUE(LoadText(&skin, Frame("<Version>2</Version>",
                                      "<Screen_Count>2</Screen_Count><Screen><Title>Main</Title>"
                                      "<BackColor>16777215</BackColor><UIObjects><ElementCount>1"
                                      "</ElementCount>" +
                                          ElementXml(1, "<Name>GAME_NAME</Name>") +
                                          "</UIObjects></Screen>" + TitledScreen("Screen", "Info1"))));
    ASSERT_EQ(skin.Screens.Count(), 2);
    // 16777215 is 0xFFFFFF. The colour is optional, so a screen without the key can be told from
    // one whose colour is 0, which is black.
    EXPECT_EQ(ScreenAt(skin, 0)->BackColor, 16777215);
    EXPECT_EQ(ScreenAt(skin, 0)->Elements.Count(), 1);
    EXPECT_FALSE(ScreenAt(skin, 1)->BackColor.has_value());

    ASSERT_TRUE(skin.Save("saved.skn"));
    const std::string saved = start.Read("saved.skn");
    // The colour must stand between the title and the elements, because the reader searches
    // forward and would miss it anywhere else.
    EXPECT_NE(saved.find("<Title>Main</Title>\r\n<BackColor>16777215</BackColor>\r\n<UIObjects>"),
              std::string::npos)
        << saved;
    // The first and the last occurrence are the same one, so the second screen wrote no colour.
    // The check above has already shown that there is one to find.
    EXPECT_EQ(saved.find("<BackColor>"), saved.rfind("<BackColor>")) << saved;
    Skin again;
    ASSERT_TRUE(again.Load("saved.skn"));
    EXPECT_EQ(ScreenAt(again, 0)->BackColor, 16777215);
    EXPECT_EQ(ScreenAt(again, 0)->Elements.Count(), 1);
    EXPECT_FALSE(ScreenAt(again, 1)->BackColor.has_value());
}

// The demo's generated skins are in the written form of the system too.
TEST(DemoSkin, ReadsAndWritesBackTheSameBytes)
{
    const struct {
        const char* dir;
        int mainElements;
    } skins[] = {{"arcade", 12}, {"homebrew", 5}};
    for (const auto& c : skins) {
        SCOPED_TRACE(c.dir);
        TempStartDir start(FixtureDir(std::string("../../../demo/skins/") + c.dir));
        Skin skin;
        ASSERT_TRUE(skin.Load("olvanti.skn"));
        ASSERT_EQ(skin.Screens.Count(), 3);
        // Find can give null, and the next line goes through its result, so this check is fatal.
        ASSERT_NE(skin.Find("Main"), nullptr);
        EXPECT_EQ(skin.Find("Main")->Elements.Count(), c.mainElements);
        ASSERT_TRUE(skin.Save("again.skn"));
        EXPECT_EQ(start.Read("again.skn"), start.Read("olvanti.skn"));
    }
}

// The numbered skin must come out as the same kind of list as a plain one: the numbers serve to
// find the entries and do not end up in titles or names.
TEST_F(SkinFileTest, Version1ReadsNumberedEntriesInIndexOrder)
{
    Skin skin;
    ASSERT_TRUE(skin.Load("v1.skn"));
    ASSERT_EQ(skin.Screens.Count(), 3);
    EXPECT_EQ(ScreenAt(skin, 0)->Title, "Main");
    EXPECT_EQ(ScreenAt(skin, 1)->Title, "Info1");
    ASSERT_EQ(ScreenAt(skin, 0)->Elements.Count(), 3);
    EXPECT_EQ(ElementAt(ScreenAt(skin, 0), 0)->Name, "BACKGROUND");
    EXPECT_EQ(ElementAt(ScreenAt(skin, 0), 1)->Name, "GAME_DESCRIPTION");
    EXPECT_EQ(ElementAt(ScreenAt(skin, 0), 2)->Name, "CAPTION");
}

// Only the version 1 exactly selects numbered entries; entries named for
// the other version are not found.
TEST_F(SkinFileTest, TheVersionDecidesHowEntriesAreNamed)
{
    // Both lists hold the same two titles and differ only in the entry names, so a different
    // result can come only from the version.
    const std::string plain = "<Screen_Count>2</Screen_Count>" + TitledScreen("Screen", "A") +
                              TitledScreen("Screen", "B");
    const std::string numbered = "<Screen_Count>2</Screen_Count>" +
                                 TitledScreen("Screen_0", "A") + TitledScreen("Screen_1", "B");
    struct Case {
        const char* name;
        std::string version;
        std::string list;
        int screens;
    } cases[] = {
        {"version 2, plain", "<Version>2</Version>", plain, 2},
        {"version 0, plain", "<Version>0</Version>", plain, 2},
        {"no version, plain", "", plain, 2},
        {"version 1, numbered", "<Version>1</Version>", numbered, 2},
        {"version 1, plain", "<Version>1</Version>", plain, 0},
        {"version 2, numbered", "<Version>2</Version>", numbered, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Skin skin;
        // Load succeeds even when no entry matches: the file parsed, and the skin simply has no
        // screens.
        ASSERT_TRUE(LoadText(&skin, Frame(c.version, c.list)));
        EXPECT_EQ(skin.Screens.Count(), c.screens);
        // With no screen read there is nothing to select, so CurrentScreen must be null and not
        // point to a screen that does not exist.
        EXPECT_EQ(skin.CurrentScreen != nullptr, c.screens > 0);
    }
}

// The counts are claims of the file: the reader takes at most as many
// entries as stand there, however large or small the claim.
TEST_F(SkinFileTest, CountsNeverReachPastTheEntriesPresent)
{
    // A claim of 5 or of the largest int stops at the two entries present, while 1 takes just the
    // first. Zero, a negative number and text that is no number take none.
    struct Case {
        const char* count;
        int screens;
    } cases[] = {{"5", 2}, {"2147483647", 2}, {"1", 1}, {"0", 0}, {"-3", 0}, {"junk", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Skin skin;
        ASSERT_TRUE(LoadText(&skin, Frame("<Version>2</Version>",
                                          std::string("<Screen_Count>") + c.count +
                                              "</Screen_Count>" + TitledScreen("Screen", "A") +
                                              TitledScreen("Screen", "B"))));
        EXPECT_EQ(skin.Screens.Count(), c.screens);
    }

    // The element count inside a screen is held to the same rule. LoadScreen is given what stands
    // inside the screen entry, without the frame around it.
    SkinScreen screen;
    LoadScreen(&screen, "<Title>T</Title><UIObjects><ElementCount>2147483647</ElementCount>" +
                            ElementXml(1, "<Name>ONE</Name>") + "</UIObjects>");
    ASSERT_EQ(screen.Elements.Count(), 1);
    EXPECT_EQ(ElementAt(&screen, 0)->Name, "ONE");
}

TEST_F(SkinFileTest, MissingFrameValuesReadAsZero)
{
    Skin skin;
    ASSERT_TRUE(LoadText(&skin, "<Skin_Definition><ScreenList><Screen_Count>1</Screen_Count>" +
                                    TitledScreen("Screen", "A") +
                                    "</ScreenList></Skin_Definition>"));
    // A missing version reads as 0, which selects plain entries, so the one screen is still found.
    EXPECT_EQ(skin.Version, 0);
    EXPECT_EQ(skin.XRes, 0);
    EXPECT_EQ(skin.YRes, 0);
    EXPECT_EQ(skin.Screens.Count(), 1);

    Skin other;
    // With another root element nothing is read, not even the XRes of 800 that stands there, yet
    // Load reports success because the text parses.
    ASSERT_TRUE(LoadText(&other, "<Layout><Version>2</Version><XRes>800</XRes></Layout>"));
    EXPECT_EQ(other.XRes, 0);
    EXPECT_EQ(other.Screens.Count(), 0);
    EXPECT_EQ(other.CurrentScreen, nullptr);

    Skin noList;
    ASSERT_TRUE(LoadText(&noList, "<Skin_Definition><Version>2</Version></Skin_Definition>"));
    EXPECT_EQ(noList.Screens.Count(), 0);
}

TEST_F(SkinFileTest, AFileThatDoesNotParseIsLoggedAndLeavesTheSkinAsItWas)
{
    Skin skin;
    // CreateNew gives the skin three screens and a width of 640. Finding both again after each
    // failure shows that Load does not touch the skin before the file has parsed.
    skin.CreateNew();
    for (const char* file : {"missing.skn", "broken.skn"}) {
        SCOPED_TRACE(file);
        // The text breaks off inside a closing tag, so the file exists but cannot be parsed. The
        // other name in the loop is never written and stands for a file that is not there.
        start.Write("broken.skn", "<Skin_Definition><Version>2</Vers");
        EXPECT_FALSE(skin.Load(file));
        EXPECT_EQ(skin.Screens.Count(), 3);
        EXPECT_EQ(skin.XRes, 640);
        EXPECT_NE(start.Read("olvanti.log").find(std::string("could not load file ") + file),
                  std::string::npos);
    }
}

TEST_F(SkinFileTest, SaveWritesTheScreenCountAndPlainEntries)
{
    Skin skin;
    skin.XRes = 800;
    skin.YRes = 600;
    // The version is not set here, yet the file below must carry 2: a skin built in memory is
    // saved in the form with plain entries.
    skin.AddScreen("First");
    skin.AddScreen("Second");
    ASSERT_TRUE(skin.Save("new.skn"));

    CMarkupSTL doc;
    // The file is read with the markup class itself and not with Skin, so an error shared by Save
    // and Load could not hide here. FindElem moves forward only, which makes these steps check the
    // order of the keys as well.
    ASSERT_TRUE(doc.Load("new.skn"));
    ASSERT_TRUE(doc.FindElem("Skin_Definition"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("Version"));
    EXPECT_EQ(doc.GetData(), "2");
    ASSERT_TRUE(doc.FindElem("XRes"));
    EXPECT_EQ(doc.GetData(), "800");
    ASSERT_TRUE(doc.FindElem("ScreenList"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("Screen_Count"));
    EXPECT_EQ(doc.GetData(), "2");
    EXPECT_TRUE(doc.FindElem("Screen"));
    EXPECT_TRUE(doc.FindElem("Screen"));
    // The third search fails, so exactly two entries were written, in step with the count.
    EXPECT_FALSE(doc.FindElem("Screen"));

    Skin again;
    ASSERT_TRUE(again.Load("new.skn"));
    ASSERT_EQ(again.Screens.Count(), 2);
    EXPECT_EQ(ScreenAt(again, 1)->Title, "Second");
    EXPECT_EQ(again.XRes, 800);
}

// The element keys are searched forward in their order, and a missing key
// stores 0, false or "" rather than the constructor's value.
TEST(ElementKeys, AMissingKeyReadsAsZero)
{
    SkinScreen screen;
    // Both entries carry little more than a type and a name. The constructors' values, such as
    // size 16, boldness 600, alpha 255 and visible, must not survive: a skin that leaves out
    // Visible gets a hidden element.
    LoadScreen(&screen, ScreenXml("T", {ElementXml(1, "<Name>BARE_TEXT</Name>"),
                                        ElementXml(2, "<Name>BARE_IMAGE</Name>")}));
    ASSERT_EQ(screen.Elements.Count(), 2);

    auto* text = dynamic_cast<UIText*>(ElementAt(&screen, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Rect.top, 0);
    EXPECT_EQ(text->Rect.left, 0);
    EXPECT_EQ(text->Rect.right, 0);
    EXPECT_EQ(text->Rect.bottom, 0);
    EXPECT_FALSE(text->Visible);
    EXPECT_EQ(text->Orientation, 0);
    EXPECT_EQ(text->Text, "");
    EXPECT_EQ(text->Fontname, "");
    EXPECT_EQ(text->Size, 0);
    EXPECT_EQ(text->Boldness, 0);
    EXPECT_EQ(text->ShadowDirection, 0);
    // Dirty is not a key of the file, so it keeps the true of the constructor and the first
    // PreRender still does its work.
    EXPECT_TRUE(text->Dirty);

    auto* image = dynamic_cast<UIImage*>(ElementAt(&screen, 1));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->FixedFileName, "");
    EXPECT_EQ(image->AlphaVal, 0);
    EXPECT_FALSE(image->Visible);
    EXPECT_TRUE(image->Dirty);
}

TEST(ElementKeys, KeysOutOfOrderAreNotFound)
{
    SkinScreen screen;
    LoadScreen(&screen,
               ScreenXml("T", {ElementXml(2, "<Name>A</Name><Y>30</Y><X>20</X><X2>90</X2>"
                                             "<Y2>80</Y2><Visible>True</Visible>"),
                               "<Element><Name>EARLY</Name><Type>1</Type><X>5</X></Element>"}));
    ASSERT_EQ(screen.Elements.Count(), 2);
    const UIObject* a = ElementAt(&screen, 0);
    // The search for X passes over Y and finds 20. The search for Y then starts behind X, finds
    // nothing and stores 0. A failed search does not move the position, so X2, Y2 and Visible are
    // still found.
    EXPECT_EQ(a->Rect.left, 20);
    EXPECT_EQ(a->Rect.top, 0);
    EXPECT_EQ(a->Rect.right, 90);
    EXPECT_EQ(a->Rect.bottom, 80);
    EXPECT_TRUE(a->Visible);
    // The name stands before the type, where the reader no longer looks.
    EXPECT_EQ(ElementAt(&screen, 1)->Name, "");
    // The missed name does not stop the reading: X stands after the type and is found.
    EXPECT_EQ(ElementAt(&screen, 1)->Rect.left, 5);
}

// The number is cut to a byte and not limited to 255: 300 is 256 + 44 and gives 44, and -1 has all
// its low bits set and gives 255.
TEST(ElementKeys, AlphaKeepsItsLowEightBits)
{
    struct Case {
        const char* text;
        int alpha;
    } cases[] = {{"300", 44}, {"-1", 255}, {"128", 128}, {"255", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SkinScreen screen;
        LoadScreen(&screen, ScreenXml("T", {ElementXml(2, std::string("<Name>I</Name><AlphaVal>") +
                                                              c.text + "</AlphaVal>")}));
        ASSERT_EQ(screen.Elements.Count(), 1);
        EXPECT_EQ(static_cast<UIImage*>(ElementAt(&screen, 0))->AlphaVal, c.alpha);
    }
}

// An entry of a type without a class is passed over; the count still
// counts it as an entry, so the one after it is read.
TEST(ElementKeys, UnknownTypesArePassedOver)
{
    // Type 6 has a name in ToString but no class the reader could build, so it is passed over like
    // the codes without a name.
    for (int unknown : {0, 6, 9, -1}) {
        SCOPED_TRACE(unknown);
        SkinScreen screen;
        LoadScreen(&screen, ScreenXml("T", {ElementXml(unknown, "<Name>SKIPPED</Name>"),
                                            ElementXml(1, "<Name>READ</Name>")}));
        ASSERT_EQ(screen.Elements.Count(), 1);
        EXPECT_EQ(ElementAt(&screen, 0)->Name, "READ");
        EXPECT_EQ(ElementAt(&screen, 0)->Type, 1);
    }
}

TEST(ElementKeys, AScreenWithoutTitleOrElementsIsEmpty)
{
    SkinScreen screen;
    // Neither a title nor an element count is present; they read as an empty string and 0.
    LoadScreen(&screen, "<UIObjects/>");
    EXPECT_EQ(screen.Title, "");
    EXPECT_EQ(screen.Elements.Count(), 0);
}

TEST(ElementKeys, ElementsWriteTheirKeysInReadingOrder)
{
    UIText text;
    text.SetName("GAME_YEAR");
    // Four different numbers, so that a swapped pair would show: top 1 is written as Y, left 2 as
    // X, right 3 as X2 and bottom 4 as Y2.
    text.Rect = OVRect{1, 2, 3, 4};
    text.Text = "a<b";
    CMarkupSTL doc;
    // SaveToSkin writes its keys at the current place of the document, so the caller has to add
    // the element and step into it first.
    doc.AddElem("Element");
    doc.IntoElem();
    text.SaveToSkin(&doc);
    // The whole text is compared because the order matters as much as the values: a key written
    // too early would read back as zero. The "<" in the text has to be escaped, or the file would
    // not parse again.
    EXPECT_EQ(doc.GetDoc(),
              "<Element>\r\n<Type>1</Type>\r\n<Name>GAME_YEAR</Name>\r\n<X>2</X>\r\n<Y>1</Y>\r\n"
              "<X2>3</X2>\r\n<Y2>4</Y2>\r\n<Visible>True</Visible>\r\n"
              "<Orientation>0</Orientation>\r\n<Text>a&lt;b</Text>\r\n"
              "<Fontname>slicker.ttf</Fontname>\r\n<Boldness>600</Boldness>\r\n"
              "<TXTColor>0</TXTColor>\r\n<Size>16</Size>\r\n<Italic>False</Italic>\r\n"
              "<UnderLine>False</UnderLine>\r\n<Alignment>0</Alignment>\r\n"
              "<HasShadow>False</HasShadow>\r\n<ShadowDirection>3</ShadowDirection>\r\n"
              "<ShadowDepth>3</ShadowDepth>\r\n</Element>\r\n");

    UIImage image;
    CMarkupSTL imageDoc;
    imageDoc.AddElem("Element");
    imageDoc.IntoElem();
    image.SaveToSkin(&imageDoc);
    const std::string written = imageDoc.GetDoc();
    // An image writes the same first keys as a text, so the check begins at Orientation, the last
    // shared one, and follows the image's own keys from there to Loop.
    EXPECT_NE(written.find("<Orientation>0</Orientation>\r\n<FixedFileName>nofile</FixedFileName>"
                           "\r\n<HasAlpha>False</HasAlpha>\r\n<AlphaVal>255</AlphaVal>\r\n"
                           "<HasTransparancies>False</HasTransparancies>\r\n<Loop>False</Loop>"),
              std::string::npos)
        << written;
}

}  // namespace
