// The emulator definition file: its reader and its writer.
#include "catalogue/emulator.h"

#include "catalogue/gamelist.h"
#include "catalogue/xmlreading.h"
#include "core/hostprogram.h"
#include "core/launchcommand.h"
#include "core/log.h"
#include "core/olvantife.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "foundation/savefile.h"
#include "foundation/xmlhelper.h"
#include "platform/hostfs/hostfs.h"
#include "platform/markup/markupstl.h"
#include "skin/skin.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The string values that follow "SoundMap", in file order.
struct TextField {
    const char* element;
    std::string Emulator::*field;
};

const TextField kTextFields[] = {
    {"SnapsPath", &Emulator::SnapsPath},
    {"TitlesPath", &Emulator::TitlesPath},
    {"MarqueesPath", &Emulator::MarqueesPath},
    {"CabinetsPath", &Emulator::CabinetsPath},
    {"FlyersPath", &Emulator::FlyersPath},
    {"ControlPanelsPath", &Emulator::ControlPanelsPath},
    {"BezelsPath", &Emulator::BezelsPath},
    {"BoxArtsPath", &Emulator::BoxArtsPath},
    {"CoversPath", &Emulator::CoversPath},
    {"Other1Path", &Emulator::Other1Path},
    {"Other2Path", &Emulator::Other2Path},
    {"Other3Path", &Emulator::Other3Path},
    {"EmulatorDisplayName", &Emulator::EmulatorDisplayName},
    {"EmulatorLogoFile", &Emulator::EmulatorLogoFile},
    {"ExeName", &Emulator::ExeName},
    {"Skinfile", &Emulator::Skinfile},
    {"LastCatagoryFile", &Emulator::LastCatagoryFile},
};

const char kDirectoryListName[] = "Directory List";

// An emulator without a skin shows nothing: said on the terminal, with
// the file as named and where the host looked for it.
void TellSkinNotLoaded(const Emulator* emu, const char* why)
{
    if (emu->Skinfile.empty()) {
        Tell("%s names no skin, so nothing is shown for it", emu->DefinitionFile.c_str());
        return;
    }
    Tell("%s: its skin %s (%s) %s, so nothing is shown for it", emu->DefinitionFile.c_str(),
         emu->Skinfile.c_str(), HostPathFromStart(emu->Skinfile).c_str(), why);
}

// The skin named in the definition, when its file is there. A file that
// does not parse still leaves the (empty) skin in place.
void LoadSkin(Emulator* emu)
{
    if (!FileExists(emu->Skinfile)) {
        Log("files %s not found", emu->Skinfile.c_str());
        TellSkinNotLoaded(emu, "was not found");
        return;
    }
    delete emu->EmuSkin;
    emu->EmuSkin = new Skin;
    if (!emu->EmuSkin->Load(emu->Skinfile))
        TellSkinNotLoaded(emu, "could not be read (see olvanti.log)");
    else if (!emu->EmuSkin->Screens.head)
        TellSkinNotLoaded(emu, "holds no screen");
}

// Why a ROM path gave a generated list no name. The path is the host's
// own already: it is not mapped a second time.
const char* WhyNoNames(const std::string& hostDir)
{
    struct stat info;
    if (stat(hostDir.c_str(), &info) != 0)
        return "not found";
    if (!S_ISDIR(info.st_mode))
        return "not a directory";
    return access(hostDir.c_str(), R_OK | X_OK) == 0 ? "empty" : "cannot be read";
}

// A list made from the ROM paths that came out empty: the one line tells
// each path as configured and as the host sees it, with why it gave
// nothing, and the extensions the launch looks for.
void TellNoGameGenerated(const Emulator* emu)
{
    std::string paths;
    for (ListItem* node = emu->RomPaths.head; node; node = node->next) {
        const std::string& dir = *static_cast<std::string*>(node->item);
        const std::string host = HostPathFromStart(dir);
        paths += (paths.empty() ? "\"" : ", \"") + dir + "\" (" + host + ": " + WhyNoNames(host) + ")";
    }
    std::string extensions;
    for (ListItem* node = emu->RomExtensions.head; node; node = node->next)
        extensions += (extensions.empty() ? "\"" : ", \"") + *static_cast<std::string*>(node->item) + "\"";
    Tell("%s: no game found in its ROM paths %s; ROM extensions %s", emu->DefinitionFile.c_str(),
         paths.empty() ? "(none configured)" : paths.c_str(),
         extensions.empty() ? "(none configured)" : extensions.c_str());
}

// Once the lists are in place the skin's current screen shows this
// emulator (the current one while it loads), its category and its game.
}  // namespace

bool Emulator::Load(const std::string& name, bool full)
{
    OlvantiFE::Instance()->RestoreCWD();
    DefinitionFile = name;

    CMarkupSTL file;
    if (!file.Load(name)) {
        // A file that is there but cannot be used says why, so that the owner
        // need not guess between a typing error and a damaged file.
        const std::string why = file.FileMissing() ? "" : ": " + file.GetError();
        std::string message = "Could not load " + name + why + " \n Please Run OlvantiConfig to configure.";
        Log("%s", message.c_str());
        return false;
    }

    RootLevel root(&file, "Emulator");
    CMarkupSTL* doc = root.doc();
    // Every version reads alike; "Version" is still read so that the
    // forward search goes on from where it stands.
    int version = 0;
    LoadXMLVar(doc, "Version", &version);
    LoadXMLStringList(doc, "RomPaths", &RomPaths);
    LoadXMLStringList(doc, "RomExtensions", &RomExtensions);
    LoadXMLStringList(doc, "GameCatagorys", &GameCatagorys);
    LoadXMLString(doc, "SoundMap", &SoundMap);
    if (SoundMap.empty())
        SoundMap = "config" + pathsep + "soundmap.smp";
    for (const TextField& text : kTextFields)
        LoadXMLString(doc, text.element, &(this->*text.field));

    if (doc->FindElem("LaunchCommands") && doc->IntoElem()) {
        int numberOfCommands = 0;
        LoadXMLVar(doc, "NumberOfCommands", &numberOfCommands);
        // A command whose element is missing is skipped rather than run
        // with the values of another one.
        ForEachNumberedElement(doc, "Command", numberOfCommands, [this](CMarkupSTL* d) {
            LaunchCommand* command = new LaunchCommand;
            command->Load(d);
            LaunchCommands.Add(command);
        });
        doc->OutOfElem();
    }

    if (full) {
        LoadSkin(this);
        if (GameCatagorys.Count() > 0)
            LoadGameLists();
        else
            GenerateGameList();
    }
    root.Leave();
    // The category the emulator was left in at the end of the last run.
    LoadFilePosition();
    // Set up only now, so that the skin shows the category that came back.
    if (full)
        SetUpSkin();
    return true;
}

void Emulator::LoadGameLists()
{
    for (ListItem* node = GameCatagorys.head; node; node = node->next) {
        const std::string& category = *static_cast<std::string*>(node->item);
        GameList* list = new GameList;
        Log("EMU load 16 gamelist %s", category.c_str());
        list->Load(category);
        GameLists.Add(list);
    }
    CurGameList = GameLists.head;
    CurCatagory = GameCatagorys.head;
    // The category the record was last left in, when it is still listed.
    GotoCatagory(LastCatagoryFile);
}

void Emulator::GenerateGameList()
{
    Log("No game catagory files defined, generating from rom directories");
    GameList* list = new GameList;
    for (ListItem* node = RomPaths.head; node; node = node->next)
        list->CreateFromDirectory(*static_cast<std::string*>(node->item));
    // Navigation, the launch and the list element act only on a current
    // game: the generated list starts at its first one, so it can be browsed.
    list->CurGame = list->Games.head;
    if (!list->Games.head)
        TellNoGameGenerated(this);
    GameLists.Add(list);
    CurGameList = GameLists.tail;
    GameCatagorys.Add(new std::string(kDirectoryListName));
    CurCatagory = GameCatagorys.tail;
}

void Emulator::Save(const std::string& name)
{
    OlvantiFE::Instance()->RestoreCWD();
    DefinitionFile = name;

    CMarkupSTL doc;
    doc.AddElem("Emulator");
    doc.IntoElem();
    SaveXMLVar(&doc, "Version", 1);
    SaveXMLStringList(&doc, "RomPaths", &RomPaths);
    SaveXMLStringList(&doc, "RomExtensions", &RomExtensions);
    SaveXMLStringList(&doc, "GameCatagorys", &GameCatagorys);
    SaveXMLString(&doc, "SoundMap", SoundMap);
    for (const TextField& text : kTextFields)
        SaveXMLString(&doc, text.element, this->*text.field);

    doc.AddElem("LaunchCommands");
    doc.IntoElem();
    SaveXMLVar(&doc, "NumberOfCommands", LaunchCommands.Count());
    int index = 0;
    for (ListItem* node = LaunchCommands.head; node; node = node->next, ++index) {
        doc.AddElem(NumberedName("Command", index));
        doc.IntoElem();
        static_cast<LaunchCommand*>(node->item)->Save(&doc);
        doc.OutOfElem();
    }
    doc.OutOfElem();
    doc.OutOfElem();
    SaveOrLog(name, doc);
}
