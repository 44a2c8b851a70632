#pragma once

// The front end's controller: the main configuration, the emulators and the
// current emulator, the start directory that every configuration path is
// built on, and the start-up and shutdown of the whole catalogue.

#include "foundation/listitem.h"
#include "foundation/singleton.h"

#include <string>

class Emulator;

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

    // Start directory, log path, main configuration and emulators. Always true.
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
    // The current emulator record, or none.
    Emulator* CurrentEmulator() const;

    // The emulator position file keeps the current emulator across runs.
    void SavePosition();
    void LoadPosition();

private:
    void LoadEmulators();
    bool m_shutDown = false;
};
