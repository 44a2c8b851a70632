#pragma once

// Finds the file that shows a game in one kind of artwork (snaps, marquees,
// cabinets and so on): the emulator's directory for that kind, the game's
// name with each of the emulator's media extensions in order, then the
// same for the game's parent when it is a clone. It only locates the file.

#include <string>

class Emulator;
class GameEntry;

// True and the path in *path when a file exists; *path is untouched
// otherwise. kind in any letter case ("BOXART" and "BOXARTS" alike); no
// emulator means the current one.
bool ResolveFile(std::string kind, const GameEntry* game, std::string* path,
                 Emulator* emulator = nullptr);
