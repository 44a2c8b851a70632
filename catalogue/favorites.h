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

// Adds a copy of the game to the favourites file as it stands on disk at
// this moment, and to the list in memory once the file is saved. The file is
// edited, not rebuilt, so every entry and field it holds stays; when the
// entries the list reader would take do not account for every entry the
// file holds (a count or version that disagrees with them, another root),
// or the file cannot be read, it is logged and left byte for byte as it
// was, and nothing is added. False when nothing was added.
bool AddToFavorites(GameList& favorites, const GameEntry& game);
