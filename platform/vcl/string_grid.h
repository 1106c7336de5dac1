#pragma once

// A grid of text cells with uniform column widths and row heights, drawn into its own image
// through its canvas.

#include <functional>
#include <map>
#include <string>

#include "platform/vcl/control.h"

using TDrawCellEvent =
    std::function<void(TObject* sender, int col, int row, const TRect& rect, unsigned state)>;

class TStringGrid : public TCustomControl {
public:
    explicit TStringGrid(TComponent* owner);

    int ColCount = 5;
    int RowCount = 5;
    int DefaultColWidth = 64;
    int DefaultRowHeight = 24;
    bool DefaultDrawing = true;

    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);
    TRect CellRect(int col, int row) const;
    // The cell under a client point; false outside the cells.
    bool MouseToCell(int x, int y, int& col, int& row) const;

    TDrawCellEvent OnDrawCell;

protected:
    virtual void DrawCell(int col, int row, const TRect& rect, unsigned state);
    void Paint() override;

private:
    std::map<std::pair<int, int>, std::string> cells_; // (row, col) -> text
};
