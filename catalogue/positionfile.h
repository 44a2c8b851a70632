#pragma once

// Reading the small files that keep where the cabinet was left: the
// emulator, each emulator's category and each list's game.

#include <string>

class CMarkupSTL;

// Loads the position file into `doc`. A missing file is the first run's
// normal case and goes unremarked. One that is there but cannot be read is
// logged with the file and the reason, once per file in a run: a list's
// position is read again each time the list is loaded.
bool LoadPositionFile(CMarkupSTL* doc, const std::string& path);
