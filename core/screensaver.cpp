#include "core/screensaver.h"

#include "catalogue/emulator.h"
#include "catalogue/gamelist.h"
#include "core/hostprogram.h"
#include "core/olvantife.h"
#include "foundation/porting.h"
#include "input/input.h"
#include "skin/skin.h"

int32_t marktime = 0;

SaverStart DecideSaverStart(const SaverState& state)
{
    if (state.active || static_cast<int64_t>(state.idleMs) <= state.thresholdMs)
        return SaverStart::None;
    // The external program takes the machine even while paused; the skin's
    // screen needs a display to show on.
    if (state.external)
        return SaverStart::RunExternal;
    return state.paused ? SaverStart::None : SaverStart::ShowBuiltIn;
}

SaverMoves DecideSaverMoves(const SaverState& state)
{
    SaverMoves moves;
    if (!state.active)
        return moves;
    moves.randomGame = !state.external && state.sinceMoveMs > kSaverMovePeriodMs;
    moves.end = static_cast<int64_t>(state.idleMs) < state.thresholdMs;
    return moves;
}

namespace {

IdleTime s_idle;

SaverState ReadSaverState(const OlvantiFE& fe)
{
    int32_t now = curtimems.load();
    SaverState state;
    state.active = fe.SaverActive;
    state.external = fe.USEWINDOWSSSAVER;
    state.paused = fe.Paused;
    state.idleMs = s_idle.Update(now, LastInputTime);
    state.thresholdMs = static_cast<int64_t>(fe.Screensaverdelay) * 1000;
    state.sinceMoveMs = ElapsedMs(now, marktime);
    return state;
}

// The current emulator's current game list, or none.
GameList* CurrentList(Emulator* emu)
{
    if (!emu || !emu->CurGameList)
        return nullptr;
    return static_cast<GameList*>(emu->CurGameList->item);
}

Skin* CurrentSkin(Emulator* emu)
{
    return emu ? emu->EmuSkin : nullptr;
}

}  // namespace

void OlvantiFE::StartScreenSaver()
{
    switch (DecideSaverStart(ReadSaverState(*this))) {
    case SaverStart::None:
        return;
    case SaverStart::RunExternal:
        // Still active when the program ends: the clock stood still while
        // it ran, so only the next input ends this idle period.
        SaverActive = true;
        if (std::optional<std::string> command = SaverCommandLine(SSaverName))
            LaunchAndWait(*command, ".", "", true, 0);
        return;
    case SaverStart::ShowBuiltIn: {
        SaverActive = true;
        Emulator* emu = CurrentEmulator();
        if (GameList* list = CurrentList(emu))
            list->SavedGame = list->CurGame;
        if (Skin* skin = CurrentSkin(emu))
            skin->GotoScreen("ScreenSaver");
        return;
    }
    }
}

void OlvantiFE::MoveScreenSaver()
{
    SaverMoves moves = DecideSaverMoves(ReadSaverState(*this));
    Emulator* emu = CurrentEmulator();
    GameList* list = CurrentList(emu);
    Skin* skin = CurrentSkin(emu);

    if (moves.randomGame) {
        marktime = curtimems.load();
        if (list)
            list->MoveRandom();
        if (skin)
            skin->SetupGameSpecific();
    }
    if (moves.end) {
        SaverActive = false;
        if (USEWINDOWSSSAVER)
            return;
        // The game the player left comes back, not the last random one.
        if (list)
            list->CurGame = list->SavedGame;
        if (skin)
            skin->GotoScreen("Main");
    }
}
