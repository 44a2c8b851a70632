#pragma once

// The scroll tween that NEXT_GAME and PREV_GAME start: its number is the
// code of the last fired action, so any other action, or a tween that has
// run out, reads 0. The game list moves its rows by it times a line, the
// rotating preview turns by it times an angle step.
float ScrollTweenValue();
