#pragma once

// The menu itself: a column (or, turned, a row) of game descriptions
// around the current game of the current category, the current one in its
// own colour, gliding by one line when the player steps to the next or
// previous game. Font, colour, alignment and orientation are the text
// element's. Each draw publishes how many rows it shows as the page size.

#include "skin/uitext.h"

#include <cstdint>
#include <functional>

class GameEntry;
class GameList;

class UIGameList : public UIText {
public:
    // No more rows than this are drawn or paged by, whatever a skin's
    // rectangle holds: far more than any display shows.
    static constexpr int kMaxRows = 4096;

    int32_t SelectedColor = 0x0000FF;  // 0x00BBGGRR of the current game's rows
    int32_t VerticalSpacing = 5;       // added to the text height per line

    // One row as drawn: where, which game, and whether it is the current one.
    struct Row {
        OVRect rect;
        const GameEntry* game;
        bool selected;
    };

    UIGameList();

    void SaveToSkin(CMarkupSTL* doc) override;
    void LoadFromSkin(CMarkupSTL* doc) override;
    void Render(OVRect* offset) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    std::string ToString() override;

    // Rows that fit the rectangle across the text's direction at that line
    // height, at most kMaxRows; 0 for a line height of 0 or less and for
    // any orientation but 0, 90, 180 and 270.
    int RowCount(int lineHeight) const;
    // Visits the rows in drawing order, the current game in the middle row,
    // shifted by scroll pixels in the direction the rows run. The list's
    // cursor moves meanwhile and is back where it was afterwards.
    void ForEachRow(GameList* list, int lineHeight, int scroll,
                    const std::function<void(const Row&)>& visit);

private:
    OVRect RowRect(long long distance) const;

    bool m_reportedRowLimit = false;
};
