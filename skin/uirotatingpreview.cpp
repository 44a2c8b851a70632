#include "skin/uirotatingpreview.h"

#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "display/screen.h"
#include "foundation/xmlhelper.h"
#include "skin/listcursor.h"
#include "skin/scrolltween.h"
#include "skin/uiimage.h"
#include "skin/widgetmath.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees in 256ths of a turn with the factor the arc has always been
// tuned with (a hair under 256 / 360, so a quarter turn gives 63).
constexpr double kTurnUnitsPerDegree = 0.711111;

// The table index of a whole number of degrees of any size or sign.
int TableDegree(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return static_cast<int>(d < 0 ? d + 360.0 : d);
}

}  // namespace

UIRotatingPreview::UIRotatingPreview()
{
    Type = UI_ROTATINGPREVIEW;
    whichlist = "marquees";
}

void UIRotatingPreview::SaveToSkin(CMarkupSTL* doc)
{
    UIObject::SaveToSkin(doc);
    SaveXMLString(doc, "WhichList", whichlist);
    SaveXMLVar(doc, "ImageSize", ImageSize);
    SaveXMLVar(doc, "Radius", Radius);
    SaveXMLVar(doc, "NumImages", NumImages);
    SaveXMLVar(doc, "StartAngle", StartAngle);
    SaveXMLVar(doc, "EndAngle", EndAngle);
    SaveXMLVar(doc, "AngleOffset", AngleOffset);
}

void UIRotatingPreview::LoadFromSkin(CMarkupSTL* doc)
{
    UIObject::LoadFromSkin(doc);
    LoadXMLString(doc, "WhichList", &whichlist);
    LoadXMLVar(doc, "ImageSize", &ImageSize);
    LoadXMLVar(doc, "Radius", &Radius);
    LoadXMLVar(doc, "NumImages", &NumImages);
    LoadXMLVar(doc, "StartAngle", &StartAngle);
    LoadXMLVar(doc, "EndAngle", &EndAngle);
    LoadXMLVar(doc, "AngleOffset", &AngleOffset);
}

void UIRotatingPreview::UpdateImagePreviews()
{
    Emulator* emulator = OlvantiFE::Instance()->CurrentEmulator();
    GameList* list = CurrentGameList();
    if (!list || NumImages <= 0)
        return;
    const int count = std::min<int>(NumImages, kMaxCells);
    ListCursorKeeper keeper(list);
    MoveToFirstCell(list, count);
    EnsureCells(count, NumImages);
    FillCells(list, emulator);
    for (ListItem* node = Images.head; node; node = node->next)
        CellAt(node)->Rect = OVRect{0, 0, ImageSize, ImageSize};
}

std::vector<UIRotatingPreview::Placement> UIRotatingPreview::Placements(int count,
                                                                       float tween) const
{
    std::vector<Placement> places;
    if (NumImages <= 0 || count <= 0)
        return places;
    // The steps in single precision, added up one picture at a time, as the
    // arc was always laid out; the angle sums are taken wide so that no
    // angle in a skin file can overflow.
    const float step = static_cast<float>(static_cast<double>(EndAngle) - StartAngle) /
                       static_cast<float>(NumImages);
    const float anim = tween * step;
    const double turned = std::trunc(anim);
    const int32_t cx = Wrap32(Rect.left + (WideWidth(Rect) >> 1));
    const int32_t cy = Wrap32(Rect.top + (WideHeight(Rect) >> 1));

    places.reserve(static_cast<size_t>(count));
    float a = static_cast<float>(StartAngle);
    for (int i = 0; i < count; ++i, a += step) {
        const int d = TableDegree(std::trunc(a + anim));
        const int32_t x = TruncToInt32(cx + Radius * static_cast<float>(COS_TABLE[d]));
        const int32_t y = TruncToInt32(cy + Radius * static_cast<float>(SIN_TABLE[d]));
        // The remainder keeps the sign of the sum: an arc starting below 0
        // degrees turns its pictures back the other way.
        const double r = std::fmod(std::trunc(a) + AngleOffset + turned, 360.0);
        const int angle = static_cast<int>(static_cast<float>(r * kTurnUnitsPerDegree));
        places.push_back(Placement{OVRect{y, x, Wrap32(static_cast<long long>(x) + ImageSize),
                                          Wrap32(static_cast<long long>(y) + ImageSize)},
                                   angle});
    }
    return places;
}

void UIRotatingPreview::Render(OVRect* offset)
{
    const std::vector<Placement> places = Placements(Images.Count(), ScrollTweenValue());
    size_t i = 0;
    for (ListItem* node = Images.head; node && i < places.size(); node = node->next, ++i) {
        UIImage* cell = CellAt(node);
        cell->Rect = places[i].rect;
        cell->DisplayRotated(offset, places[i].angle);
    }
}
