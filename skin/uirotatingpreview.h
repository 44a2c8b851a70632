#pragma once

// The artwork of several games (by default their marquees) on an arc
// around a centre, each picture turned to follow the arc, the current game
// in the middle of it. A step to the next or previous game turns the whole
// arc by one step, gliding back with the game list's scroll tween.

#include "skin/uipreview.h"

#include <cstdint>
#include <vector>

class UIRotatingPreview : public UIPreview {
public:
    int32_t ImageSize = 150;   // width and height of each picture's square
    int32_t Radius = 200;      // of the arc, in pixels
    int32_t NumImages = 7;     // pictures on the arc
    int32_t StartAngle = 180;  // degrees of the first picture; 0 right, 90 below
    int32_t EndAngle = 359;    // the arc's end; NumImages equal steps lead there
    int32_t AngleOffset = 180; // added to a picture's position to give its turn

    // Where one picture lies and how far it is turned.
    struct Placement {
        OVRect rect;  // top-left corner on the circle
        int angle;    // 256ths of a turn
    };

    UIRotatingPreview();

    void SaveToSkin(CMarkupSTL* doc) override;
    void LoadFromSkin(CMarkupSTL* doc) override;
    void UpdateImagePreviews() override;
    void Render(OVRect* offset) override;

    // The places of the first count pictures along the arc, the arc turned
    // by tween steps (the scroll tween's value).
    std::vector<Placement> Placements(int count, float tween) const;
};
