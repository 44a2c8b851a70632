#pragma once

// One configured emulator with its catalogue: where its ROM files lie, its
// artwork directories, the name and logo the skin shows, its executable and
// launch commands, its skin and sound map, and its categories, each with the
// game list loaded from that category's file.

#include "foundation/listitem.h"

#include <string>

class GameEntry;
class GameList;
class Skin;

class Emulator {
public:
    List RomPaths;          // of std::string*, owned
    List RomExtensions;     // of std::string*, owned; "" is a bare name
    List MediaExtensions;   // of std::string*, owned; never in the file
    std::string DefinitionFile;
    std::string EmulatorDisplayName;
    std::string EmulatorLogoFile;
    std::string ExeName;
    std::string Skinfile;
    std::string SoundMap;
    std::string SnapsPath;
    std::string TitlesPath;
    std::string MarqueesPath;
    std::string CabinetsPath;
    std::string FlyersPath;
    std::string ControlPanelsPath;
    std::string BezelsPath;
    std::string BoxArtsPath;
    std::string CoversPath;
    std::string Other1Path;
    std::string Other2Path;
    std::string Other3Path;
    std::string LastCatagoryFile;
    List LaunchCommands;    // of LaunchCommand*, owned
    List GameCatagorys;     // of std::string*, owned: one game-list file each
    List GameLists;         // of GameList*, owned: same order as GameCatagorys
    ListItem* CurGameList = nullptr;   // node of GameLists
    Skin* EmuSkin = nullptr;           // owned, or none
    ListItem* CurCatagory = nullptr;   // node of GameCatagorys

    Emulator();
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    // Reads the definition file; with full also loads the game lists and
    // places the record on its first category. Failures are logged; false
    // when the definition file could not be read.
    bool Load(const std::string& name, bool full);
    // Writes the record as a definition file.
    void Save(const std::string& name);
    // Saves the game position of the current list and frees the catalogue:
    // the record is left like one whose definition file did not load.
    void Stop();
    // Draws the current screen of the skin into the back buffer, then
    // stretches the back buffer onto the display.
    void Display();
    // Fills the skin's elements for the current emulator, category and
    // game; nothing without a skin.
    void SetUpSkin();

    // Navigation. The category steps and the game steps wrap around; none
    // of them does anything on a record without categories.
    // The category listed under that name, letter case aside, becomes
    // current with its game list; an unknown name changes nothing.
    void GotoCatagory(std::string name);
    void NextCatagory();
    void PrevCatagory();
    void NextGame();
    void PrevGame();
    // g_PageAmount single steps back or forward. Always true.
    bool PageUp();
    bool PageDown();
    void NextScreen();
    void PrevScreen();
    // The game list of the category listed as lists\favorite.xml, or none.
    GameList* FindFavorites();

    // Launching. The first game list holding a game of the entry's exact
    // name, or none.
    GameList* FindGamelist(const GameEntry* entry) const;
    // The current game list is remembered and brought back, one level deep
    // for the whole program, whichever emulator remembered it.
    void SetPoint();
    void RestorePoint();
    // Runs every launch command in order. Always 0.
    int LaunchGame();
    // Around a child program: the positions are saved and the skin gives
    // up its bitmaps, which load again when next drawn.
    void Pause();
    void Resume();

    // The category position file config\<definition file title>.nfo under
    // the start directory keeps the current category across runs.
    void SaveFilePosition() const;
    void LoadFilePosition();

private:
    void LoadGameLists();
    void GenerateGameList();
    void FreeCatalogue();
};
