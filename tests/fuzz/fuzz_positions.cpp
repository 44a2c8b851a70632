// The three position files from the same bytes: the current game of a list,
// the current category of an emulator and the current emulator, each read
// into a small catalogue that stays for the whole run.
#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "tests/fuzz/fuzzsupport.h"

#include <string>

namespace {

GameList* AddList(Emulator* emu, const std::string& file, const std::string& title)
{
    GameList* list = new GameList;
    list->TITLE = title;
    for (const char* name : {"a", "b", "c"}) {
        GameEntry* game = new GameEntry;
        game->m_gamename = name;
        list->Games.Add(game);
    }
    list->CurGame = list->Games.head;
    emu->GameLists.Add(list);
    emu->GameCatagorys.Add(new std::string(file));
    emu->CurGameList = emu->GameLists.head;
    emu->CurCatagory = emu->GameCatagorys.head;
    return list;
}

GameList* s_list = nullptr;
Emulator* s_emulator = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"lists/FUZZ.nfo", "config/FUZZ.nfo", "../drive/config/Olvanti.nfo"});
    OlvantiFE* fe = OlvantiFE::Instance();
    for (const char* name : {"emus\\other.emu", "emus\\fuzz.emu"}) {
        Emulator* emu = new Emulator;
        emu->DefinitionFile = name;
        fe->EmulatorNames.Add(new std::string(name));
        fe->EmulatorList.Add(emu);
        s_emulator = emu;
    }
    s_list = AddList(s_emulator, "lists\\fuzz.xml", "FUZZ");
    AddList(s_emulator, "lists\\Other.xml", "OTHER");
    fe->CurEmu = fe->EmulatorList.head;
    fe->CurName = fe->EmulatorNames.head;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* file : {"lists/FUZZ.nfo", "config/FUZZ.nfo", "../drive/config/Olvanti.nfo"})
        fuzz::Write(file, data, size);
    s_list->LoadFilePosition();
    s_emulator->LoadFilePosition();
    OlvantiFE::Instance()->LoadPosition();
    return 0;
}
