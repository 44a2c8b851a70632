#pragma once

// The front end's controller: the main configuration, the emulators and the
// current emulator, the start directory that every configuration path is
// built on, and the start-up and shutdown of the whole catalogue.

#include "foundation/listitem.h"
#include "foundation/singleton.h"

#include <string>

class Emulator;
class GameList;

class OlvantiFE : public Singleton<OlvantiFE> {
public:
    std::string BasePath;   // start directory with a trailing pathsep
    std::string SSaverName;
    std::string IntroVideoFilename;
    std::string ExitVideoFilename;
    std::string LaunchVideoFilename;
    bool UseIntroVideo = false;
    bool UseExitVideo = false;
    bool UseLaunchVideo = false;
    bool SaverActive = false;
    bool USEWINDOWSSSAVER = false;
    bool HideTaskBar = false;
    bool Paused = false;
    bool UseArcadeModes = false;
    int XRes = 640;
    int YRes = 480;
    int BPP = 16;
    int Inputrepeatdelay = 125;
    int Screensaverdelay = 20;
    List EmulatorNames;           // of std::string*, owned
    List EmulatorList;            // of Emulator*, owned; same order
    ListItem* CurName = nullptr;  // node of EmulatorNames
    ListItem* CurEmu = nullptr;   // node of EmulatorList; none: no emulator

    OlvantiFE() = default;
    ~OlvantiFE();
    OlvantiFE(const OlvantiFE&) = delete;
    OlvantiFE& operator=(const OlvantiFE&) = delete;

    // Start directory, log path, main configuration and emulators, then the
    // display when asked; false only when no display mode could be set.
    bool StartUp(bool initDisplay);
    // Reads the main configuration and loads every emulator it names; false
    // when the file cannot be read or parsed.
    bool LoadFE(const std::string& path);
    // Writes the main configuration; true whatever the save gives.
    bool SaveFE(const std::string& path);
    // Saves the positions and frees the catalogue; takes effect once per run.
    bool ShutDown();
    // Makes the start directory the current directory again.
    void RestoreCWD() const;

    // The frame's steps: the actions that fired (1 when EXIT did), and the
    // drawing with the screensaver. The input and display subsystems
    // define them.
    int HandleInput();
    void Display();

    // The emulator at that index becomes current (none when out of range);
    // true when it has a skin.
    bool MoveToEmulator(int index);
    // The first emulator listed under that exact name becomes current;
    // true when the name is configured.
    bool MoveToEmulator(const std::string& name);
    bool FirstEmulator();
    bool LastEmulator();
    // One step through the emulators, wrapping at either end; the skin is
    // set up again even when the step lands on the same emulator.
    bool NextEmulator();
    bool PrevEmulator();
    // The emulator listed under exactly that name, or none.
    Emulator* FindEmu(const std::string& name) const;
    // The favourites list of the first emulator that lists it, or none.
    GameList* FindFavorites() const;
    // Remembers the current emulator, one level deep, and brings it back
    // with its skin set up again.
    void SetPoint();
    void RestorePoint();
    // The current emulator record, or none.
    Emulator* CurrentEmulator() const;

    // The emulator position file keeps the current emulator across runs.
    void SavePosition();
    void LoadPosition();

    // Starts the current game: through the emulator its entry names, with
    // that emulator's own entry of the game, or through the current one.
    void LaunchGame();
    // Runs a child program through the host's shell with the front end
    // paused around it; the command line is the command, one blank and the
    // arguments. The front end always waits: wait and show are carried for
    // the stored commands only. Always 0.
    int LaunchAndWait(const std::string& command, const std::string& directory,
                      const std::string& arguments, bool wait, unsigned long show);
    // Gives the machine to a child program (clock, mouse, sound, the skins'
    // bitmaps and the display mode released) and takes it back.
    void Pause();
    void Resume();

    // The screensaver's parts of the frame: its start before the drawing,
    // its random moves and its end after it.
    void StartScreenSaver();
    void MoveScreenSaver();

private:
    // Index of the first emulator listed under exactly that name; -1 when
    // none is.
    int IndexOfEmulator(const std::string& name) const;
    // Creates and loads one emulator per name; how many of them loaded.
    int LoadEmulators();
    bool m_shutDown = false;
};
