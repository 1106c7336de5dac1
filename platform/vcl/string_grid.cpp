#include "platform/vcl/string_grid.h"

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

void TStringGrid::Paint() {
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col)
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
