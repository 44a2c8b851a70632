#include "core/mainloop.h"

#include "core/olvantife.h"
#include "display/animationmgr.h"
#include "foundation/porting.h"
#include "input/input.h"
#include "sound/soundmanager.h"

#include <allegro.h>

#include <csignal>

namespace {

// Allegro's Linux timer calls this from its own thread; the counter is
// atomic, so the main thread's reads never see a torn value.
void timer_callback()
{
    curtimems.fetch_add(1, std::memory_order_relaxed);
}

// The menu needs no more frames than a monitor shows; sleeping out the rest
// of each frame keeps an idle cabinet from holding a whole core, while the
// timer thread keeps counting milliseconds for the timed rules. The wait
// ends early when a new key goes down, or when the repeat delay since the
// last input runs out, so that an action shows as soon as it may fire.
constexpr int kFramePeriodMs = 10;

// True in the frame period right after the repeat delay since the last
// input ran out (a sleep may step over a single millisecond).
bool ActionMayBeDue(int32_t now)
{
    const int64_t delay = OlvantiFE::Instance()->Inputrepeatdelay;
    const int64_t idle = ElapsedMs(now, LastInputTime);
    return delay >= 0 && idle > delay && idle <= delay + kFramePeriodMs;
}

void WaitForNextFrame(int32_t frameStart)
{
    for (int i = 0; i < kFramePeriodMs; ++i) {
        const int32_t now = curtimems.load();
        if (ElapsedMs(now, frameStart) >= static_cast<uint32_t>(kFramePeriodMs)
            || ActionMayBeDue(now) || NewKeyWaiting())
            return;
        rest(1);
    }
}

// The signal that asked the program to end, 0 while none has.
volatile std::sig_atomic_t endingSignal = 0;

void OnEndingSignal(int signal)
{
    endingSignal = signal;
}

}  // namespace

void CatchEndingSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int EndingSignal()
{
    return endingSignal;
}

void StartClock()
{
    install_int(timer_callback, 1);
}

void StopClock()
{
    remove_int(timer_callback);
}

int Iteration()
{
    RefreshInput();
    OlvantiFE* fe = OlvantiFE::Instance();
    int result = fe->HandleInput();
    AnimationMgr::Instance()->Update();
    SoundManager::Instance()->Update();
    fe->Display();
    return result;
}

void RunMainLoop()
{
    for (;;) {
        int32_t frameStart = curtimems.load();
        if (Iteration() == 1 || endingSignal)
            return;
        WaitForNextFrame(frameStart);
    }
}
