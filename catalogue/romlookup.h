#pragma once

// Finds a game's ROM file on the current emulator's ROM directories, trying
// each directory in order and, within it, each ROM extension in order.

#include <string>

class GameEntry;

// True with the directory and the extension (no dot) as listed of the first
// candidate that exists; false with both emptied.
bool RomFileExists(const std::string& name, std::string* path, std::string* ext);
bool RomFileExists(const GameEntry* entry, std::string* path, std::string* ext);
