#pragma once

// Makes an emulator record the controller's current emulator for the life
// of the object, and takes it out of the controller again afterwards.

#include "catalogue/emulator.h"
#include "core/olvantife.h"

class CurrentEmulator {
public:
    explicit CurrentEmulator(Emulator* emu)
    {
        OlvantiFE* fe = OlvantiFE::Instance();
        fe->EmulatorList.Add(emu);
        fe->CurEmu = fe->EmulatorList.tail;
    }
    ~CurrentEmulator()
    {
        OlvantiFE* fe = OlvantiFE::Instance();
        fe->EmulatorList.Destroy();
        fe->CurEmu = nullptr;
    }
    CurrentEmulator(const CurrentEmulator&) = delete;
    CurrentEmulator& operator=(const CurrentEmulator&) = delete;
};
