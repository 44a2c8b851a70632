// Choosing the current emulator.
#include "core/olvantife.h"

#include "catalogue/emulator.h"
#include "sound/soundmanager.h"

bool OlvantiFE::MoveToEmulator(int index)
{
    // An index outside the list leaves no current emulator at all.
    CurName = EmulatorNames.GetListitem(index);
    // Both lists are indexed alike: the name and the emulator must come from the same index.
    CurEmu = EmulatorList.GetListitem(index);
    Emulator* emu = CurrentEmulator();
    if (!emu)
        return false;
    SoundManager::Instance()->Load(emu->SoundMap);
    emu->SetUpSkin();
    // False can also mean a missing skin; the emulator has become the current one all the same.
    return emu->EmuSkin != nullptr;
}

bool OlvantiFE::MoveToEmulator(const std::string& name)
{
    const int index = IndexOfEmulator(name);
    // An unknown name returns before anything changes, so the current emulator stays.
    if (index < 0)
        return false;
    CurName = EmulatorNames.GetListitem(index);
    CurEmu = EmulatorList.GetListitem(index);
    if (Emulator* emu = CurrentEmulator()) {
        SoundManager::Instance()->Load(emu->SoundMap);
        emu->SetUpSkin();
    }
    // Unlike the overload by index, this reports a found name even when the skin is missing.
    return true;
}

int OlvantiFE::IndexOfEmulator(const std::string& name) const
{
    int index = 0;
    for (ListItem* node = EmulatorNames.head; node; node = node->next, ++index)
        if (*static_cast<std::string*>(node->item) == name)
            return index;
    return -1;
}

bool OlvantiFE::FirstEmulator()
{
    return MoveToEmulator(0);
}
