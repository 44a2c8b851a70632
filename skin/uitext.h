#pragma once

// A text in a TrueType font: a caption fixed by the skin, or a value the
// screen set-up puts in by the element's name (the game's description, its
// year, "Game %d of %d" and so on). The font comes from the font cache and
// is looked up again only when the element is dirty.

#include "display/fittedtext.h"
#include "skin/uiobject.h"

#include <cstdint>
#include <string>

struct FontEntry;

class UIText : public UIObject {
public:
    std::string Text = "Hello World";
    std::string Fontname = "slicker.ttf";
    int32_t Boldness = 600;
    int32_t TXTColor = 0;  // 0x00BBGGRR
    int32_t Size = 16;
    bool Italic = false;
    bool UnderLine = false;
    bool HasShadow = false;
    int32_t ShadowDirection = 3;
    int32_t ShadowDepth = 3;
    int32_t Alignment = 0;  // 0 left, 1 centred, 2 right
    FontEntry* TextFont = nullptr;  // owned by the font cache

    UIText();

    void SaveToSkin(CMarkupSTL* doc) override;
    void LoadFromSkin(CMarkupSTL* doc) override;
    // A new text needs no new font, so neither sets Dirty.
    void SetText(std::string s);
    void SetText(int n);
    void PreRender(OVRect* offset) override;
    void Render(OVRect* offset) override;
    // Fonts outlive child programs in the font cache: nothing to do here.
    void Pause() override;
    void Resume() override;
    void Stop() override;
    std::string ToString() override;

private:
    FittedText m_fitted;  // what of Text the element's rectangle shows
};
