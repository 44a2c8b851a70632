#include "display/ovbitmap.h"

#include "display/screen.h"
#include "display/texturemgr.h"
#include "platform/fblend/fblend.h"

#include <allegro.h>

#include <cmath>
#include <cstdint>

bool OVBitmap::Load(const char* path)
{
    BITMAP* previous = Bitmap;
    Bitmap = path ? Screen::Instance()->OVLoadMedia(path) : nullptr;
    if (previous)
        TextureMgr::Instance()->RemoveRef(previous);
    if (!Bitmap) {
        Loaded = false;
        return false;
    }
    ImageFile = path;
    Loaded = true;
    return true;
}

void OVBitmap::Release()
{
    if (Bitmap) {
        TextureMgr::Instance()->RemoveRef(Bitmap);
        Bitmap = nullptr;
    }
    Loaded = false;
}

void OVBitmap::Pause(long)
{
    Release();
}

void OVBitmap::Restore(long)
{
    const std::string file = ImageFile;
    Load(file.c_str());
}

bool OVBitmap::Target(const OVRect* rect, BITMAP** backBuffer, OVRect* fit) const
{
    if (!Loaded || !Bitmap || !rect)
        return false;
    *backBuffer = Screen::Instance()->BackBuffer;
    if (!*backBuffer)
        return false;
    *fit = OVRect{0, 0, 0, 0};
    BestFitRect(*rect, Bitmap->w, Bitmap->h, fit);
    return RectWidth(*fit) > 0 && RectHeight(*fit) > 0;
}

void OVBitmap::StretchBestFit(OVRect* rect, long alpha)
{
    BITMAP* backBuffer;
    OVRect fit;
    if (!Target(rect, &backBuffer, &fit))
        return;
    const int w = RectWidth(fit);
    const int h = RectHeight(fit);

    if (alpha >= 255) {
        stretch_blit(Bitmap, backBuffer, 0, 0, Bitmap->w, Bitmap->h, fit.left, fit.top, w, h);
        return;
    }

    // The blender draws a whole source bitmap, so the image is scaled into
    // one of the fitted size first.
    BITMAP* scaled = create_bitmap_ex(bitmap_color_depth(backBuffer), w, h);
    if (!scaled)
        return;
    stretch_blit(Bitmap, scaled, 0, 0, Bitmap->w, Bitmap->h, 0, 0, w, h);
    fblend_trans(scaled, backBuffer, fit.left, fit.top, alpha < 0 ? 0 : static_cast<int>(alpha));
    destroy_bitmap(scaled);
}

void OVBitmap::StretchBestFitTrans(OVRect* rect, long)
{
    BITMAP* backBuffer;
    OVRect fit;
    if (!Target(rect, &backBuffer, &fit))
        return;
    masked_stretch_blit(Bitmap, backBuffer, 0, 0, Bitmap->w, Bitmap->h, fit.left, fit.top,
                        RectWidth(fit), RectHeight(fit));
}

void OVBitmap::StretchBestFitRotated(OVRect* rect, float angle)
{
    BITMAP* backBuffer;
    OVRect fit;
    if (!Target(rect, &backBuffer, &fit))
        return;
    if (!InFixedPointRange(fit.left) || !InFixedPointRange(fit.top))
        return;

    // Only the widths set the scale, kept to 10 fraction bits. A scale past
    // the fixed-point range would cover any back buffer many times over.
    const long long scale =
        static_cast<long long>(static_cast<double>(RectWidth(fit)) / Bitmap->w * 1024.0) * 64;
    if (scale > INT32_MAX)
        return;
    // Whole units only. A full turn is 256 units, so reducing the angle
    // changes nothing on screen and keeps it inside the fixed-point range.
    const double units = std::fmod(std::trunc(static_cast<double>(angle)), 256.0);
    if (std::isnan(units))
        return;
    const fixed turn = itofix(static_cast<int>(units));

    pivot_scaled_sprite(backBuffer, Bitmap, fit.left, fit.top, 0, 0, turn,
                        static_cast<fixed>(scale));
}
