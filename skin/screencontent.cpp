// The set-up calls of a screen: they give its elements, by their names, the
// texts and pictures of the current emulator, category and game. They only
// set texts and file names; fonts and bitmaps are made when the screen is
// next drawn.
#include "skin/skinscreen.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "foundation/fileutil.h"
#include "skin/artwork.h"
#include "skin/uiimage.h"
#include "skin/uipreview.h"
#include "skin/uitext.h"

#include <string>

namespace {

Emulator* CurrentEmulator()
{
    return OlvantiFE::Instance()->CurrentEmulator();
}

GameList* CurrentList(Emulator* emulator)
{
    // CurGameList is a list node, so the list itself is its item; a null emulator is accepted,
    // which lets callers test the result alone.
    if (!emulator || !emulator->CurGameList)
        return nullptr;
    return static_cast<GameList*>(emulator->CurGameList->item);
}

std::string IndexText(const char* what, int index, int count)
{
    return std::string(what) + " " + std::to_string(index) + " of " + std::to_string(count);
}

// The text a game element of that name shows; false for a name that is
// not a game text.
struct GameText {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; the list is
    // passed along for GAME_INDEX, which needs a position and a count.
    std::string (*value)(const GameEntry& game, const GameList& list);
};

// FillGameText takes the first entry whose key matches, so a new game text needs just one more row
// here.
const GameText kGameTexts[] = {
    {"GAME_NAME", [](const GameEntry& g, const GameList&) { return g.m_gamename; }},
    {"GAME_DESCRIPTION", [](const GameEntry& g, const GameList&) { return g.m_description; }},
    {"GAME_MANUFACTURER", [](const GameEntry& g, const GameList&) { return g.m_manufacturer; }},
    {"GAME_YEAR", [](const GameEntry& g, const GameList&) { return std::to_string(g.year); }},
    {"GAME_CATINFO", [](const GameEntry& g, const GameList&) { return g.m_catinfo; }},
    {"GAME_ORIENTATION", [](const GameEntry& g, const GameList&) { return g.orientation; }},
    {"GAME_SCREENTYPE", [](const GameEntry& g, const GameList&) { return g.screentype; }},
    {"GAME_XSIZE", [](const GameEntry& g, const GameList&) { return std::to_string(g.xsize); }},
    {"GAME_YSIZE", [](const GameEntry& g, const GameList&) { return std::to_string(g.ysize); }},
    {"GAME_CONTROLS", [](const GameEntry& g, const GameList&) { return g.controls; }},
    {"GAME_NOSP", [](const GameEntry& g, const GameList&) { return std::to_string(g.NOSP); }},
    {"GAME_MNOP", [](const GameEntry& g, const GameList&) { return std::to_string(g.MNOP); }},
    {"GAME_GAMEPLAY", [](const GameEntry& g, const GameList&) { return g.Gameplay; }},
    {"GAME_CONTROLLO", [](const GameEntry& g, const GameList&) { return g.ControlLayout; }},
    {"GAME_INDEX",
     [](const GameEntry& g, const GameList& list) {
         // The entry is looked up by its address, so g must be the object held in the list and not
         // a copy of it. The cast only drops const for the call.
         return IndexText("Game", list.Games.GetItemIndex(const_cast<GameEntry*>(&g)),
                          list.Games.Count());
     }},
};

// An image element with one of these names is filled by LoadSpecialImage, which hands the
// element's own name to ResolveFile as the kind of artwork.
const char* const kArtworkNames[] = {
    "SNAPS",  "TITLES", "MARQUEES", "CABINETS", "FLYERS", "CONTROLPANELS",
    "BEZELS", "BOXART", "COVERS",   "OTHER1",   "OTHER2", "OTHER3",
};

struct ControlIcon {
    const char* controls;
    const char* file;
};

// The left side must equal the game's controls text in full, case included. File names need not
// follow it: "dial" shows spinner.png.
const ControlIcon kControlIcons[] = {
    {"joy4way", "joy4way.png"},
    {"joy8way", "joy8way.png"},
    {"trackball", "trackball.png"},
    {"dial", "spinner.png"},
    {"joy2way-horiz", "joy2way-horiz.png"},
    {"joy2way-vert", "joy2way-vert.png"},
    {"joy4way-diag", "joy4way-diag.png"},
};

void SetControlsIcon(UIImage* image, const GameEntry& game)
{
    for (const ControlIcon& icon : kControlIcons) {
        if (game.controls == icon.controls) {
            image->SetFile(OlvantiFE::Instance()->BasePath + "skins" + pathsep + "shared" +
                           pathsep + "controls" + pathsep + icon.file);
            return;
        }
    }
}

// Matches by name key rather than by text. An element whose name is not in the table keeps its
// text, so the emulator and category texts survive a change of game.
void FillGameText(UIText* text, const GameEntry& game, const GameList& list)
{
    for (const GameText& entry : kGameTexts) {
        if (text->NameCrc == NameKey(entry.name)) {
            text->SetText(entry.value(game, list));
            return;
        }
    }
}

// GAME_CONTROLS1 is tested first because its picture comes from the shared control icons, not from
// an artwork directory. Images with other names outside kArtworkNames, such as EMULATOR_IMAGE, are
// left alone.
void FillGameImage(UIImage* image, Emulator* emulator, GameEntry* game)
{
    if (image->Name == "GAME_CONTROLS1") {
        SetControlsIcon(image, *game);
        return;
    }
    for (const char* name : kArtworkNames) {
        if (image->NameCrc == NameKey(name)) {
            LoadSpecialImage(image, emulator, game);
            return;
        }
    }
}

// The emulator whose directories hold a game's artwork: the one its entry
// names, else the current one.
Emulator* ArtworkEmulator(const GameEntry& game)
{
    // A game's entry can name an emulator other than the one on show, so that one's directories
    // are preferred for artwork.
    if (Emulator* named = OlvantiFE::Instance()->FindEmu(game.Emulator))
        return named;
    return CurrentEmulator();
}

// The type code is tested as well as the class, because a game list is also a UIText and must not
// be given a single text. Null is passed through, so a failed Find can be handed straight in.
UIText* AsText(UIObject* element)
{
    return element && element->Type == UI_TEXT ? dynamic_cast<UIText*>(element) : nullptr;
}

UIImage* AsImage(UIObject* element)
{
    return element && element->Type == UI_IMAGE ? dynamic_cast<UIImage*>(element) : nullptr;
}

// A preview strip or rotating preview, which fills its cells itself.
UIPreview* AsPreview(UIObject* element)
{
    // Both type codes lead to the same cast, so SetupGameSpecific can update either kind of
    // preview through one UIPreview call.
    const bool preview =
        element && (element->Type == UI_PREVIEW || element->Type == UI_ROTATINGPREVIEW);
    return preview ? dynamic_cast<UIPreview*>(element) : nullptr;
}

}  // namespace

void SkinScreen::SetupEmulatorSpecific()
{
    Emulator* emulator = CurrentEmulator();
    if (!emulator)
        return;
    if (UIText* text = AsText(Find(NameKey("EMULATOR_TEXT"))))
        text->SetText(emulator->EmulatorDisplayName);
    UIImage* logo = AsImage(Find(NameKey("EMULATOR_IMAGE")));
    // The logo is replaced only while visible, whereas the emulator's name above is set even on a
    // hidden element.
    if (logo && logo->Visible) {
        logo->Release();
        logo->SetFile(emulator->EmulatorLogoFile);
    }
}

void SkinScreen::SetupCatagorySpecific()
{
    Emulator* emulator = CurrentEmulator();
    GameList* list = CurrentList(emulator);
    // This also covers a missing emulator, since CurrentList returns null for one; the use of
    // emulator further down relies on it.
    if (!list)
        return;
    if (UIText* text = AsText(Find(std::string("CATAGORY_TEXT"))))
        text->SetText(list->Catagory_Name);
    if (UIImage* image = AsImage(Find(std::string("CATAGORY_IMAGE")))) {
        image->Release();
        image->SetFile(list->Catagory_Image);
    }
    // Gives a text such as "Catagory 2 of 5". It goes through SetTextInfo, so unlike CATAGORY_TEXT
    // it is written only while its element is visible.
    SetTextInfo("CATAGORY_INDEX", IndexText("Catagory", emulator->GameLists.GetItemIndex(list),
                                            emulator->GameLists.Count()));
}

// Fills elements by walking the whole screen instead of finding them by name, so several elements
// may show the same game text. The artwork emulator is worked out once for the game and shared by
// the images.
void SkinScreen::SetupGameSpecific()
{
    GameList* list = CurrentList(CurrentEmulator());
    if (!list || !list->CurGame)
        return;
    GameEntry* game = static_cast<GameEntry*>(list->CurGame->item);
    Emulator* artwork = ArtworkEmulator(*game);

    for (ListItem* node = Elements.head; node; node = node->next) {
        UIObject* element = static_cast<UIObject*>(node->item);
        // Hidden elements are skipped, which saves the file searches for artwork nobody sees; one
        // that is shown later gets its content at the next call.
        if (!element->Visible)
            continue;
        if (UIText* text = AsText(element))
            FillGameText(text, *game, *list);
        else if (UIImage* image = AsImage(element))
            FillGameImage(image, artwork, game);
        else if (UIPreview* preview = AsPreview(element))
            preview->UpdateImagePreviews();
    }
}

// A missing, hidden or non-text element is passed over silently, so callers need not know which
// elements a skin shows.
void SkinScreen::SetTextInfo(const std::string& name, const std::string& text)
{
    UIText* element = AsText(Find(NameKey(name)));
    if (element && element->Visible)
        element->SetText(text);
}

void SkinScreen::SetTextInfo(const std::string& name, int number)
{
    SetTextInfo(name, std::to_string(number));
}

// Clears the image when no file is found, so the previous game's picture does not stay up. The
// result is true in both cases and does not tell whether a file was found.
bool LoadSpecialImage(UIImage* image, Emulator* emulator, GameEntry* game)
{
    std::string path;
    if (ResolveFile(image->Name, game, &path, emulator))
        image->SetFile(path);
    else
        image->Clear();
    return true;
}
