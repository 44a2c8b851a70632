#pragma once

// One page of a skin: a title and the elements in file order, drawn in that
// order so that later elements lie on top of earlier ones. The screen reads
// and writes its part of the skin file and fills its elements, by their
// names, from the current emulator, category and game.

#include "foundation/listitem.h"
#include "skin/uiobject.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

class Emulator;
class GameEntry;
class UIImage;

class SkinScreen : public UIObject {
public:
    std::string Title = "Screen";
    // What every frame of this screen starts from (0x00BBGGRR); black when
    // none is set. Written to the skin file only when set, so files without
    // it read and write as they always have.
    std::optional<int32_t> BackColor;
    List Elements;  // of UIObject*, owned

    SkinScreen() = default;
    ~SkinScreen() override;

    // Reads the screen entry the document is positioned in; version 1 skin
    // files number their element entries. Always true.
    bool Load(CMarkupSTL* doc, int version);
    // Writes the screen into the entry the document is positioned in, with
    // element entries named as a skin of that version is read. Always true.
    bool Save(CMarkupSTL* doc, int version);

    // First element of exactly that name, case included.
    UIObject* Find(const std::string& name);
    // First element whose name key is this: any letter case.
    UIObject* Find(uint32_t key);

    // Every element makes its font or bitmap again when next prepared.
    void Reset();
    void HideAll();
    // Appends the default elements; the background spans width by height.
    void CreateNew(int width, int height);

    void PreRender(OVRect* offset) override;
    void Render(OVRect* offset) override;
    void Pause() override;
    void Resume() override;
    // Stops and deletes every element.
    void Stop() override;

    // Fill the elements by their names from the current emulator, its
    // current category and that category's current game.
    void SetupEmulatorSpecific();
    void SetupCatagorySpecific();
    void SetupGameSpecific();
    // The first element of that name key gets the text, when it is a
    // visible text element.
    void SetTextInfo(const std::string& name, const std::string& text);
    void SetTextInfo(const std::string& name, int number);

    // One 13-line block of a layout file (mamewahimport.cpp) read into the
    // element of that name, or read and dropped when the screen has none;
    // an image block goes to a new image when an art file of that number
    // lies beside the layout (art -1: none is looked for).
    void ParseMamewahText(const std::string& name, FILE* file);
    void ParseMamewahGameList(const std::string& name, FILE* file);
    void ParseMamewahImage(const std::string& name, FILE* file, int art);
};

// Gives an image element the game's artwork of the kind its own name says,
// from that emulator's directories; empties it when there is none.
bool LoadSpecialImage(UIImage* image, Emulator* emulator, GameEntry* game);
