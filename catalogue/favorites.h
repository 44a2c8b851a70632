#pragma once

// The favourites list: the game-list file lists\favorite.xml under the
// start directory. It is a category like any other for every emulator that
// lists it; ADD_TO_FAVORITES appends to it and entering it reads it again.

#include <string>

class GameEntry;
class GameList;

// "lists\favorite.xml".
std::string FavoritesFile();

// A list titled FAVORITE, in any letter case, is read again from the
// favourites file, whatever file its category names, so that the games
// added since it was last read show.
void ReloadIfFavorites(GameList* list);

// Appends a copy of the game to the favourites list and writes the list to
// the favourites file. A favourites file that exists but cannot be read is
// logged and left alone, and nothing is added: writing the list would
// replace the player's favourites with what this run happens to hold.
bool AddToFavorites(GameList& favorites, const GameEntry& game);
