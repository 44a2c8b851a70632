#pragma once

// A picture fitted into its rectangle: a fixed picture of the skin (a
// background, a frame) or artwork the screen set-up chooses by the
// element's name (the game's snap, the emulator's logo). Drawn plain,
// translucent or with the mask colour skipped; the picture is loaded only
// while the element is dirty and shared through the texture cache.

#include "display/ovbitmap.h"
#include "skin/uiobject.h"

#include <cstdint>
#include <string>

class UIImage : public OVBitmap, public UIObject {
public:
    std::string FixedFileName = "nofile";  // "" or "nofile": no picture
    bool HasAlpha = false;
    uint8_t AlphaVal = 255;
    bool HasTransparancies = false;
    bool Loop = false;  // kept in the skin file for its authors

    UIImage();
    ~UIImage() override;

    void SaveToSkin(CMarkupSTL* doc) override;
    void LoadFromSkin(CMarkupSTL* doc) override;
    void PreRender(OVRect* offset) override;
    void Render(OVRect* offset) override;
    // Drawn turned about the fitted rectangle's top-left corner; the angle
    // in 256ths of a turn. Translucency and the mask play no part.
    virtual void DisplayRotated(OVRect* offset, int angle);
    // The bitmap goes back to the cache before a child program and is
    // loaded again when next drawn.
    void Pause() override;
    void Resume() override;
    void Stop() override;
    std::string ToString() override;

    // A new picture to show from the next frame on.
    void SetFile(const std::string& path);
    // No picture at all, at once.
    void Clear();

private:
    void Rebuild();
};
