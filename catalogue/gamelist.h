#pragma once

// One category of an emulator: its name and image, its games in file order
// and the current game that navigation moves and the skins show.

#include "foundation/listitem.h"

#include <string>

class CMarkupSTL;
class GameEntry;
namespace hostfs {
struct SaveError;
}

class GameList {
public:
    std::string Catagory_Name;
    std::string Catagory_Image;
    std::string TITLE;               // the list file's title, upper-cased
    ListItem* CurGame = nullptr;     // node of Games
    ListItem* SavedGame = nullptr;   // node of Games, the screensaver's own
    List Games;                      // of GameEntry*, owned

    GameList() = default;
    ~GameList();
    GameList(const GameList&) = delete;
    GameList& operator=(const GameList&) = delete;

    // Deletes every game; Catagory_Image and TITLE stay.
    void Release();

    // Fills the list from the game-list file named in the emulator
    // definition, or from its binary cache while that is current; true
    // when the cache was read or the file yielded at least one game.
    bool Load(const std::string& name);
    // The binary cache beside the list file (cache path, list file name).
    // LoadBin empties the list and fills it when the cache is current and
    // whole; SaveBin writes the list's present content, false when the
    // cache could not be written (or the list file has just changed).
    bool LoadBin(const std::string& cachePath, const std::string& name);
    bool SaveBin(const std::string& cachePath, const std::string& name) const;
    // Writes the list as a game-list file; the document's save result,
    // with the reason of a failure in *error when one is given.
    bool Save(const std::string& path, hostfs::SaveError* error = nullptr) const;
    // Makes this list a copy of the other with new entries, at its first game.
    void CopyFrom(const GameList& other);

    // Cursor: one step with wrap-around; nothing without a current game.
    void MoveNext();
    void MovePrev();
    // A game picked by the C library's generator; nothing on an empty list.
    void MoveRandom();
    // The first game of that exact name becomes current; none: no change.
    void GotoGame(const std::string& name);
    GameEntry* FindByName(const std::string& name) const;
    GameEntry* InList(const GameEntry* entry) const;
    void SetToEmu(const std::string& name);

    // The game position file lists\<TITLE>.nfo keeps the current game
    // from one run to the next.
    void SaveFilePosition() const;
    void LoadFilePosition();

    // Appends one game per name in the directory, named by the part of the
    // name before its first dot.
    void CreateFromDirectory(const std::string& dir);

    // Replaces the games with those of a MAME list of games ("mame" root,
    // one "game" or "machine" element per game); false, with the reason
    // logged, when the document cannot be loaded or holds no game. No
    // current game is set.
    bool ParseMameXML(const std::string& path);

private:
    // The parse of the game-list file itself, into an emptied list; a parse
    // that yields games rewrites the cache.
    bool LoadXml(const std::string& name, const std::string& cachePath);
    void ReadEntries(CMarkupSTL* doc, int numberOfEntries, int version);
    GameEntry* AppendEntry();
};
