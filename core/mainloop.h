#pragma once

// The main loop and the 1 ms clock that times every rule of the front end.

// Installs the library timer that advances curtimems once per millisecond.
void StartClock();
// Removes it: curtimems stands still until StartClock runs again.
void StopClock();

// One frame: input, actions, animations, sound, drawing. 1 when EXIT fired.
int Iteration();

// Runs frames until one returns 1, or until a signal caught by
// CatchEndingSignals asks the program to end, giving the processor back
// between them.
void RunMainLoop();

// SIGTERM, SIGINT and SIGHUP end the main loop after the frame in progress,
// so that the program shuts down as EXIT does and keeps its positions. The
// library's own handlers would shut it down from inside the signal, in the
// middle of whatever the frame was doing, and lose them.
void CatchEndingSignals();
// The signal that ended the main loop; 0 when none did.
int EndingSignal();
