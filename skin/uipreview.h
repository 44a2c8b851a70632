#pragma once

// A row or a column of cells, each an image element holding one artwork
// picture of a game around the current one, the current game in the
// middle, optionally enlarged and drawn on top of its neighbours. The
// screen set-up refreshes the cells for each new game; drawing, pausing and
// resuming pass on to them.

#include "foundation/listitem.h"
#include "skin/uiobject.h"

#include <cstdint>
#include <string>

class Emulator;
class GameList;
class UIImage;

class UIPreview : public UIObject {
public:
    // More cells than this are never made, whatever a skin's rectangle or
    // picture count asks for: far past any screen, and each one a picture.
    static constexpr int kMaxCells = 1024;

    int32_t XInset = 4;   // margin from the left edge and gap between cells in a row
    int32_t YInset = 4;   // the same from the top edge, for a column
    int32_t Spacing = 4;  // kept in the skin file for its authors
    int32_t XGrid = 0;    // kept in the skin file for its authors
    int32_t YGrid = 0;    // kept in the skin file for its authors
    int32_t CenterIncrease = 0;  // percent the middle cell grows about its centre
    std::string whichlist = "snaps";  // artwork kind of the pictures
    int32_t LayoutType = 0;  // 0 a row, 1 a column; set from the shape on refresh
    List Images;             // of UIImage*, owned: the cells in order

    UIPreview();
    ~UIPreview() override;

    void SaveToSkin(CMarkupSTL* doc) override;
    void LoadFromSkin(CMarkupSTL* doc) override;
    // Lays out the cells and gives them the pictures of the games around
    // the current one.
    virtual void UpdateImagePreviews();
    void PreRender(OVRect* offset) override;
    // The middle cell last, on top of its neighbours.
    void Render(OVRect* offset) override;
    void Pause() override;
    void Resume() override;
    // Stops and deletes every cell.
    void Stop() override;
    void OnSize() override;
    std::string ToString() override;

protected:
    // Exactly count cells (count at most kMaxCells): the same ones again
    // when there are that many, new ones otherwise, so the cells and the
    // count never disagree. asked is what the skin wanted, for the log.
    void EnsureCells(int count, int asked);
    // Each cell from the first gets the picture of the game at the cursor,
    // the cursor moving one game on per cell.
    void FillCells(GameList* list, Emulator* emulator);
    // The cursor from the current game to the game the first of count
    // cells shows: half the count, rounded up, back, then one forward.
    static void MoveToFirstCell(GameList* list, int count);
    static UIImage* CellAt(ListItem* node);
};
