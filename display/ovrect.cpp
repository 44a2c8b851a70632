#include "display/ovrect.h"

void BestFitRect(OVRect rect, int sourceWidth, int sourceHeight, OVRect* out)
{
    if (sourceWidth == 0 || sourceHeight == 0)
        return;

    // Scaled as products before the division rather than through the aspect
    // ratio, so that exact fits (100 by 99 into 100 wide) stay exact instead
    // of truncating one pixel short. The true width and height of the
    // rectangle may pass the int32 range (edges at both ends of it).
    const double W = static_cast<double>(int64_t{rect.right} - rect.left);
    const double H = static_cast<double>(int64_t{rect.bottom} - rect.top);

    double w = W;
    double h = W * sourceHeight / sourceWidth;
    if (h > H + 1.0) {
        w = H * sourceWidth / sourceHeight;
        h = H;
    }

    // Every figure here lies within twice the int32 range: 64 bits hold it.
    const int64_t wi = static_cast<int64_t>(w);
    const int64_t hi = static_cast<int64_t>(h);
    const int64_t dx = static_cast<int64_t>((W - wi) * 0.5);
    const int64_t dy = static_cast<int64_t>((H - hi) * 0.5);

    out->top = ClampToInt32(rect.top + dy);
    out->left = ClampToInt32(rect.left + dx);
    out->right = ClampToInt32(rect.left + dx + wi);
    out->bottom = ClampToInt32(rect.top + dy + hi);
}
