#pragma once

// The import of the list of games MAME writes about itself (`mame
// -listxml`): GameList::ParseMameXML logs the reason of a failed import;
// callers that report it themselves (the olvanti-import program) take it
// from here.

#include <string>

class GameList;

// Replaces the list's games with those of the document; false, with the
// list empty and `reason` saying why, when the document cannot be read, is
// not well formed, is no MAME list or holds no game.
bool ImportMameList(const std::string& path, GameList* list, std::string* reason);
