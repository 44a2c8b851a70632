// Child programs: the front end gives the whole machine to every program
// it starts, an emulator or an external screensaver, and rebuilds its own
// state once the program has ended.
#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "core/hostprogram.h"
#include "core/log.h"
#include "core/mainloop.h"
#include "display/fontmanager.h"
#include "display/screen.h"
#include "input/input.h"
#include "platform/hostfs/hostfs.h"
#include "sound/cabinetvolume.h"
#include "sound/soundmanager.h"

#include <allegro.h>

#include <cerrno>

namespace {

// The sound driver goes with the display, so that the child program can
// open the sound device itself.
void ReleaseSound()
{
    Log("snd shutting down");
    SoundManager::Instance()->Release();
    SoundManager::Instance()->Shutdown();
    remove_sound();
}

// After a child program the sound map in force is the current emulator's,
// whichever map was in force before.
void RestoreSound(const Emulator* current)
{
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) == 0)
        set_volume(kCabinetVolume, kCabinetVolume);
    else
        Log("Could not initialize sound");
    SoundManager::Instance()->Init();
    if (current)
        SoundManager::Instance()->Load(current->SoundMap);
}

}  // namespace

int OlvantiFE::LaunchAndWait(const std::string& command, const std::string& directory,
                             const std::string& arguments, bool /*wait*/, unsigned long /*show*/)
{
    std::string commandLine = command + " " + arguments;
    Pause();
    Log("changing to directory %s", directory.c_str());
    // A directory that cannot be entered leaves the child in the start
    // directory, where the pause left the process.
    hostfs::ChangeDir(directory);
    Log("about to spawn using system");
    Log("command line %s", commandLine.c_str());
    errno = 0;
    const int status = hostfs::RunCommand(commandLine);
    const std::string failure = ChildFailure(status, errno);
    if (!failure.empty())
        Log("child program %s: %s", failure.c_str(), commandLine.c_str());
    // Wherever the child left the current directory, the front end's paths
    // count from the start directory again.
    RestoreCWD();
    Resume();
    return 0;
}

void OlvantiFE::Pause()
{
    Log("pausing");
    SavePosition();
    // From here until the resume the clock stands still, so the child's
    // running time never counts as idle time.
    StopClock();
    remove_timer();
    remove_mouse();
    ReleaseSound();
    Log("font pausing");
    FontManager::Instance()->Pause();
    for (ListItem* node = EmulatorList.head; node; node = node->next) {
        Log("emu pausing");
        static_cast<Emulator*>(node->item)->Pause();
    }
    Log("screen pausing");
    Screen::Instance()->Pause();
    Paused = true;
}

void OlvantiFE::Resume()
{
    install_timer();
    StartClock();
    install_mouse();
    RestoreSound(CurrentEmulator());
    Screen::Instance()->Resume();
    PointerReturning(curtimems.load());
    FontManager::Instance()->Resume();
    for (ListItem* node = EmulatorList.head; node; node = node->next)
        static_cast<Emulator*>(node->item)->Resume();
    Paused = false;
}
