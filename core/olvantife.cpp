#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "core/log.h"
#include "display/fontmanager.h"
#include "display/screen.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "input/eventmanager.h"
#include "platform/hostfs/hostfs.h"
#include "sound/soundmanager.h"
#include "skin/skin.h"

OlvantiFE::~OlvantiFE()
{
    // Runs among the exit hooks, after the managers that shutdown talks to
    // are gone: it frees memory only and saves nothing.
    DelStrList(EmulatorNames);
    for (ListItem* node = EmulatorList.head; node; node = node->next)
        delete static_cast<Emulator*>(node->item);
    EmulatorList.Destroy();
}

bool OlvantiFE::StartUp(bool initDisplay)
{
    BasePath = hostfs::CurrentDir() + pathsep;
    SetBasePath(BasePath);
    DirManager::Instance()->basepath = BasePath;
    Log("Current working directory is %s", BasePath.c_str());
    SetLogPath(BasePath.c_str());

    Log("sound start");
    SoundManager::Instance()->Startup();

    Log("Loading olvanti.ocf");
    LoadFE(BasePath + "config" + pathsep + "olvanti.ocf");

    // The display opens in every case, so that the first frame has a mode
    // and a back buffer even when the start-up emulator has no skin. The
    // back buffer takes the start-up skin's design size for the whole run;
    // without a skin, the configured size. The sizes come from files, and
    // the display bounds them. Without any display mode there is nothing
    // to show and no key to leave by: the start fails.
    if (initDisplay) {
        int bufferWidth = XRes;
        int bufferHeight = YRes;
        if (Emulator* emu = CurrentEmulator(); emu && emu->EmuSkin) {
            bufferWidth = emu->EmuSkin->XRes;
            bufferHeight = emu->EmuSkin->YRes;
        }
        if (!Screen::Instance()->Initialize(XRes, YRes, BPP, bufferWidth, bufferHeight,
                                            g_WindowedMode)) {
            Log("the display could not be opened, stopping");
            return false;
        }
    }

    Log("exit startup");
    return true;
}

bool OlvantiFE::ShutDown()
{
    if (m_shutDown)
        return true;
    m_shutDown = true;

    SavePosition();
    Log("shutting down");
    SoundManager::Instance()->Shutdown();
    EventManager::Instance()->Release();
    DelStrList(EmulatorNames);
    CurName = nullptr;
    FontManager::Instance()->Stop();
    for (ListItem* node = EmulatorList.head; node; node = node->next) {
        Emulator* emu = static_cast<Emulator*>(node->item);
        emu->Stop();
        delete emu;
    }
    EmulatorList.Destroy();
    CurEmu = nullptr;
    Screen::Instance()->Cleanup(true);
    return true;
}

void OlvantiFE::RestoreCWD() const
{
    hostfs::ChangeDir(BasePath);
}

Emulator* OlvantiFE::CurrentEmulator() const
{
    return CurEmu ? static_cast<Emulator*>(CurEmu->item) : nullptr;
}
