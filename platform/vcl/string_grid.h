#pragma once

// A grid of text cells. The grid keeps the cells, the sizes and the current cell itself; its
// window is a QTableWidget, made on first use, that shows them, scrolls, lets the user pick a
// cell and, with goEditing, type into it. The first fixed row and the first fixed column are
// the widget's headers, so they stay in view while the rest scrolls.
//
// Painting: on screen Qt draws the cells, then OnDrawCell draws over the non-fixed cells in
// view through Canvas() (the class library's "after the default drawing"). Repaint draws every
// cell in view through DrawCell into the control's own image, for printing and tests.
//
// A grid put into a plain Qt window (TWinControl::SetParentWindow) must be destroyed before
// that window.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/control.h"
#include "platform/vcl/notified_value.h"

class QTableWidget;
class StringGridWidget;

// Grid options of the class library, as far as the suite's grids use them.
enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goDrawFocusSelected = 1u << 5,
    goRowSizing = 1u << 6,
    goColSizing = 1u << 7,
    goEditing = 1u << 8,
    goTabs = 1u << 9,
    goRowSelect = 1u << 10,
    goAlwaysShowEditor = 1u << 11,
};
using TGridOptions = unsigned;

// The state handed to DrawCell and OnDrawCell.
enum TGridDrawStateFlag : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };

using TDrawCellEvent =
    std::function<void(TObject* sender, int col, int row, const TRect& rect, unsigned state)>;
// Asked before a cell becomes the current one; clearing can_select refuses it.
using TSelectCellEvent = std::function<void(TObject* sender, int col, int row, bool& can_select)>;
// The text of the cell's editor changed (every keystroke and the final text).
using TSetEditEvent =
    std::function<void(TObject* sender, int col, int row, const std::string& value)>;
// The text the editor starts with; the cell's text unless the handler changes it.
using TGetEditEvent = std::function<void(TObject* sender, int col, int row, std::string& value)>;

class TStringGrid : public TCustomControl {
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    TNotifiedValue<int> ColCount;
    TNotifiedValue<int> RowCount;
    // Setting a default size gives every column (row) that size.
    TNotifiedValue<int> DefaultColWidth;
    TNotifiedValue<int> DefaultRowHeight;
    TNotifiedValue<int> FixedCols;
    TNotifiedValue<int> FixedRows;
    TNotifiedValue<TGridOptions> Options;
    // Off: the grid draws only the cell backgrounds and OnDrawCell the rest.
    TNotifiedValue<bool> DefaultDrawing;

    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);

    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);

    // The current cell; moving it asks OnSelectCell first and keeps it when refused. Fixed
    // cells never become current.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCol(int col) { FocusCell(col, row_); }
    void SetRow(int row) { FocusCell(col_, row); }
    bool FocusCell(int col, int row);
    // Whether the cell may become the current one (a non-fixed cell OnSelectCell accepts).
    bool CanSelectCell(int col, int row);

    // Where a cell lies in the client area: in the window when it exists (scrolled as shown),
    // else laid out from the top left corner.
    TRect CellRect(int col, int row) const;
    // The cell under a client point; false outside the cells.
    bool MouseToCell(int x, int y, int& col, int& row) const;

    // The editor's text changed: stores it as the cell's text and runs OnSetEditText.
    void SetEditText(int col, int row, const std::string& value);
    // The text an editor of the cell starts with.
    std::string GetEditText(int col, int row);
    // Whether the user may type into the cell.
    bool CellEditable(int col, int row) const;
    // gdFixed for fixed cells, gdSelected and gdFocused for the current cell.
    unsigned CellState(int col, int row) const;

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TSetEditEvent OnSetEditText;
    TGetEditEvent OnGetEditText;

    void Invalidate() override;
    // The native widget (made on first use).
    QTableWidget* Widget();

protected:
    virtual void DrawCell(int col, int row, const TRect& rect, unsigned state);
    void Paint() override;
    std::unique_ptr<QWidget> CreateWidget() override;
    // How the window shortens texts that do not fit: a Qt::TextElideMode.
    void SetElideMode(int mode);

private:
    friend class StringGridWidget;
    void CountsChanged();
    void LayoutChanged();
    void OptionsChanged();
    void DefaultColWidthChanged();
    void DefaultRowHeightChanged();
    // Builds the window's rows, columns, sizes, headers and texts from the grid.
    void SyncWidget();
    void SyncCell(int col, int row);
    void SyncSizes();
    void SyncOptions();
    // The user dragged a column's (row's) border in the window.
    void WidgetSectionResized(int col, int row, int size);
    // The current cell moved in the window (the user picked it).
    void WidgetCurrentChanged(int col, int row);
    // Runs the OnDrawCell handler over the cells in the window's view.
    void DrawOverWidget(const QRect& exposed);
    int HeaderRows() const;
    int HeaderCols() const;
    bool IsFixed(int col, int row) const;

    std::map<std::pair<int, int>, std::string> cells_; // (row, col) -> text
    std::vector<int> col_widths_;
    std::vector<int> row_heights_;
    int col_ = 1;
    int row_ = 1;
    int elide_mode_ = 0;
    StringGridWidget* widget_ = nullptr;
    bool syncing_ = false;
};
