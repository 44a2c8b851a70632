// The program's entry point: starts the library and the platform services in
// a fixed order, each step announced in the log, runs the main loop on the
// 1 ms clock, then shuts everything down in a fixed order.
#include "core/log.h"
#include "core/mainloop.h"
#include "core/olvantife.h"
#include "core/startlock.h"
#include "display/gif/sgif.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "input/input.h"
#include "platform/alfont/alfont.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/hostfs/hostfs.h"
#include "sound/cabinetvolume.h"

#include <allegro.h>
#include <aldumb.h>
#include <jpgalleg.h>
#include <loadpng.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

void InstallSound(const char* programPath)
{
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, programPath) == 0) {
        set_volume(kCabinetVolume, kCabinetVolume);
    } else {
        Log("could not install sound");
        install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    }
    atexit(dumb_exit);
}

void InstallJoystick()
{
    Log("registering JOYSTICK");
    // On Linux the driver installs whether or not a joystick is there; the
    // count tells.
    if (install_joystick(JOY_TYPE_AUTODETECT) != 0 || num_joysticks == 0) {
        Log("could not install joystick");
        install_joystick(JOY_TYPE_NONE);
    }
}

// The library leaves its reason empty when the X server cannot be reached,
// so the reason is told here: on the terminal, where whoever started the
// program looks, and in the log.
void ReportNoDisplay()
{
    const char* display = std::getenv("DISPLAY");
    const std::string where = display && *display
                                  ? std::string("DISPLAY is \"") + display + "\""
                                  : std::string("DISPLAY is not set");
    std::string reason = std::string("no display could be opened (") + where
                         + "): check that DISPLAY names a running X server you may use";
    if (allegro_error[0])
        reason += std::string("; the graphics library says: ") + allegro_error;
    Tell("%s", reason.c_str());
}

}  // namespace

int main(int /*argc*/, char** argv)
{
    srand(static_cast<unsigned>(time(nullptr)));

    // Before any file is opened or written: a second front end in this
    // start directory would empty the log of the one that runs there and
    // lose the favourites both add.
    std::string lockFailure;
    const StartLock lock = LockStartDirectory(&lockFailure);
    if (lock == StartLock::HeldByAnother) {
        TellOnTerminal("another front end already runs in " + hostfs::CurrentDir()
                       + ": only one may run in a start directory, so this one stops");
        return 1;
    }

    // Without a display the library refuses to start, and any further call
    // into it would crash: say so and leave instead.
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        ReportNoDisplay();
        return 1;
    }
    // Everything that must reach the terminal has been said. From here on
    // the libraries' own complaints (a sound card that is not there, the
    // signal that ended the program) and those of child programs go to the
    // log, once each, beside the lines they explain.
    RouteStandardErrorToLog();
    if (lock == StartLock::Unavailable)
        Log("the start directory could not be locked (%s): a second front end started here is not kept out",
            lockFailure.c_str());
    CatchEndingSignals();
    install_keyboard();
    install_timer();
    install_mouse();

    Log("registering PNG");
    register_png_file_type();
    Log("registering JPG");
    jpgalleg_init();
    Log("registering GIF");
    init_gif();

    InstallSound(argv[0]);

    Log("registering CD");
    cd_init();
    InstallJoystick();

    std::string appPath = hostfs::CurrentDir() + pathsep;
    Log("setting app path");
    DirManager::Instance()->basepath = appPath;

    Log("Calling startup");
    // Start-up fails only when no display mode can be set at all; it has
    // logged why.
    if (!OlvantiFE::Instance()->StartUp(true)) {
        allegro_exit();
        return 1;
    }

    Log("Initializing fonts");
    alfont_init();
    alfont_text_mode(-1);

    Log("Initializing Input");
    InitInput();

    Log("Initializing Timer");
    StartClock();
    LastInputTime = curtimems.load();

    Log("Entering rendering loop");
    RunMainLoop();

    StopClock();
    OlvantiFE::Instance()->ShutDown();
    cd_exit();
    alfont_exit();
    allegro_exit();
    // Ended by a signal, the program says so by the status a shell gives a
    // program the signal killed.
    if (const int signal = EndingSignal()) {
        Log("ended by signal %d", signal);
        return 128 + signal;
    }
    return 0;
}
