#pragma once

// Cutting, trimming and extending lines and arcs: the figures are picked in the view (single
// edges of chains by element picks), the end that stays is shown by a rubber band, and each
// change is one undo step of the database's edge operation.

#include <functional>

#include "app/commands/editing/editing_steps.h"

class TrimCommands : public EditingFamily {
public:
    explicit TrimCommands(EditingSteps& steps) : EditingFamily(steps) {}

    void EditCutSegmentExecute();
    void EditTrimCutExecute();
    void TrimExtendPointExecute();
    void EditGrpTrimCutExecute();

private:
    // The cycles; each answers whether the command is to end.
    bool CutSegmentCycle();
    bool TrimCycle();
    bool GroupTrimCycle();
    bool ExtendCycle();
    // The cutting element of the trims (prompt 2022): `trim` answers the check pass (test set)
    // and makes the change; a refused element is unselected and another asked for. True when
    // the command is to end.
    bool TrimAtCuttingElement(const std::function<bool(bool test, const point2& pick)>& trim);
    // A cut point: picked, moved onto the selected edge and marked "2".
    bool PickCutPoint(int message, point2& p);
    // The figure to trim or extend (prompt 2021, an element pick) and the end of it that
    // stays, with the rubber band from there; message 1062 for a figure without such an end.
    // False when no anchor was found, with `stop` set when Esc ends the command.
    bool PickTrimAnchor(point2& anchor, bool& stop);
    // The end of a trim or extend cycle: selection cleared, rubber band erased and reset.
    void EndTrimCycle();
};
