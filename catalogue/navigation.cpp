// Moving through an emulator's categories, games and skin screens. The
// category steps keep CurCatagory and CurGameList at the same index.
#include "catalogue/emulator.h"

#include "catalogue/favorites.h"
#include "catalogue/gamelist.h"
#include "foundation/fileutil.h"
#include "skin/pageamount.h"
#include "skin/skin.h"

#include <string>

namespace {

std::string CategoryFile(const ListItem* category)
{
    return *static_cast<const std::string*>(category->item);
}

GameList* ListOf(const ListItem* node)
{
    return node ? static_cast<GameList*>(node->item) : nullptr;
}

void ShowCurrentGame(Skin* skin)
{
    if (skin)
        skin->SetupGameSpecific();
}

// g_PageAmount single steps, each wrapping, so a page longer than the list
// passes its end and goes on from the other end.
void StepPage(GameList* list, void (GameList::*step)())
{
    if (!list)
        return;
    for (int32_t i = 0; i < g_PageAmount; ++i)
        (list->*step)();
}

}  // namespace

void Emulator::GotoCatagory(std::string name)
{
    ToUpper(&name);
    ListItem* list = GameLists.head;
    for (ListItem* category = GameCatagorys.head; category; category = category->next) {
        std::string file = CategoryFile(category);
        ToUpper(&file);
        if (file == name) {
            CurCatagory = category;
            LastCatagoryFile = name;
            CurGameList = list;
            return;
        }
        if (list)
            list = list->next;
    }
}

void Emulator::NextCatagory()
{
    if (!CurCatagory || !CurGameList)
        return;
    if (CurCatagory->next) {
        CurCatagory = CurCatagory->next;
        CurGameList = CurGameList->next;
    } else {
        CurCatagory = GameCatagorys.head;
        CurGameList = GameLists.head;
    }
    LastCatagoryFile = CategoryFile(CurCatagory);
    if (EmuSkin)
        EmuSkin->SetupCatagorySpecific();
    ReloadIfFavorites(ListOf(CurGameList));
    // Left alone, the game's texts and pictures would go on showing the
    // previous category's game, which is not the one SELECT would start.
    ShowCurrentGame(EmuSkin);
}

void Emulator::PrevCatagory()
{
    if (!CurCatagory || !CurGameList)
        return;
    if (CurCatagory->prev) {
        CurCatagory = CurCatagory->prev;
        CurGameList = CurGameList->prev;
    } else {
        CurCatagory = GameCatagorys.tail;
        CurGameList = GameLists.tail;
    }
    LastCatagoryFile = CategoryFile(CurCatagory);
    ReloadIfFavorites(ListOf(CurGameList));
    if (EmuSkin)
        EmuSkin->SetupCatagorySpecific();
    ShowCurrentGame(EmuSkin);
}

void Emulator::NextGame()
{
    GameList* list = ListOf(CurGameList);
    if (!list)
        return;
    list->MoveNext();
    ShowCurrentGame(EmuSkin);
}

void Emulator::PrevGame()
{
    GameList* list = ListOf(CurGameList);
    if (!list)
        return;
    list->MovePrev();
    ShowCurrentGame(EmuSkin);
}

bool Emulator::PageUp()
{
    StepPage(ListOf(CurGameList), &GameList::MovePrev);
    ShowCurrentGame(EmuSkin);
    return true;
}

bool Emulator::PageDown()
{
    StepPage(ListOf(CurGameList), &GameList::MoveNext);
    ShowCurrentGame(EmuSkin);
    return true;
}

void Emulator::NextScreen()
{
    if (EmuSkin)
        EmuSkin->NextScreen();
}

void Emulator::PrevScreen()
{
    if (EmuSkin)
        EmuSkin->PrevScreen();
}
