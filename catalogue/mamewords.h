#pragma once

// Today's MAME lists describe a game's screen and controls in other terms
// than the lists the skins were made for ("rotate" degrees, a control type
// and its number of ways); these give the older lists' words, which the
// skins show and cabinets filter on.

#include <string>

// Whether the rotation (degrees) turns the screen by a quarter turn either
// way, 90 or 270.
bool MameTurnedSideways(const std::string& rotate);

// "vertical" for a screen turned by 90 or 270 degrees, "horizontal" for
// any other (0, 180, or no rotation given).
std::string MameOrientation(const std::string& rotate);

// The control type with its ways as the older lists wrote it: a joystick
// of 4 ways is "joy4way", one of vertical 2 ways "vjoy2way"; a type
// without ways ("trackball", "paddle", ...) keeps its own word; a game of
// buttons only has no control word, as the older lists gave none.
std::string MameControlWord(const std::string& type, const std::string& ways);
