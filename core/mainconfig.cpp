// The main configuration "olvanti.ocf": its reader, which also loads every
// emulator it names, and its writer.
#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "catalogue/xmlreading.h"
#include "core/hostprogram.h"
#include "core/log.h"
#include "display/screen.h"
#include "foundation/fileutil.h"
#include "foundation/savefile.h"
#include "foundation/xmlhelper.h"
#include "platform/hostfs/hostfs.h"
#include "platform/markup/markupstl.h"
#include "sound/soundmanager.h"

#include <unistd.h>

namespace {

// The values after "Version" and "Emulators", in file order. Exactly one
// member pointer is set; the screensaver pair exists from version 2 on.
struct ConfigValue {
    const char* element;
    int OlvantiFE::*number;
    bool OlvantiFE::*flag;
    std::string OlvantiFE::*text;
    bool sinceVersion2;
};

const ConfigValue kValues[] = {
    {"XRes", &OlvantiFE::XRes, nullptr, nullptr, false},
    {"YRes", &OlvantiFE::YRes, nullptr, nullptr, false},
    {"BPP", &OlvantiFE::BPP, nullptr, nullptr, false},
    {"Inputrepeatdelay", &OlvantiFE::Inputrepeatdelay, nullptr, nullptr, false},
    {"Screensaverdelay", &OlvantiFE::Screensaverdelay, nullptr, nullptr, false},
    {"HideTaskBar", nullptr, &OlvantiFE::HideTaskBar, nullptr, false},
    {"USEWINDOWSSSAVER", nullptr, &OlvantiFE::USEWINDOWSSSAVER, nullptr, true},
    {"SSaverName", nullptr, nullptr, &OlvantiFE::SSaverName, true},
    {"IntroVideoFilename", nullptr, nullptr, &OlvantiFE::IntroVideoFilename, false},
    {"ExitVideoFilename", nullptr, nullptr, &OlvantiFE::ExitVideoFilename, false},
    {"LaunchVideoFilename", nullptr, nullptr, &OlvantiFE::LaunchVideoFilename, false},
    {"UseIntroVideo", nullptr, &OlvantiFE::UseIntroVideo, nullptr, false},
    {"UseExitVideo", nullptr, &OlvantiFE::UseExitVideo, nullptr, false},
    {"UseLaunchVideo", nullptr, &OlvantiFE::UseLaunchVideo, nullptr, false},
    {"UseArcadeModes", nullptr, &OlvantiFE::UseArcadeModes, nullptr, false},
};

const int kWrittenVersion = 2;

// A cabinet whose main configuration gives it no emulator shows nothing to
// choose: said on the terminal, with the files it named and where the host
// looked for them.
void TellNoEmulator(const std::string& configPath, const List& names)
{
    if (!names.head) {
        Tell("the main configuration %s names no emulator, so there is nothing to list",
             HostPathFromStart(configPath).c_str());
        return;
    }
    std::string which;
    for (ListItem* node = names.head; node; node = node->next) {
        const std::string& name = *static_cast<std::string*>(node->item);
        const std::string host = HostPathFromStart(name);
        which += (which.empty() ? "" : ", ") + name + " (" + host
                 + (access(host.c_str(), F_OK) == 0 ? ": could not be read; see olvanti.log)" : ": not found)");
    }
    Tell("no emulator could be loaded, so there is nothing to list: %s", which.c_str());
}

}  // namespace

bool OlvantiFE::LoadFE(const std::string& path)
{
    RestoreCWD();
    CMarkupSTL file;
    if (!file.Load(path)) {
        Log("Looking for file %s", path.c_str());
        const std::string host = HostPathFromStart(path);
        if (file.FileMissing()) {
            Log("Olvanti.ocf file not found, Please Run OlvantiConfig to configure.");
            Tell("no main configuration: %s was not found, so there is no emulator to list", host.c_str());
        } else {
            Log("Olvanti.ocf could not be read (%s): %s. Please Run OlvantiConfig to configure.", path.c_str(),
                file.GetError().c_str());
            Tell("no main configuration: %s could not be read (%s), so there is no emulator to list",
                 host.c_str(), file.GetError().c_str());
        }
        return false;
    }

    RootLevel root(&file, "Olvanti");
    CMarkupSTL* doc = root.doc();
    // A file without "Version" reads as 0 and so counts as version 1.
    int version = 0;
    LoadXMLVar(doc, "Version", &version);
    LoadXMLStringList(doc, "Emulators", &EmulatorNames);
    for (const ConfigValue& value : kValues) {
        if (value.sinceVersion2 && version <= 1)
            continue;
        if (value.number)
            LoadXMLVar(doc, value.element, &(this->*value.number));
        else if (value.flag)
            LoadXMLBool(doc, value.element, &(this->*value.flag));
        else
            LoadXMLString(doc, value.element, &(this->*value.text));
    }
    root.Leave();
    using_arcade = UseArcadeModes ? 1 : 0;

    if (LoadEmulators() == 0)
        TellNoEmulator(path, EmulatorNames);
    FirstEmulator();
    LoadPosition();

    // The global sound map is in force after start-up, even though each
    // emulator's own map was loaded as it became current.
    RestoreCWD();
    SoundManager::Instance()->Load(BasePath + "config" + pathsep + "soundmap.smp");
    return true;
}

int OlvantiFE::LoadEmulators()
{
    // Each emulator is the current one while it loads.
    int loaded = 0;
    for (ListItem* node = EmulatorNames.head; node; node = node->next) {
        Emulator* emu = new Emulator;
        EmulatorList.Add(emu);
        CurName = node;
        CurEmu = EmulatorList.tail;
        if (emu->Load(*static_cast<std::string*>(node->item), true))
            ++loaded;
    }
    return loaded;
}

bool OlvantiFE::SaveFE(const std::string& path)
{
    RestoreCWD();
    CMarkupSTL doc;
    doc.AddElem("Olvanti");
    doc.IntoElem();
    SaveXMLVar(&doc, "Version", kWrittenVersion);
    SaveXMLStringList(&doc, "Emulators", &EmulatorNames);
    for (const ConfigValue& value : kValues) {
        if (value.number)
            SaveXMLVar(&doc, value.element, this->*value.number);
        else if (value.flag)
            SaveXMLBool(&doc, value.element, this->*value.flag);
        else
            SaveXMLString(&doc, value.element, this->*value.text);
    }
    doc.OutOfElem();
    SaveOrLog(path, doc);
    return true;
}
