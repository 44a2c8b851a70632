/*
 * Shows artwork of neighbouring games in a strip of image cells. UpdateImagePreviews derives
 * direction and cell count from the rectangle's shape, moves the list cursor to the first cell's
 * game, makes the cells, fills them and then places them; the cursor is put back at the end. The
 * drawing and pausing methods only forward to the cells, so nothing appears until a refresh has
 * made some. Stop deletes the cells, and the next refresh makes new ones.
 */
#include "skin/uipreview.h"

#include "catalogue/gamelist.h"
#include "core/log.h"
#include "core/olvantife.h"
#include "foundation/xmlhelper.h"
#include "skin/artwork.h"
#include "skin/listcursor.h"
#include "skin/uiimage.h"
#include "skin/widgetmath.h"

#include <algorithm>
#include <cstdint>

namespace {

// The cell's rectangle grown by percent about its centre, as the middle
// cell is shown.
OVRect Enlarged(const OVRect& r, int32_t percent)
{
    // Works on half sizes so the centre stays put: 100 by 80 at 0, 0 with 50 percent has centre
    // 50, 40 and halves 75 and 60, giving left -25, right 125, top -20, bottom 100.
    const float factor = static_cast<float>(percent) * 0.01f + 1.0f;
    const long long hw = WideWidth(r) >> 1;
    const long long hh = WideHeight(r) >> 1;
    const long long cx = r.left + hw;
    const long long cy = r.top + hh;
    const int32_t hw2 = TruncToInt32(static_cast<float>(hw) * factor);
    const int32_t hh2 = TruncToInt32(static_cast<float>(hh) * factor);
    return OVRect{Wrap32(cy - hh2), Wrap32(cx - hw2), Wrap32(cx + hw2), Wrap32(cy + hh2)};
}

}  // namespace

UIPreview::UIPreview()
{
    Type = UI_PREVIEW;
}

UIPreview::~UIPreview()
{
    // In a destructor the call reaches this class's Stop, not a subclass's override.
    Stop();
}

void UIPreview::SaveToSkin(CMarkupSTL* doc)
{
    UIObject::SaveToSkin(doc);
    SaveXMLVar(doc, "XInset", XInset);
    SaveXMLVar(doc, "YInset", YInset);
    SaveXMLVar(doc, "Spacing", Spacing);
    SaveXMLVar(doc, "LayoutType", LayoutType);
    SaveXMLVar(doc, "XGrid", XGrid);
    SaveXMLVar(doc, "YGrid", YGrid);
    SaveXMLString(doc, "whichlist", whichlist);
    SaveXMLVar(doc, "CenterIncrease", CenterIncrease);
}

void UIPreview::LoadFromSkin(CMarkupSTL* doc)
{
    UIObject::LoadFromSkin(doc);
    // A missing key stores 0 or an empty string, so the defaults in the class do not survive
    // loading an entry that lacks them.
    LoadXMLVar(doc, "XInset", &XInset);
    LoadXMLVar(doc, "YInset", &YInset);
    LoadXMLVar(doc, "Spacing", &Spacing);
    LoadXMLVar(doc, "LayoutType", &LayoutType);
    LoadXMLVar(doc, "XGrid", &XGrid);
    LoadXMLVar(doc, "YGrid", &YGrid);
    LoadXMLString(doc, "whichlist", &whichlist);
    LoadXMLVar(doc, "CenterIncrease", &CenterIncrease);
}

UIImage* UIPreview::CellAt(ListItem* node)
{
    return static_cast<UIImage*>(node->item);
}

void UIPreview::EnsureCells(int count, int asked)
{
    // Keeping the cells when the number is unchanged makes a step to the next game a mere change
    // of pictures.
    if (Images.Count() == count)
        return;
    // True only when the limit cut the number, and reached only when cells are made anew, so
    // ordinary refreshes do not repeat it.
    if (asked > count)
        Log("preview %s: %d cells asked for, %d made", Name.c_str(), asked, count);
    Stop();
    for (int i = 0; i < count; ++i)
        Images.Add(new UIImage);
}

void UIPreview::MoveToFirstCell(GameList* list, int count)
{
    // For 5 cells this is -(6 / 2) + 1 = -2, so the third cell, index 2, gets the current game.
    MoveCursor(list, -((static_cast<long long>(count) + 1) / 2) + 1);
}

void UIPreview::FillCells(GameList* list, Emulator* emulator)
{
    for (ListItem* node = Images.head; node; node = node->next) {
        UIImage* cell = CellAt(node);
        // A category without a current game shows no pictures at all.
        const GameEntry* game =
            list->CurGame ? static_cast<const GameEntry*>(list->CurGame->item) : nullptr;
        std::string path;
        // Cells are reused, so one without a file has to be cleared or it would go on showing the
        // previous game's picture.
        if (ResolveFile(whichlist, game, &path, emulator))
            cell->SetFile(path);
        else
            cell->Clear();
        list->MoveNext();
    }
}

void UIPreview::UpdateImagePreviews()
{
    Emulator* emulator = OlvantiFE::Instance()->CurrentEmulator();
    GameList* list = CurrentGameList();
    if (!list)
        return;

    // Wide arithmetic: no rectangle or inset in a skin file overflows here.
    const long long w = WideWidth(Rect) - XInset;
    const long long h = WideHeight(Rect) - YInset;
    // Stays 1 when the side to divide by is zero, which gives a single cell instead of a division
    // by zero.
    long long wanted = 1;
    bool divided = false;
    // The longer side sets the direction, and the shorter one sets how many roughly square cells
    // there are: 520 by 100 makes a row of 5, each 104 wide.
    if (w > h) {
        LayoutType = 0;
        if (h != 0) {
            wanted = w / h;
            divided = true;
        }
    } else {
        LayoutType = 1;
        if (w != 0) {
            wanted = h / w;
            divided = true;
        }
    }
    // An inset larger than the rectangle makes a side negative and the quotient less than 1; the
    // existing cells are then left untouched.
    if (divided && wanted < 1)
        return;
    // At least 1 here, so the divisions by count below are sound.
    const int count = static_cast<int>(std::min<long long>(wanted, kMaxCells));
    const int asked = static_cast<int>(std::min<long long>(wanted, INT32_MAX));
    const int32_t cw = Wrap32(LayoutType == 0 ? w / count : w);
    const int32_t ch = Wrap32(LayoutType == 0 ? h : h / count);

    // Saves the cursor before it is moved and restores it when the function returns.
    ListCursorKeeper keeper(list);
    MoveToFirstCell(list, count);
    // Must come before FillCells, which only walks the cells that exist.
    EnsureCells(count, asked);
    FillCells(list, emulator);

    const int middle = Images.Count() >> 1;
    int i = 0;
    for (ListItem* node = Images.head; node; node = node->next, ++i) {
        long long left = static_cast<long long>(Rect.left) + XInset;
        long long top = static_cast<long long>(Rect.top) + YInset;
        if (LayoutType == 0)
            left += (static_cast<long long>(cw) + XInset) * i;
        else
            top += (static_cast<long long>(ch) + YInset) * i;
        const OVRect r{Wrap32(top), Wrap32(left), Wrap32(left + cw), Wrap32(top + ch)};
        CellAt(node)->Rect = (CenterIncrease != 0 && i == middle) ? Enlarged(r, CenterIncrease) : r;
    }
}

void UIPreview::PreRender(OVRect* offset)
{
    for (ListItem* node = Images.head; node; node = node->next)
        CellAt(node)->PreRender(offset);
}

void UIPreview::Render(OVRect* offset)
{
    const int middle = Images.Count() >> 1;
    UIImage* last = nullptr;
    int i = 0;
    for (ListItem* node = Images.head; node; node = node->next, ++i) {
        // The same index is enlarged during layout, so both places must pick the middle alike. It
        // is held back to be drawn over its neighbours.
        if (i == middle)
            last = CellAt(node);
        else
            CellAt(node)->Render(offset);
    }
    if (last)
        last->Render(offset);
}

void UIPreview::Pause()
{
    // Each cell gives its bitmap back here; Resume marks the cells dirty so they load it again.
    for (ListItem* node = Images.head; node; node = node->next)
        CellAt(node)->Pause();
}

void UIPreview::Resume()
{
    for (ListItem* node = Images.head; node; node = node->next)
        CellAt(node)->Resume();
}

void UIPreview::Stop()
{
    for (ListItem* node = Images.head; node; node = node->next) {
        UIImage* cell = CellAt(node);
        cell->Stop();
        // The node outlives its cell until Destroy, which keeps node->next readable.
        delete cell;
    }
    Images.Destroy();
}

void UIPreview::OnSize()
{
    // Dropping the cells first forces new ones even if the count stays the same; if the refresh
    // then returns early, the preview stays empty.
    Stop();
    UpdateImagePreviews();
}

std::string UIPreview::ToString()
{
    return "Preview";
}
