#pragma once

// An image holder: one shared reference into the texture cache, drawn
// fitted into a rectangle of the back buffer, plain, translucent, masked or
// turned. Image elements are built on it. It never owns its bitmap.

#include "display/ovrect.h"

#include <string>

struct BITMAP;

class OVBitmap {
public:
    std::string ImageFile;  // kept for Restore
    bool Loaded = false;
    BITMAP* Bitmap = nullptr;

    // Takes a reference to the image at path; a reference held before is
    // given back once the new one is in hand, so reloading the same file
    // never decodes it again. False (and nothing held) when it cannot load.
    bool Load(const char* path);
    void Release();
    void Pause(long);
    void Restore(long);

    // Alpha 255 draws plain; anything less blends at that opacity (0 to 255).
    void StretchBestFit(OVRect* rect, long alpha);
    // Pixels in the library's mask colour are skipped.
    void StretchBestFitTrans(OVRect* rect, long);
    // Scaled to the fitted width and turned about the fitted rectangle's
    // top-left corner; angle in 256ths of a turn, clockwise, whole units.
    void StretchBestFitRotated(OVRect* rect, float angle);

private:
    // The fitted target in the back buffer; false when there is nothing to
    // draw (no image, no back buffer, or an empty fit).
    bool Target(const OVRect* rect, BITMAP** backBuffer, OVRect* fit) const;
};
