/*
 * Works on two singletons that outlive a test: catalogue data goes into OlvantiFE::Instance(),
 * pixels into Screen::Instance()->BackBuffer. The TestCatalogue destructor and TearDown therefore
 * clear what a test put there, so the next one starts empty. A catalogue is built from the top
 * down, emulator, then list, then game, since each Add call hangs its object on the one above. For
 * skins, ElementXml makes an entry, ScreenXml joins entries under a title, and LoadScreen parses
 * that text into a screen.
 */
#include "tests/support/skintestsupport.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "display/screen.h"
#include "platform/alfont/alfont.h"
#include "platform/markup/markupstl.h"
#include "skin/skinscreen.h"

#include <allegro.h>
#include <loadpng.h>

#include <cstdlib>

TestCatalogue::~TestCatalogue()
{
    OlvantiFE* fe = OlvantiFE::Instance();
    for (ListItem* node = fe->EmulatorList.head; node; node = node->next)
        delete static_cast<Emulator*>(node->item);
    fe->EmulatorList.Destroy();
    for (ListItem* node = fe->EmulatorNames.head; node; node = node->next)
        delete static_cast<std::string*>(node->item);
    fe->EmulatorNames.Destroy();
    // Both current pointers refer to nodes of the lists just destroyed, and AddEmulator picks a
    // new first emulator only when CurEmu is null.
    fe->CurEmu = nullptr;
    fe->CurName = nullptr;
}

Emulator* TestCatalogue::AddEmulator(const std::string& name)
{
    OlvantiFE* fe = OlvantiFE::Instance();
    Emulator* emulator = new Emulator;
    emulator->DefinitionFile = name;
    // EmulatorNames and EmulatorList grow in step, so one index finds an emulator and its name;
    // MakeCurrent depends on that.
    fe->EmulatorNames.Add(new std::string(name));
    fe->EmulatorList.Add(emulator);
    if (!fe->CurEmu) {
        fe->CurEmu = fe->EmulatorList.head;
        fe->CurName = fe->EmulatorNames.head;
    }
    return emulator;
}

GameList* TestCatalogue::AddList(Emulator* emulator, const std::string& categoryName)
{
    GameList* list = new GameList;
    list->Catagory_Name = categoryName;
    emulator->GameLists.Add(list);
    // Kept parallel to GameLists in the same way; the category "Arcade" is stored as
    // lists\Arcade.xml.
    emulator->GameCatagorys.Add(new std::string("lists\\" + categoryName + ".xml"));
    if (!emulator->CurGameList) {
        emulator->CurGameList = emulator->GameLists.head;
        emulator->CurCatagory = emulator->GameCatagorys.head;
    }
    return list;
}

GameEntry* TestCatalogue::AddGame(GameList* list, const std::string& gamename)
{
    GameEntry* game = new GameEntry;
    game->m_gamename = gamename;
    list->Games.Add(game);
    if (!list->CurGame)
        list->CurGame = list->Games.head;
    return game;
}

void TestCatalogue::MakeCurrent(Emulator* emulator)
{
    OlvantiFE* fe = OlvantiFE::Instance();
    const int index = fe->EmulatorList.GetItemIndex(emulator);
    fe->CurEmu = fe->EmulatorList.GetListitem(index);
    fe->CurName = fe->EmulatorNames.GetListitem(index);
}

void TestCatalogue::MakeCurrent(GameList* list, GameEntry* game)
{
    // The list doesn't know its owner, so each emulator is searched for it. Only the owner's
    // current list and category move; CurEmu stays as it was.
    for (ListItem* node = OlvantiFE::Instance()->EmulatorList.head; node; node = node->next) {
        Emulator* emulator = static_cast<Emulator*>(node->item);
        const int index = emulator->GameLists.GetItemIndex(list);
        if (index < 0)
            continue;
        emulator->CurGameList = emulator->GameLists.GetListitem(index);
        emulator->CurCatagory = emulator->GameCatagorys.GetListitem(index);
    }
    // A null game leaves the list with no current game.
    list->CurGame = game ? list->Games.GetListitem(list->Games.GetItemIndex(game)) : nullptr;
}

void BackBufferTest::SetUp()
{
    set_color_depth(32);
    register_png_file_type();
    alfont_init();
    MakeBuffer(640, 480);
}

void BackBufferTest::TearDown()
{
    Screen* screen = Screen::Instance();
    if (screen->BackBuffer)
        destroy_bitmap(screen->BackBuffer);
    // Cleared because MakeBuffer destroys whatever non-null buffer it finds, which would free this
    // one twice.
    screen->BackBuffer = nullptr;
}

void BackBufferTest::MakeBuffer(int width, int height)
{
    Screen* screen = Screen::Instance();
    // Lets a test call this again for another size after SetUp has made the 640x480 buffer.
    if (screen->BackBuffer)
        destroy_bitmap(screen->BackBuffer);
    screen->BackBuffer = create_bitmap_ex(32, width, height);
    clear_to_color(screen->BackBuffer, makecol32(0, 0, 0));
}

BITMAP* BackBufferTest::buffer() const
{
    return Screen::Instance()->BackBuffer;
}

int BackBufferTest::Pixel(int x, int y) const
{
    // Outside the bitmap getpixel returns -1, which unpacks to 0xFFFFFF, so such a point reads as
    // white.
    const int c = getpixel(buffer(), x, y);
    return (getr32(c) << 16) | (getg32(c) << 8) | getb32(c);
}

int BackBufferTest::CountColour(int left, int top, int right, int bottom, int rgb,
                                int tolerance) const
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const int c = Pixel(x, y);
            // Each channel must be within the tolerance by itself: with rgb 0x808080 and tolerance
            // 2, 0x82807F counts and 0x838080 does not.
            const bool near = std::abs(((c >> 16) & 0xFF) - ((rgb >> 16) & 0xFF)) <= tolerance &&
                              std::abs(((c >> 8) & 0xFF) - ((rgb >> 8) & 0xFF)) <= tolerance &&
                              std::abs((c & 0xFF) - (rgb & 0xFF)) <= tolerance;
            count += near ? 1 : 0;
        }
    }
    return count;
}

void LoadScreen(SkinScreen* screen, const std::string& entry, int version)
{
    CMarkupSTL doc;
    // A failed ASSERT only returns from this helper; the calling test runs on with the screen not
    // loaded.
    ASSERT_TRUE(doc.SetDoc("<Screen>" + entry + "</Screen>"));
    ASSERT_TRUE(doc.FindElem("Screen"));
    ASSERT_TRUE(doc.IntoElem());
    screen->Load(&doc, version);
}

std::string ScreenXml(const std::string& title, const std::vector<std::string>& elements)
{
    // The count is taken from the vector, so it always matches the entries that follow.
    std::string xml = "<Title>" + title + "</Title><UIObjects><ElementCount>" +
                      std::to_string(elements.size()) + "</ElementCount>";
    for (const std::string& element : elements)
        xml += element;
    return xml + "</UIObjects>";
}

std::string ElementXml(int type, const std::string& keys)
{
    return "<Element><Type>" + std::to_string(type) + "</Type>" + keys + "</Element>";
}
