#pragma once

// The main loop and the 1 ms clock that times every rule of the front end.

// Installs the library timer that advances curtimems once per millisecond.
void StartClock();
// Removes it: curtimems stands still until StartClock runs again.
void StopClock();

// One frame: input, actions, animations, sound, drawing. 1 when EXIT fired.
int Iteration();

// Runs frames until one returns 1, giving the processor back between them.
void RunMainLoop();
