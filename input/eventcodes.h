#pragma once

// The codes of the front end's actions. The event map and the sound map
// both store them as plain ints; a map may hold codes outside this list,
// so the enumeration keeps an int underneath and any int is a valid value.
enum EventCodes : int {
    NEXT_GAME = 0,
    PREV_GAME = 1,
    NEXT_CATAGORY = 2,
    PREV_CATAGORY = 3,
    SELECT = 4,
    EXIT = 5,
    PAGEUP = 6,
    PAGEDOWN = 7,
    NEXT_EMULATOR = 8,
    PREV_EMULATOR = 9,
    NEXT_SONG = 10,
    PREV_SONG = 11,
    ADD_TO_FAVORITES = 12,
    NEXT_SCREEN = 13,
    PREV_SCREEN = 14,
    EXIT_AND_SHUTDOWN = 15,
};
