#include "platform/vcl/string_grid.h"

#include <algorithm>

TStringGrid::TStringGrid(TComponent* owner) : TCustomControl(owner) {
    SetColor(clWindow);
    SetBounds(0, 0, 320, 120);
}

std::string TStringGrid::Cells(int col, int row) const {
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? std::string() : it->second;
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    if (text.empty())
        cells_.erase({row, col});
    else
        cells_[{row, col}] = text;
    Invalidate();
}

TRect TStringGrid::CellRect(int col, int row) const {
    const int left = col * (DefaultColWidth + 1), top = row * (DefaultRowHeight + 1);
    return {left, top, left + DefaultColWidth, top + DefaultRowHeight};
}

bool TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    if (x < 0 || y < 0)
        return false;
    col = x / (DefaultColWidth + 1);
    row = y / (DefaultRowHeight + 1);
    return col < ColCount && row < RowCount;
}

// Only the cells that reach into the client area: a long table would otherwise draw every
// one of its rows on every paint.
void TStringGrid::Paint() {
    const auto visible = [](int count, int extent, int step) {
        return step > 0 ? std::min(count, (std::max(extent, 0) + step - 1) / step) : count;
    };
    const int rows = visible(RowCount, ClientHeight(), DefaultRowHeight + 1);
    const int cols = visible(ColCount, ClientWidth(), DefaultColWidth + 1);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            DrawCell(col, row, CellRect(col, row), 0);
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, unsigned state) {
    if (DefaultDrawing) {
        TCanvas& c = *Canvas();
        c.Brush().SetStyle(bsSolid);
        c.Brush().SetColor(Color());
        c.TextRect(rect, rect.Left + 2, rect.Top + 2, Cells(col, row));
    }
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state);
}
