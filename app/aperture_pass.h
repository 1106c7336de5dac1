#pragma once

// The aperture pass after a document was loaded or reset: the special boards hand their
// aperture tables and format blocks to the machining conditions, the conversion conditions
// and the board templates, and every board's pens are rebuilt from its table.

#include "app/commands/command_context.h"

// One special board's tool list and format block into the conditions (kinds 5, 9, 1, 3).
void TakeBoardConditions(const mware::Prop_Board& board, mware::TMWConditions& conditions,
                         mware::TTransCondition& formats);
// After a document was loaded or imported: the artwork boards' format blocks completed (zero
// omission, format and unit stated, millimetres when the file named no unit), and the special
// boards' formats and tool lists taken into the conditions; the system colours stay as they
// were.
void ApplyLoadedConditions(const CommandContext& context);
// The special boards' aperture tables and formats handed to the conditions, the templates and
// the database after a load or reset; the conditions count as changed.
void ApplyBoardApertureTables(const CommandContext& context);
