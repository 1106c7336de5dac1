#pragma once

// Mark cells of the layer lists: a radio button or a check box drawn in the first column of a
// grid's rows, and left-button releases on the grid handed on by cell. Rows are numbered as
// the lists number them: row 1 is the grid's first row (the list's title row is the header).

#include <functional>

class QTableWidget;

enum class GridMarkKind { Radio, Check };

// What the mark cell of a row shows: -1 no mark, 0 an empty mark, 1 a ticked mark.
using GridMarkState = std::function<int(int row)>;
// A left-button release on (column, row); (-1, -1) off the cells.
using GridCellClick = std::function<void(int column, int row)>;

void InstallGridMarks(QTableWidget& grid, GridMarkKind kind, GridMarkState state,
                      GridCellClick click);
