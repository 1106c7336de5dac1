#pragma once

// The aperture box of the tool bar: one entry per aperture of the current board, the pen of
// new figures. Drill boards list their holes by size; a board of kind 5 starts with four fixed
// entries that no figure may take. While lines, arcs and circles are drawn an oblong or macro
// aperture is refused, since those pens cannot draw strokes.

#include <vector>

#include "Utils/aperture.h"

class TCustomComboBox;
class TStrings;
class ToolBarBoxesHost;
namespace mware {
class mware_basis;
} // namespace mware

class ApertureBox {
public:
    // The unit box tells the unit of the sizes shown.
    ApertureBox(TCustomComboBox& box, const TCustomComboBox& unit_box,
                const mware::mware_basis& database, ToolBarBoxesHost& host);

    // The aperture tables of the boards of the current board handle, in board order; `drill`
    // tells a drill board's holes, and fixedApertureEntries is set for the board kind.
    std::vector<cutils::TAperture> CurrentBoardApertures(bool& drill);
    // Appends one entry text per aperture of the current board, in the display unit.
    void MakeTexts(TStrings& list);
    // The box gets the texts, its first free entry chosen.
    void Fill(const TStrings& list);
    // A choice in the box: a fixed entry, or a pen without strokes while figures are drawn,
    // returns to the previous choice.
    void Changed();

    // Entries at the head of the box that no figure may take (-1 none, 4 on a board of kind
    // 5), and the entry a refused choice returns to.
    int fixedApertureEntries = 3;
    int previousApertureIndex = -1;

private:
    TCustomComboBox& box_;
    const TCustomComboBox& unit_box_;
    const mware::mware_basis& database_;
    ToolBarBoxesHost& host_;
};
