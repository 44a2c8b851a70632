#pragma once

// An emulator's presentation: its design size, the skin file's version and
// an ordered set of named screens, one of which is current and is drawn
// into the back buffer every frame. The skin reads and writes the skin
// file's frame; each screen reads its own part of it.

#include "foundation/listitem.h"

#include <string>

class SkinScreen;

class Skin {
public:
    int XRes = 640;   // design size: the back buffer's and the elements'
    int YRes = 480;
    int Version = 2;  // 1: numbered screen and element entries
    List Screens;     // of SkinScreen*, owned
    ListItem* CurrentNode = nullptr;      // node of Screens
    SkinScreen* CurrentScreen = nullptr;  // always CurrentNode's item

    Skin() = default;
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Appends the file's screens, the first of them current; false (and the
    // skin as it was) when the file cannot be read or parsed.
    bool Load(std::string path);
    // Writes the skin file in the form Load reads back; the document's
    // save result.
    bool Save(std::string path);
    // Prepares and draws the current screen into the back buffer.
    void Display();

    // The first screen of exactly that title, case included.
    SkinScreen* Find(std::string title);
    // That screen becomes current as it was last filled; an unknown title
    // changes nothing.
    void GotoScreen(std::string title);
    // Step with wrap-around, passing over "ScreenSaver", then fill the new
    // current screen afresh.
    void NextScreen();
    void PrevScreen();

    void Reset();
    void AddScreen(std::string title);
    // Appends the default screens "Main", "Info1" and "ScreenSaver".
    void CreateNew();
    void Pause();
    void Resume();
    // Deletes every screen; the skin has no current screen afterwards.
    void Stop();

    // Every element of every screen is made dirty, then the current screen
    // is filled from the current emulator.
    void SetupEmulatorSpecific();
    void SetupCatagorySpecific();
    void SetupGameSpecific();

    // Builds this (new, empty) skin from another front end's layout file:
    // its design size and the main screen's elements; always 0.
    int ImportMamewah(std::string file);

private:
    void SetCurrent(ListItem* node);
    void StepScreen(bool forward);
};
