/*
 * Draws the game names by walking the list's own cursor across the visible rows and putting it
 * back. Render measures the font, turns line height and scroll tween into pixels, and passes both
 * to ForEachRow, which asks RowCount how many rows fit and RowRect where each one lies. The same
 * RowCount result goes out through g_PageAmount, so paging and drawing agree.
 */
#include "skin/uigamelist.h"

#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/log.h"
#include "display/fontmanager.h"
#include "foundation/xmlhelper.h"
#include "skin/listcursor.h"
#include "skin/pageamount.h"
#include "skin/scrolltween.h"
#include "skin/widgetmath.h"

#include <algorithm>
#include <string>

namespace {

// Rows have always held at most 127 characters of a description; the
// text layer cuts further to the row's width.
constexpr size_t kRowTextLength = 127;

}  // namespace

UIGameList::UIGameList()
{
    Type = UI_GAMELIST;
}

void UIGameList::SaveToSkin(CMarkupSTL* doc)
{
    UIText::SaveToSkin(doc);
    SaveXMLVar(doc, "SelectedColor", SelectedColor);
    SaveXMLVar(doc, "VerticalSpacing", VerticalSpacing);
}

void UIGameList::LoadFromSkin(CMarkupSTL* doc)
{
    UIText::LoadFromSkin(doc);
    LoadXMLVar(doc, "SelectedColor", &SelectedColor);
    LoadXMLVar(doc, "VerticalSpacing", &VerticalSpacing);
}

int UIGameList::RowCount(int lineHeight) const
{
    // Negative VerticalSpacing can bring the line height to 0 or below; this also keeps the
    // division further down from dividing by zero.
    if (lineHeight <= 0)
        return 0;
    long long extent;
    // Upright and upside-down rows stack along the height, quarter-turned ones along the width.
    switch (Orientation) {
    case 0:
    case 180:
        extent = WideHeight(Rect);
        break;
    case 90:
    case 270:
        extent = WideWidth(Rect);
        break;
    default:
        return 0;
    }
    // A rectangle turned inside out holds no rows rather than a negative
    // page that would count backwards.
    if (extent <= 0)
        return 0;
    // A height of 190 with 21-pixel lines gives 9 rows. The limit is applied in 64 bits, before
    // the cast could cut a huge extent.
    return static_cast<int>(std::min<long long>(extent / lineHeight, kMaxRows));
}

// The row distance from the starting edge: down for 0, right for 90, up
// from the bottom for 180 and left from the right edge for 270. Turned
// text pivots about the rectangle's top-left corner, hence 180 starting at
// the right edge.
OVRect UIGameList::RowRect(long long d) const
{
    // A row gets the whole rectangle shifted by d, not a strip one line high: at orientation 0,
    // top 10 and bottom 200 with d = 21 become 31 and 221.
    const OVRect& r = Rect;
    const long long w = WideWidth(r);
    const long long h = WideHeight(r);
    switch (Orientation) {
    case 90:
        return OVRect{r.top, Wrap32(r.left + d), Wrap32(r.right + d), r.bottom};
    case 180:
        return OVRect{Wrap32(r.top + (h - d)), r.right, Wrap32(r.right + w),
                      Wrap32(r.bottom + (h - d))};
    case 270:
        return OVRect{r.top, Wrap32(r.left + (w - d)), Wrap32(r.right + (w - d)), r.bottom};
    default:
        return OVRect{Wrap32(r.top + d), r.left, r.right, Wrap32(r.bottom + d)};
    }
}

void UIGameList::ForEachRow(GameList* list, int lineHeight, int scroll,
                            const std::function<void(const Row&)>& visit)
{
    const int rows = RowCount(lineHeight);
    if (!list || !list->CurGame || rows <= 0)
        return;
    // Has to be made before the cursor moves, as it remembers the node to return to.
    ListCursorKeeper keeper(list);
    // Rows are compared by game entry, not by position, so the current game is marked wherever the
    // walk meets it.
    const GameEntry* selected = static_cast<GameEntry*>(keeper.saved()->item);
    // With 9 rows the cursor goes back 4, which puts the current game at i = 4.
    MoveCursor(list, -(rows / 2));
    for (int i = 0; i < rows; ++i) {
        // Counting from i + 1 places the first row one line in from the starting edge: 21 for
        // 21-pixel lines at rest, 31 with a scroll of 10.
        const long long distance = static_cast<long long>(i + 1) * lineHeight + scroll;
        const GameEntry* game = static_cast<GameEntry*>(list->CurGame->item);
        visit(Row{RowRect(distance), game, game == selected});
        list->MoveNext();
    }
}

void UIGameList::Render(OVRect* offset)
{
    GameList* list = CurrentGameList();
    if (!list || !list->CurGame)
        return;
    // The font must be made again before it is measured below.
    if (Dirty)
        PreRender(offset);
    // Leaving here keeps the page size of the last draw that got further.
    if (!TextFont || !TextFont->Font)
        return;

    const int lineHeight = Wrap32(static_cast<long long>(alfont_text_height(TextFont->Font)) +
                                  VerticalSpacing);
    // The tween value is a share of one line: 0.5 moves 20-pixel lines by 10.
    const int scroll = TruncToInt32(static_cast<float>(lineHeight) * ScrollTweenValue());
    g_PageAmount = RowCount(lineHeight);
    // Render runs again and again, so the flag limits the message to one per element.
    if (g_PageAmount == kMaxRows && !m_reportedRowLimit) {
        Log("game list %s: rows limited to %d", Name.c_str(), kMaxRows);
        m_reportedRowLimit = true;
    }

    FontManager* fonts = FontManager::Instance();
    ForEachRow(list, lineHeight, scroll, [&](const Row& row) {
        OVRect rect = row.rect;
        const std::string text = row.game->m_description.substr(0, kRowTextLength);
        fonts->DrawText(TextFont, rect, text.c_str(), Alignment,
                        row.selected ? SelectedColor : TXTColor, Orientation);
    });
}

void UIGameList::Pause()
{
}

void UIGameList::Resume()
{
}

void UIGameList::Stop()
{
    UIText::Stop();
}

std::string UIGameList::ToString()
{
    return "GameList";
}
