/*
 * Keeps a grid's texts, sizes and current cell, and mirrors them into a Qt table once a widget
 * exists. The first fixed row and column become the table's headers, so model indexes are one
 * lower than grid coordinates on an axis with fixed cells. Changes by the program go into the
 * grid's own fields first and are then pushed by the Sync methods; the user's come back through
 * WidgetSectionResized, WidgetCurrentChanged and SetEditText. While the grid pushes sizes or the
 * current cell, syncing_ is set, so that the signals this causes are not taken for the user's.
 */
#include "platform/vcl/string_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/qt_input.h"

namespace {

// Without goEditing here, a new grid lets nobody type until the program sets it.
constexpr TGridOptions kDefaultOptions =
    goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

QString qt_text(const std::string& text) {
    return QString::fromStdString(text);
}

// Walks sizes from the first section until the extent is covered: the count of sections that
// reach into it.
int sections_in(const std::vector<int>& sizes, int line, int extent) {
    // A section counts as soon as it starts inside the extent: sizes 10, 10, 10 with a line of 1
    // and an extent of 12 give 2, as the second starts at 11 and the third at 22.
    int count = 0;
    for (int pos = 0; count < static_cast<int>(sizes.size()) && pos < extent; ++count)
        pos += sizes[static_cast<std::size_t>(count)] + line;
    return count;
}

} // namespace

// Cells the grid lets the user type into get a line edit; texts of fixed cells are drawn on
// the button face, and without DefaultDrawing no text is drawn at all.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(TStringGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const auto [col, row] = CellOf(index);
        // With no editor returned, Qt opens none, whatever edit trigger fired.
        if (!grid_.CellEditable(col, row))
            return nullptr;
        auto* edit = new QLineEdit(parent);
        edit->setObjectName("InplaceEdit");
        edit->setFrame(false);
        TStringGrid* grid = &grid_;
        // The edit is also the context object, so the connection ends with it. textEdited reports
        // typing only; the setText in setEditorData does not come back as an edit.
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [grid, col = col, row = row](const QString& text) {
                             CallGuarded([&] { grid->SetEditText(col, row, text.toStdString()); });
                         });
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const auto [col, row] = CellOf(index);
        // Asks through GetEditText rather than Cells, so that OnGetEditText can change what the
        // editor starts with.
        std::string text;
        // The cell is captured by name: a lambda may not name a structured binding in C++17.
        CallGuarded([&, col = col, row = row] { text = grid_.GetEditText(col, row); });
        static_cast<QLineEdit*>(editor)->setText(qt_text(text));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        const auto [col, row] = CellOf(index);
        const QString text = static_cast<QLineEdit*>(editor)->text();
        // Typing has already sent each change, so committing can report the same text to
        // OnSetEditText a second time.
        CallGuarded([&, col = col, row = row] { grid_.SetEditText(col, row, text.toStdString()); });
        // The model takes the text back from the grid, not from the editor, because an
        // OnSetEditText handler may have replaced it.
        model->setData(index, qt_text(grid_.Cells(col, row)), Qt::EditRole);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto [col, row] = CellOf(index);
        // Only the first fixed row and column are headers. With FixedRows 2, grid row 1 is an
        // ordinary table row and gets its fixed look here.
        if (grid_.CellState(col, row) & gdFixed)
            option->backgroundBrush = option->palette.button();
        if (!grid_.DefaultDrawing)
            option->text.clear();
    }

private:
    std::pair<int, int> CellOf(const QModelIndex& index) const {
        // The shift is at most one, however many columns are fixed: with FixedCols 2, model column
        // 0 is grid column 1.
        return {index.column() + (grid_.FixedCols > 0 ? 1 : 0),
                index.row() + (grid_.FixedRows > 0 ? 1 : 0)};
    }

    TStringGrid& grid_;
};

// The native widget: Qt paints, scrolls, selects and edits; the grid decides which cells may
// be picked or edited, hears the mouse and draws over the cells.
class StringGridWidget : public QTableWidget {
public:
    explicit StringGridWidget(TStringGrid& grid) : grid_(&grid) {
        // The view does not take ownership of a delegate; having this widget as its parent frees
        // it.
        setItemDelegate(new GridDelegate(grid, this));
        // Moves are to be reported with no button held, too.
        setMouseTracking(true);
        setWordWrap(false);
        for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
            // The style's own minimum could otherwise widen narrow columns and rows beyond the
            // sizes the grid holds.
            header->setMinimumSectionSize(1);
            header->setSectionsClickable(false);
            header->setHighlightSections(false);
            // Mouse events on a header go to the header's viewport and not to this widget, so
            // eventFilter picks them up there.
            header->viewport()->installEventFilter(this);
        }
        // Sizes the user drags go back into the grid.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int size) {
                    // The test comes first because ColOf reads the grid. The -1 marks the axis
                    // that did not change.
                    if (grid_)
                        grid_->WidgetSectionResized(ColOf(column), -1, size);
                });
        connect(verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int row, int, int size) {
                    if (grid_)
                        grid_->WidgetSectionResized(-1, RowOf(row), size);
                });
    }
    // The grid is going away: events that still arrive are left to Qt.
    void Detach() { grid_ = nullptr; }

    // Grid coordinates of a model index and back.
    int ColOf(int column) const { return column + (grid_->FixedCols > 0 ? 1 : 0); }
    // Like ColOf, this dereferences grid_, so the callers check it first.
    int RowOf(int row) const { return row + (grid_->FixedRows > 0 ? 1 : 0); }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableWidget::currentChanged(current, previous);
        // An invalid index means that no cell is current, as after the table is cleared; the grid
        // then keeps its own.
        if (grid_ && current.isValid())
            grid_->WidgetCurrentChanged(ColOf(current.column()), RowOf(current.row()));
    }

    // Keys move to the next cell only when the grid accepts it.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
        // Staying on the same cell is no selection, so the grid is not asked.
        if (!grid_ || !next.isValid() || next == currentIndex())
            return next;
        bool accepted = true;
        CallGuarded(
            [&] { accepted = grid_->CanSelectCell(ColOf(next.column()), RowOf(next.row())); });
        // Answering with the current index leaves the cursor where it was.
        return accepted ? next : currentIndex();
    }

    // A press on a cell the grid refuses picks nothing; the mouse is reported either way.
    void mousePressEvent(QMouseEvent* e) override {
        const QModelIndex index = indexAt(e->position().toPoint());
        // Stays true for a press outside the cells, which Qt then handles as usual.
        bool accepted = true;
        if (grid_ && index.isValid())
            CallGuarded([&] {
                accepted = grid_->CanSelectCell(ColOf(index.column()), RowOf(index.row()));
            });
        // Holding the press back from Qt is what keeps the current cell and the selection
        // unchanged.
        if (accepted)
            QTableWidget::mousePressEvent(e);
        Deliver(viewport(), *e, [&](TStringGrid& grid, int x, int y) {
            grid.DispatchMouseDown(MouseButtonOf(*e), ShiftStateOf(*e, false), x, y);
        });
    }
    // Qt sends the second press of a double click here and not to mousePressEvent, so the
    // mouse-down is reported from here, after OnDblClick and with the double flag set. OnDblClick
    // hears the left button only.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QTableWidget::mouseDoubleClickEvent(e);
        Deliver(viewport(), *e, [&](TStringGrid& grid, int x, int y) {
            if (e->button() == Qt::LeftButton && grid.OnDblClick)
                grid.OnDblClick(&grid);
            grid.DispatchMouseDown(MouseButtonOf(*e), ShiftStateOf(*e, true), x, y);
        });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QTableWidget::mouseMoveEvent(e);
        Deliver(viewport(), *e, [&](TStringGrid& grid, int x, int y) {
            grid.MouseMove(ShiftStateOf(*e, false), x, y);
        });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QTableWidget::mouseReleaseEvent(e);
        Deliver(viewport(), *e, [&](TStringGrid& grid, int x, int y) {
            grid.DispatchMouseUp(MouseButtonOf(*e), ShiftStateOf(*e, false), x, y);
        });
    }

    // Presses and releases on the fixed cells (the headers) are reported too.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // The type test also guards the cast below: other events are not QMouseEvents.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            return QTableWidget::eventFilter(watched, event);
        auto* mouse = static_cast<QMouseEvent*>(event);
        Deliver(static_cast<QWidget*>(watched), *mouse, [&](TStringGrid& grid, int x, int y) {
            if (type == QEvent::MouseButtonPress)
                grid.DispatchMouseDown(MouseButtonOf(*mouse), ShiftStateOf(*mouse, false), x, y);
            else
                grid.DispatchMouseUp(MouseButtonOf(*mouse), ShiftStateOf(*mouse, false), x, y);
        });
        // The event still goes on after being reported, so the user can drag header sections.
        return QTableWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent* e) override {
        // Qt paints its cells first, so that what the handler draws lies on top.
        QTableWidget::paintEvent(e);
        if (grid_ && grid_->OnDrawCell)
            CallGuarded([&] { grid_->DrawOverWidget(e->rect()); });
    }

private:
    // Hands a mouse event to the grid in its client coordinates (those of this widget).
    void Deliver(QWidget* from, QMouseEvent& e,
                 const std::function<void(TStringGrid&, int, int)>& deliver) {
        if (!grid_)
            return;
        // The viewport begins right of and below the headers: with the viewport at x 65, a press
        // at its x 10 reaches the grid as 75, the coordinates that MouseToCell and CellRect use.
        const QPoint p = from->mapTo(this, e.position().toPoint());
        CallGuarded([&] { deliver(*grid_, p.x(), p.y()); });
    }

    // Not owned; null once the grid has called Detach.
    TStringGrid* grid_;
};

// The two size vectors repeat the starting counts and default sizes given to the properties, so
// those numbers must be changed together.
TStringGrid::TStringGrid(TComponent* owner)
    : TCustomControl(owner), ColCount(5, [this] { CountsChanged(); }),
      RowCount(5, [this] { CountsChanged(); }),
      DefaultColWidth(64, [this] { DefaultColWidthChanged(); }),
      DefaultRowHeight(24, [this] { DefaultRowHeightChanged(); }),
      FixedCols(1, [this] { LayoutChanged(); }), FixedRows(1, [this] { LayoutChanged(); }),
      Options(kDefaultOptions, [this] { OptionsChanged(); }),
      DefaultDrawing(true, [this] { Invalidate(); }), col_widths_(5, 64), row_heights_(5, 24) {
    SetColor(clWindow);
    SetBounds(0, 0, 320, 120);
    elide_mode_ = Qt::ElideNone;
}

// Runs while the grid's members still exist, so the widget cannot call into a half-destroyed grid.
TStringGrid::~TStringGrid() {
    if (widget_)
        widget_->Detach();
}

std::unique_ptr<QWidget> TStringGrid::CreateWidget() {
    auto widget = std::make_unique<StringGridWidget>(*this);
    // The caller owns the widget; the grid keeps a plain pointer. It must be set before
    // SyncWidget, which works through it.
    widget_ = widget.get();
    SyncWidget();
    return widget;
}

QTableWidget* TStringGrid::Widget() {
    Handle();
    return widget_;
}

void TStringGrid::Invalidate() {
    TCustomControl::Invalidate();
    // Item views paint on their viewport, so that is the widget to update.
    if (widget_)
        widget_->viewport()->update();
}

int TStringGrid::HeaderRows() const {
    return FixedRows > 0 ? 1 : 0;
}

int TStringGrid::HeaderCols() const {
    return FixedCols > 0 ? 1 : 0;
}

bool TStringGrid::IsFixed(int col, int row) const {
    return col < FixedCols || row < FixedRows;
}

unsigned TStringGrid::CellState(int col, int row) const {
    if (IsFixed(col, row))
        return gdFixed;
    // The flags follow the current cell only; the other cells of a selected range give 0.
    return col == col_ && row == row_ ? gdSelected | gdFocused : 0u;
}

// Sizes -----------------------------------------------------------------------------------------

int TStringGrid::ColWidths(int col) const {
    // Columns outside the list answer with the default width instead of failing.
    return col >= 0 && col < static_cast<int>(col_widths_.size())
               ? col_widths_[static_cast<std::size_t>(col)]
               : DefaultColWidth;
}

void TStringGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= static_cast<int>(col_widths_.size()))
        return;
    // Stored widths leave out the grid line; SyncSizes adds it for the widget.
    col_widths_[static_cast<std::size_t>(col)] = width;
    SyncSizes();
    Invalidate();
}

int TStringGrid::RowHeights(int row) const {
    return row >= 0 && row < static_cast<int>(row_heights_.size())
               ? row_heights_[static_cast<std::size_t>(row)]
               : DefaultRowHeight;
}

void TStringGrid::SetRowHeights(int row, int height) {
    if (row < 0 || row >= static_cast<int>(row_heights_.size()))
        return;
    row_heights_[static_cast<std::size_t>(row)] = height;
    SyncSizes();
    Invalidate();
}

void TStringGrid::DefaultColWidthChanged() {
    // Overwrites widths set one by one as well.
    std::fill(col_widths_.begin(), col_widths_.end(), DefaultColWidth.Value());
    SyncSizes();
    Invalidate();
}

void TStringGrid::DefaultRowHeightChanged() {
    std::fill(row_heights_.begin(), row_heights_.end(), DefaultRowHeight.Value());
    SyncSizes();
    Invalidate();
}

// Cells -----------------------------------------------------------------------------------------

std::string TStringGrid::Cells(int col, int row) const {
    // Keys are row first, then column, the reverse of the arguments. CountsChanged relies on this
    // order to walk the texts from a given row on.
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? std::string() : it->second;
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    // Empty texts are not stored, and Cells answers an absent key with an empty string, so the map
    // holds only cells with text.
    if (text.empty())
        cells_.erase({row, col});
    else
        cells_[{row, col}] = text;
    SyncCell(col, row);
    Invalidate();
}

void TStringGrid::SetEditText(int col, int row, const std::string& value) {
    // The editor shows the text already: only the grid's copy changes here.
    if (value.empty())
        cells_.erase({row, col});
    else
        cells_[{row, col}] = value;
    // Called after the text is stored, so the handler reads the new value through Cells.
    if (OnSetEditText)
        OnSetEditText(this, col, row, value);
}

std::string TStringGrid::GetEditText(int col, int row) {
    std::string text = Cells(col, row);
    if (OnGetEditText)
        OnGetEditText(this, col, row, text);
    return text;
}

bool TStringGrid::CellEditable(int col, int row) const {
    return (Options & goEditing) && !IsFixed(col, row) && col < ColCount && row < RowCount;
}

// The current cell -----------------------------------------------------------------------------

bool TStringGrid::CanSelectCell(int col, int row) {
    // Checked before the handler is asked, so OnSelectCell only hears of cells that exist and are
    // not fixed.
    if (col < 0 || row < 0 || col >= ColCount || row >= RowCount || IsFixed(col, row))
        return false;
    // Starts as true: without a handler, or with one that leaves it alone, the cell may be
    // selected.
    bool can_select = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, can_select);
    return can_select;
}

bool TStringGrid::FocusCell(int col, int row) {
    // One return serves two cases: true for the cell that is already current, without asking
    // OnSelectCell again, and false for one that was refused.
    if ((col == col_ && row == row_) || !CanSelectCell(col, row))
        return col == col_ && row == row_;
    col_ = col;
    row_ = row;
    if (widget_ && !syncing_) {
        // setCurrentCell leads back into WidgetCurrentChanged, which must ignore the grid's own
        // move.
        syncing_ = true;
        widget_->setCurrentCell(row - HeaderRows(), col - HeaderCols());
        syncing_ = false;
    }
    Invalidate();
    return true;
}

void TStringGrid::WidgetSectionResized(int col, int row, int size) {
    if (syncing_)
        return;
    // The widget's size includes the grid line: a column dragged to 65 with vertical lines on is
    // stored as 64. An axis passed as -1 fails the range test and is left alone.
    if (col >= 0 && col < static_cast<int>(col_widths_.size()))
        col_widths_[static_cast<std::size_t>(col)] = size - ((Options & goVertLine) ? 1 : 0);
    if (row >= 0 && row < static_cast<int>(row_heights_.size()))
        row_heights_[static_cast<std::size_t>(row)] = size - ((Options & goHorzLine) ? 1 : 0);
}

void TStringGrid::WidgetCurrentChanged(int col, int row) {
    if (syncing_)
        return;
    col_ = col;
    row_ = row;
}

// Geometry --------------------------------------------------------------------------------------

TRect TStringGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount || row >= RowCount)
        return {};
    const int vline = (Options & goVertLine) ? 1 : 0;
    const int hline = (Options & goHorzLine) ? 1 : 0;
    // Without a widget nothing scrolls, and the place is the sum of the sizes before it. With the
    // default sizes and lines, cell (1, 1) is 65, 25, 129, 49; the line itself lies outside the
    // rectangle.
    if (!widget_) {
        int left = 0, top = 0;
        for (int c = 0; c < col; ++c)
            left += ColWidths(c) + vline;
        for (int r = 0; r < row; ++r)
            top += RowHeights(r) + hline;
        return {left, top, left + ColWidths(col), top + RowHeights(row)};
    }
    const QWidget* vp = widget_->viewport();
    const int hc = HeaderCols(), hr = HeaderRows();
    int left = 0, right = 0, top = 0, bottom = 0;
    if (col < hc) {
        // Header cells have no position in the viewport, so theirs comes from the header widget
        // and the stored size.
        left = widget_->verticalHeader()->x();
        right = left + ColWidths(col);
    } else {
        // The position in the viewport already includes scrolling; adding the viewport's own place
        // gives widget coordinates.
        left = vp->x() + widget_->columnViewportPosition(col - hc);
        right = left + widget_->columnWidth(col - hc) - vline;
    }
    if (row < hr) {
        top = widget_->horizontalHeader()->y();
        bottom = top + RowHeights(row);
    } else {
        top = vp->y() + widget_->rowViewportPosition(row - hr);
        bottom = top + widget_->rowHeight(row - hr) - hline;
    }
    return {left, top, right, bottom};
}

bool TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    // On false, col and row may already have been overwritten, so they count only when the result
    // is true.
    if (x < 0 || y < 0)
        return false;
    const int vline = (Options & goVertLine) ? 1 : 0;
    const int hline = (Options & goHorzLine) ? 1 : 0;
    if (!widget_) {
        // The extent is exclusive, hence x + 1. With 64-pixel columns and a line, x 64 lies on the
        // line and belongs to column 0, while x 65 gives column 1.
        col = sections_in(col_widths_, vline, x + 1) - 1;
        row = sections_in(row_heights_, hline, y + 1) - 1;
        // Past the last section, sections_in still returns the full count. Five columns of 64 and
        // a line end at 325, so x 400 gives column 4 and only the comparison with right rejects
        // it.
        int right = 0, bottom = 0;
        for (int c = 0; c <= col; ++c)
            right += ColWidths(c) + vline;
        for (int r = 0; r <= row; ++r)
            bottom += RowHeights(r) + hline;
        return col >= 0 && row >= 0 && x < right && y < bottom && col < ColCount && row < RowCount;
    }
    const QWidget* vp = widget_->viewport();
    const int hc = HeaderCols(), hr = HeaderRows();
    // Left of the viewport is the header, column 0. Inside it, columnAt allows for scrolling and
    // gives -1 past the last column.
    if (hc && x < vp->x())
        col = 0;
    else if (const int c = widget_->columnAt(x - vp->x()); c >= 0)
        col = c + hc;
    else
        return false;
    if (hr && y < vp->y())
        row = 0;
    else if (const int r = widget_->rowAt(y - vp->y()); r >= 0)
        row = r + hr;
    else
        return false;
    return true;
}

// Painting --------------------------------------------------------------------------------------

// Only the cells that reach into the client area: a long table would otherwise draw every
// one of its rows on every paint.
void TStringGrid::Paint() {
    const int vline = (Options & goVertLine) ? 1 : 0;
    const int hline = (Options & goHorzLine) ? 1 : 0;
    // With rows of 24 and a line, a client height of 120 takes five rows, the last starting at
    // 100, even if RowCount is thousands.
    const int rows = std::min<int>(RowCount, sections_in(row_heights_, hline, ClientHeight()));
    const int cols = std::min<int>(ColCount, sections_in(col_widths_, vline, ClientWidth()));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            DrawCell(col, row, CellRect(col, row), CellState(col, row));
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, unsigned state) {
    // Without DefaultDrawing the background is left out along with the text, and the cell is the
    // handler's alone.
    if (DefaultDrawing) {
        TCanvas& c = *Canvas();
        c.Brush().SetStyle(bsSolid);
        c.Brush().SetColor((state & gdFixed) ? clBtnFace : Color());
        c.TextRect(rect, rect.Left + 2, rect.Top + 2, Cells(col, row));
    }
    // Runs after the default drawing, not instead of it, so the handler can add to a finished
    // cell.
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state);
}

void TStringGrid::DrawOverWidget(const QRect& exposed) {
    QWidget* vp = widget_->viewport();
    // As large as the whole widget, not just the viewport, because CellRect gives widget
    // coordinates. It is transparent, so Qt's cells show wherever the handler draws nothing.
    QImage overlay(widget_->size(), QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    TCanvas canvas(&overlay);
    TCanvas* previous = Canvas();
    // Handlers draw on the grid's Canvas, so it is pointed at the overlay for the length of the
    // loop and put back afterwards.
    SetCanvasTarget(&canvas);
    const int hc = HeaderCols(), hr = HeaderRows();
    const int first_row = std::max(0, widget_->rowAt(exposed.top()));
    int last_row = widget_->rowAt(exposed.bottom());
    // rowAt gives -1 when the exposed area reaches below the last row; all rows down to the last
    // are then drawn. In a table without rows this stays -1 and the loop does not run.
    if (last_row < 0)
        last_row = widget_->rowCount() - 1;
    const int first_col = std::max(0, widget_->columnAt(exposed.left()));
    int last_col = widget_->columnAt(exposed.right());
    if (last_col < 0)
        last_col = widget_->columnCount() - 1;
    for (int r = first_row; r <= last_row; ++r)
        for (int c = first_col; c <= last_col; ++c)
            if (!widget_->isRowHidden(r) && !widget_->isColumnHidden(c))
                OnDrawCell(this, c + hc, r + hr, CellRect(c + hc, r + hr),
                           CellState(c + hc, r + hr));
    // The canvas may still hold gathered segments, which must reach the overlay before it is
    // copied.
    canvas.Flush();
    SetCanvasTarget(previous);
    QPainter painter(vp);
    // The shift by the viewport's place turns widget coordinates into viewport ones. Painting here
    // works only because paintEvent makes the call.
    painter.drawImage(-vp->x(), -vp->y(), overlay);
}

// The window ------------------------------------------------------------------------------------

void TStringGrid::CountsChanged() {
    // Sizes of columns that remain are kept and new ones get the default. A negative count is
    // raised to 0, as it would become a huge size once cast.
    col_widths_.resize(static_cast<std::size_t>(std::max(0, ColCount.Value())), DefaultColWidth);
    row_heights_.resize(static_cast<std::size_t>(std::max(0, RowCount.Value())), DefaultRowHeight);
    // The fixed count wins over the upper limit: with FixedCols 1 and ColCount 1, col_ becomes 1,
    // which is no existing column. SyncWidget tests for that before it sets a current cell.
    col_ = std::max<int>(FixedCols, std::min<int>(col_, ColCount - 1));
    row_ = std::max<int>(FixedRows, std::min<int>(row_, RowCount - 1));
    if (!widget_) {
        Invalidate();
        return;
    }
    // Read before the table is resized, to tell below which cells the widget did not have yet.
    const int old_rows = widget_->rowCount() + HeaderRows();
    const int old_cols = widget_->columnCount() + HeaderCols();
    // Shrinking the table can make Qt choose another current cell; the grid has already settled
    // its own.
    syncing_ = true;
    widget_->setRowCount(std::max(0, RowCount - HeaderRows()));
    widget_->setColumnCount(std::max(0, ColCount - HeaderCols()));
    syncing_ = false;
    SyncSizes();
    // New rows take the texts the grid kept for them; new columns need every row's.
    const int from_row = ColCount > old_cols ? 0 : old_rows;
    // Going from 5 to 8 rows alone, the walk starts at the first text of row 5. When columns are
    // added too it starts at row 0, and the test skips the cells the widget already had.
    for (auto it = cells_.lower_bound({from_row, 0}); it != cells_.end(); ++it)
        if (it->first.first >= old_rows || it->first.second >= old_cols)
            SyncCell(it->first.second, it->first.first);
    Invalidate();
}

// New fixed rows or columns start the grid over at its first non-fixed cell.
void TStringGrid::LayoutChanged() {
    // A header that appears or goes away shifts the model index of every cell, so the widget is
    // filled anew rather than adjusted.
    col_ = FixedCols;
    row_ = FixedRows;
    if (widget_)
        SyncWidget();
    Invalidate();
}

void TStringGrid::OptionsChanged() {
    SyncOptions();
    // The line options add a pixel to each section, so the sizes must follow the options.
    SyncSizes();
    Invalidate();
}

void TStringGrid::SetElideMode(int mode) {
    // Kept even without a widget: SyncWidget applies it to one made later. The number is cast
    // unchecked and must be a Qt::TextElideMode value.
    elide_mode_ = mode;
    if (widget_)
        widget_->setTextElideMode(static_cast<Qt::TextElideMode>(mode));
    Invalidate();
}

void TStringGrid::SyncWidget() {
    syncing_ = true;
    // The old items sit at indexes that may no longer fit. This removes the header items as well,
    // so new ones are made below.
    widget_->clear();
    widget_->setRowCount(std::max(0, RowCount - HeaderRows()));
    widget_->setColumnCount(std::max(0, ColCount - HeaderCols()));
    widget_->horizontalHeader()->setVisible(HeaderRows() > 0);
    widget_->verticalHeader()->setVisible(HeaderCols() > 0);
    // Headers without items would show section numbers.
    for (int c = 0; c < widget_->columnCount(); ++c)
        widget_->setHorizontalHeaderItem(c, new QTableWidgetItem());
    if (HeaderCols())
        for (int r = 0; r < widget_->rowCount(); ++r)
            widget_->setVerticalHeaderItem(r, new QTableWidgetItem());
    widget_->setTextElideMode(static_cast<Qt::TextElideMode>(elide_mode_));
    // Released before SyncSizes, which sets and clears the same plain flag itself and would end an
    // outer hold early.
    syncing_ = false;
    SyncOptions();
    SyncSizes();
    // Comes after the header items are made, because SyncCell writes column header texts only into
    // items that exist.
    for (const auto& [cell, text] : cells_)
        SyncCell(cell.second, cell.first);
    // Last, once the cells are there. The grid's current cell can lie outside the counts or among
    // the fixed cells, and then the widget gets none.
    if (col_ < ColCount && row_ < RowCount && !IsFixed(col_, row_)) {
        syncing_ = true;
        widget_->setCurrentCell(row_ - HeaderRows(), col_ - HeaderCols());
        syncing_ = false;
    }
}

void TStringGrid::SyncCell(int col, int row) {
    // Texts outside the counts stay in cells_ and reach the widget when the counts grow.
    if (!widget_ || col >= ColCount || row >= RowCount)
        return;
    const QString text = qt_text(Cells(col, row));
    const int hc = HeaderCols(), hr = HeaderRows();
    if (row == 0 && hr) {
        // With both headers present, the corner cell (0, 0) belongs to neither and is passed over.
        if (col >= hc)
            if (QTableWidgetItem* item = widget_->horizontalHeaderItem(col - hc))
                item->setText(text);
        return;
    }
    if (col == 0 && hc) {
        // Rows added by CountsChanged have no header item yet, so it is made when a text arrives.
        if (QTableWidgetItem* item = widget_->verticalHeaderItem(row - hr))
            item->setText(text);
        else
            widget_->setVerticalHeaderItem(row - hr, new QTableWidgetItem(text));
        return;
    }
    // An existing item is emptied by an empty text, but no item is made for one, so a sparse grid
    // creates few items.
    if (QTableWidgetItem* item = widget_->item(row - hr, col - hc))
        item->setText(text);
    else if (!text.isEmpty())
        widget_->setItem(row - hr, col - hc, new QTableWidgetItem(text));
}

void TStringGrid::SyncSizes() {
    if (!widget_)
        return;
    const int vline = (Options & goVertLine) ? 1 : 0;
    const int hline = (Options & goHorzLine) ? 1 : 0;
    const int hc = HeaderCols(), hr = HeaderRows();
    // Each resize emits sectionResized; without the flag those sizes would be written back over
    // the grid's own.
    syncing_ = true;
    // Model column 0 takes grid column 1 when there is a header: a width of 64 with vertical lines
    // becomes a section of 65.
    for (int c = 0; c < widget_->columnCount(); ++c)
        widget_->setColumnWidth(c, ColWidths(c + hc) + vline);
    // Rows keep the default section size unless one differs, so long tables stay cheap.
    widget_->verticalHeader()->setDefaultSectionSize(DefaultRowHeight + hline);
    for (int r = 0; r < widget_->rowCount(); ++r)
        if (RowHeights(r + hr) != DefaultRowHeight)
            widget_->setRowHeight(r, RowHeights(r + hr) + hline);
    // Grid row 0 is the header itself, so its height goes to the header widget and not to a table
    // row.
    if (hr)
        widget_->horizontalHeader()->setFixedHeight(RowHeights(0) + hline);
    if (hc)
        widget_->verticalHeader()->setFixedWidth(ColWidths(0) + vline);
    syncing_ = false;
}

void TStringGrid::SyncOptions() {
    if (!widget_)
        return;
    const TGridOptions o = Options;
    // Qt has one switch for both directions, so either line option shows all the lines.
    widget_->setShowGrid((o & (goVertLine | goHorzLine)) != 0);
    widget_->setSelectionBehavior((o & goRowSelect) ? QAbstractItemView::SelectRows
                                                    : QAbstractItemView::SelectItems);
    widget_->setSelectionMode((o & goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                  : QAbstractItemView::SingleSelection);
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::NoEditTriggers;
    if (o & goEditing) {
        triggers = QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
        // Opens an editor whenever the current cell changes. It counts only together with
        // goEditing, and createEditor still refuses cells that may not be edited.
        if (o & goAlwaysShowEditor)
            triggers |= QAbstractItemView::CurrentChanged;
    }
    widget_->setEditTriggers(triggers);
    widget_->setTabKeyNavigation((o & goTabs) != 0);
    // Fixed stops only the user's dragging; SyncSizes can still set the widths.
    widget_->horizontalHeader()->setSectionResizeMode((o & goColSizing) ? QHeaderView::Interactive
                                                                        : QHeaderView::Fixed);
    widget_->verticalHeader()->setSectionResizeMode((o & goRowSizing) ? QHeaderView::Interactive
                                                                      : QHeaderView::Fixed);
}
