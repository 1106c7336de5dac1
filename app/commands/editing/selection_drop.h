#pragma once

// The drop of a dragged selection: released in the view it moves (or with Ctrl copies) by the
// drag distance; released on a layer of the layer tree it goes into that layer, also of
// another board, where the user first chooses the aperture it gets when the pens may differ.

#include "app/commands/editing/editing_steps.h"
#include "platform/vcl/control.h"

class SelectionDrop : public EditingFamily {
public:
    explicit SelectionDrop(EditingSteps& steps) : EditingFamily(steps) {}

    // The selection dragged and released at the view's pixel: dropped where the pixel lies
    // (the view, or a tree node left of it); nothing happens elsewhere.
    void DropAt(const TPoint& release_pixel, bool move, const point2& release);
    // The board and layer of the tree node under a release left of the view, or 0 and 0 inside
    // the view; false elsewhere.
    bool DropTargetAt(const TPoint& release, int& board_handle, int& layer_handle) const;
    // Moves (or copies) the selection by the drag in the view (both handles 0), or into the
    // layer; a board node or a cancelled aperture choice changes nothing. One undo step.
    void DropSelection(int board_handle, int layer_handle, bool move, const point2& release);

private:
    // The aperture the dropped figures get on the board, chosen in the aperture editor; false
    // when the choice was cancelled.
    bool ChooseDropAperture(int board_handle, int& pen_index);
    // The kind of the board with the handle; 0 when none.
    int GetBoardType(int board_handle) const;
};
