#pragma once

// The digital and MIDI volume of the front end's sound, given to the sound
// driver each time it is installed: at start-up and again after every child
// program, so that the cabinet sounds the same before and after a game.
constexpr int kCabinetVolume = 128;
