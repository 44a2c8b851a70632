#pragma once

// Shared ground for the skin tests: a catalogue put together in memory and
// made the controller's current chain, a back buffer to draw into, and
// skins read from text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

class Emulator;
class GameEntry;
class GameList;
class Skin;
class SkinScreen;
struct BITMAP;

// Emulators, categories and games made for one test and handed to the
// controller as its configured emulators; the first of each becomes
// current. Everything is taken back from the controller and freed when
// the object goes.
class TestCatalogue {
public:
    TestCatalogue() = default;
    ~TestCatalogue();
    TestCatalogue(const TestCatalogue&) = delete;
    TestCatalogue& operator=(const TestCatalogue&) = delete;

    // name: the emulator's configured name, the key of a game's Emulator.
    Emulator* AddEmulator(const std::string& name);
    GameList* AddList(Emulator* emulator, const std::string& categoryName);
    GameEntry* AddGame(GameList* list, const std::string& gamename);
    void MakeCurrent(Emulator* emulator);
    void MakeCurrent(GameList* list, GameEntry* game);
};

// A 32-bit back buffer of the given size, black, for the elements to draw
// into; PNG reading and the text layer are started.
class BackBufferTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void MakeBuffer(int width, int height);

    BITMAP* buffer() const;
    // 0x00RRGGBB of a pixel.
    int Pixel(int x, int y) const;
    // Pixels in the rectangle [left, right) x [top, bottom) of that colour,
    // within a tolerance per channel.
    int CountColour(int left, int top, int right, int bottom, int rgb, int tolerance = 0) const;
};

// A skin entry (the text inside a "Screen" element) read into a screen as
// a skin of that version reads it.
void LoadScreen(SkinScreen* screen, const std::string& entry, int version = 2);

// The entries of element keys wrapped into a screen.
std::string ScreenXml(const std::string& title, const std::vector<std::string>& elements);

// One element entry of the given type and keys (already in XML).
std::string ElementXml(int type, const std::string& keys);
