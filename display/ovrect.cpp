#include "display/ovrect.h"

void BestFitRect(OVRect rect, int sourceWidth, int sourceHeight, OVRect* out)
{
    if (sourceWidth == 0 || sourceHeight == 0)
        return;

    // Scaled as products before the division rather than through the aspect
    // ratio, so that exact fits (100 by 99 into 100 wide) stay exact instead
    // of truncating one pixel short.
    const double W = RectWidth(rect);
    const double H = RectHeight(rect);

    double w = W;
    double h = W * sourceHeight / sourceWidth;
    if (h > H + 1.0) {
        w = H * sourceWidth / sourceHeight;
        h = H;
    }

    const int32_t wi = static_cast<int32_t>(w);
    const int32_t hi = static_cast<int32_t>(h);
    const int32_t dx = static_cast<int32_t>((W - wi) * 0.5);
    const int32_t dy = static_cast<int32_t>((H - hi) * 0.5);

    out->top = rect.top + dy;
    out->left = rect.left + dx;
    out->right = rect.left + dx + wi;
    out->bottom = rect.top + dy + hi;
}
