// Stepping through the emulators, finding them and their favourites, and
// remembering the current one across a launch through another emulator.
#include "core/olvantife.h"

#include "catalogue/emulator.h"

namespace {

// The current emulator as SetPoint found it: one level only.
ListItem* savepointA = nullptr;  // node of EmulatorNames
ListItem* savepointB = nullptr;  // node of EmulatorList

}  // namespace

bool OlvantiFE::LastEmulator()
{
    return MoveToEmulator(EmulatorNames.Count() - 1);
}

bool OlvantiFE::NextEmulator()
{
    int index = EmulatorList.GetItemIndex(CurrentEmulator()) + 1;
    if (index == EmulatorList.Count())
        index = 0;
    return MoveToEmulator(index);
}

bool OlvantiFE::PrevEmulator()
{
    int index = EmulatorList.GetItemIndex(CurrentEmulator()) - 1;
    if (index == -1)
        index = EmulatorList.Count() - 1;
    return MoveToEmulator(index);
}

Emulator* OlvantiFE::FindEmu(const std::string& name) const
{
    return static_cast<Emulator*>(EmulatorList.GetItem(IndexOfEmulator(name)));
}

GameList* OlvantiFE::FindFavorites() const
{
    for (ListItem* node = EmulatorList.head; node; node = node->next) {
        if (GameList* favorites = static_cast<Emulator*>(node->item)->FindFavorites())
            return favorites;
    }
    return nullptr;
}

void OlvantiFE::SetPoint()
{
    savepointA = CurName;
    savepointB = CurEmu;
}

void OlvantiFE::RestorePoint()
{
    // The sound map of the emulator that was current stays as it is.
    CurName = savepointA;
    CurEmu = savepointB;
    if (Emulator* emu = CurrentEmulator())
        emu->SetUpSkin();
}
