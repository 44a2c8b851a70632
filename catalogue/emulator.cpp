/*
 * Gives an emulator record its defaults and takes its catalogue down again. Stop saves the
 * positions and then frees; the destructor only frees, so positions are kept only if Stop ran
 * first.
 */
#include "catalogue/emulator.h"

#include "catalogue/gamelist.h"
#include "core/launchcommand.h"
#include "foundation/fileutil.h"
#include "skin/skin.h"

#include <string>

namespace {

// The artwork lookup tries these, in this order.
const char* const kMediaExtensions[] = {"avi", "mpg", "png", "jpg", "tga", "bmp", "lbm", "gif"};

}  // namespace

Emulator::Emulator()
    : Skinfile("skins" + pathsep + "default" + pathsep + "olvanti.skn"),
      SoundMap("config" + pathsep + "soundmap.smp")
{
    for (const char* ext : kMediaExtensions)
        MediaExtensions.Add(new std::string(ext));
}

Emulator::~Emulator()
{
    // A record that was stopped holds nothing any more; one that was not
    // still owns its catalogue.
    FreeCatalogue();
}

void Emulator::Stop()
{
    // Both saves need the current nodes, so they come before the freeing that clears them.
    SaveFilePosition();
    if (CurGameList)
        static_cast<GameList*>(CurGameList->item)->SaveFilePosition();
    FreeCatalogue();
}

void Emulator::FreeCatalogue()
{
    if (EmuSkin) {
        EmuSkin->Stop();
        delete EmuSkin;
        EmuSkin = nullptr;
    }
    // Only the items are deleted here; the nodes last until Destroy, so node->next stays readable.
    for (ListItem* node = GameLists.head; node; node = node->next) {
        GameList* list = static_cast<GameList*>(node->item);
        list->Release();
        delete list;
    }
    GameLists.Destroy();
    DelStrList(RomPaths);
    DelStrList(RomExtensions);
    DelStrList(GameCatagorys);
    DelStrList(MediaExtensions);
    for (ListItem* node = LaunchCommands.head; node; node = node->next)
        delete static_cast<LaunchCommand*>(node->item);
    LaunchCommands.Destroy();
    // Both pointed at nodes now gone; null makes a later SaveFilePosition return without writing.
    CurGameList = nullptr;
    CurCatagory = nullptr;
}
