#include "catalogue/emulator.h"

#include "display/screen.h"
#include "skin/skin.h"

void Emulator::Display()
{
    // A record without a skin still flips, so the screen keeps showing
    // what the back buffer holds.
    if (EmuSkin)
        EmuSkin->Display();
    Screen::Instance()->PageFlip();
}

void Emulator::SetUpSkin()
{
    if (!EmuSkin)
        return;
    EmuSkin->SetupEmulatorSpecific();
    EmuSkin->SetupCatagorySpecific();
    EmuSkin->SetupGameSpecific();
}
