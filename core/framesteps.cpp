// The controller's part of every frame: the actions that fired, and the
// drawing of the current emulator's skin between the screensaver's steps.
#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "display/screen.h"
#include "input/eventmanager.h"

int OlvantiFE::HandleInput()
{
    return EventManager::Instance()->HandleInputEvents();
}

void OlvantiFE::Display()
{
    StartScreenSaver();
    if (!Paused) {
        if (Emulator* emu = CurrentEmulator())
            emu->Display();
        else
            Screen::Instance()->PageFlip();
    }
    MoveScreenSaver();
}
