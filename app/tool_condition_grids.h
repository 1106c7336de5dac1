#pragma once

// A tool table of the machine laid out in a string grid together with the tool list of the
// condition record that names its tools: drills (Holes with HoleTool), contour tools
// (Outlines with RinkTool) and board-outline tools (OutwardForms with GaiTool). Row 0 is the
// heading (the form's); tool i is on row i + 1. Three layouts per kind:
//   1  tool number, diameter, (feed speed,) spindle speed, post number;
//   2  a target (skip) column before those, then ATC number, depth, descent speed 2, step and
//      comment;
//   3  as 2 without the target column.
// Lengths and speeds are shown in the display unit with four decimals; spindle speeds and
// ATC/post numbers are machine numbers, never converted.

#include "mware/machine_tool_tables.h"
#include "mware/mw_conditions.h"

class TStringGrid;

namespace Usrvcl {

enum class TToolTableKind { Contour, Outline, Drill };

// The column of each cell kind in a layout, -1 where the layout has none.
struct TToolGridColumns {
    int skip, number, diameter, feed, spindle, atc, depth, descent, step, comment, count;
};

// layout 1, 2 or 3 (anything else is 3).
const TToolGridColumns& ToolGridColumns(TToolTableKind kind, int layout);

// Fills the grid from the table and the record's list of that kind. Only tools the table has
// an entry for are shown (the first 30 or 300 of a longer list).
void SetToolGrid(TToolTableKind kind, int layout, TStringGrid& grid,
                 const mware::TMWConditions& conditions, const mware::TMachineToolTables& tables,
                 int unit_index);

// Writes the grid back into the table and sets the table's changed mark. A length whose typed
// number is within 0.00099 of the stored value as shown keeps the stored value; a text that is
// not a number keeps the stored value too. Tool numbers and diameters are never written.
void GetToolGrid(TToolTableKind kind, int layout, const TStringGrid& grid,
                 const mware::TMWConditions& conditions, mware::TMachineToolTables& tables,
                 int unit_index);

} // namespace Usrvcl
