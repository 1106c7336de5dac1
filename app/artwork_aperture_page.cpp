// The aperture page of the artwork dialog: the aperture table of Gerber and DXF data (nine
// columns) or the tool table of drill data (three), shown in the unit the user works in and
// read back into millimetres, with the shape and row menus and the lists of other CAD systems.

#include <algorithm>

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Utils/inch_factor.h"
#include "Utils/stringutils.h"
#include "app/aperture_shape_names.h"
#include "app/artwork_format_dialog.h"
#include "app/grid_cell_mouse.h"
#include "app/number_text.h"
#include "app/other_cad_list_choice.h"
#include "platform/interface_language.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "usrcl/io/aperture_tables.h"

namespace {

constexpr int kApertureColumns = 9;
constexpr int kToolColumns = 3;
constexpr int kColNumber = 1, kColShape = 2, kColX = 3, kColSides = 4, kColY = 5, kColHoleX = 6,
              kColHoleY = 7, kColMacro = 8;
constexpr int kColToolSize = 2;

QTableWidget* make_grid(QWidget* parent, const char* name, int columns, int width) {
    auto* grid = new QTableWidget(2, columns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setDefaultSectionSize(width);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->setTabKeyNavigation(true);
    return grid;
}

// Every column at least as wide as its widest text, so that no size is cut to "0...".
void fit_columns(QTableWidget& grid) {
    for (int column = 0; column < grid.columnCount(); ++column) {
        const int width = grid.columnWidth(column);
        grid.resizeColumnToContents(column);
        grid.setColumnWidth(column, std::max(width, grid.columnWidth(column)));
    }
}

void show_message(const std::string& text, const std::string& caption = "") {
    platform::user_services().message_box(text, caption, platform::MB_OK);
}

// Moves the texts of one row into another (the row numbers are written by the caller).
void copy_row(QTableWidget& grid, int from, int to) {
    for (int column = 1; column < grid.columnCount(); ++column) {
        const QTableWidgetItem* item = grid.item(from, column);
        auto* copy = new QTableWidgetItem(item ? item->text() : QString());
        grid.setItem(to, column, copy);
    }
}

void clear_row(QTableWidget& grid, int row) {
    for (int column = 1; column < grid.columnCount(); ++column)
        grid.setItem(row, column, new QTableWidgetItem);
}

} // namespace

void TForm4::BuildAperturePage() {
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    PageControl1->addTab(TabSheet1, QString::fromUtf8("アパーチャー"));
    GroupBox8 = new QGroupBox(TabSheet1);
    GroupBox8->setObjectName("GroupBox8");
    auto* page = new QVBoxLayout(TabSheet1);
    page->addWidget(GroupBox8);
    StringGrid1 = make_grid(GroupBox8, "StringGrid1", kApertureColumns, 45);
    StringGrid1->setColumnWidth(0, 30);
    StringGrid1->setColumnWidth(1, 30);
    StringGrid1->setColumnWidth(2, 60);
    StringGrid2 = make_grid(GroupBox8, "StringGrid2", kToolColumns, 40);
    auto* layout = new QVBoxLayout(GroupBox8);
    layout->addWidget(StringGrid1);
    layout->addWidget(StringGrid2);
    new TGridCellMouse(*StringGrid1,
                       [this](Qt::MouseButton button, int column, int row, const QPoint& screen) {
                           StringGrid1MouseUp(button, column, row, screen);
                       });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Button2 = new QPushButton(QString::fromUtf8("他ＣＡＤリスト"), this);
    Button2->setObjectName("Button2");
    Button2->setEnabled(false);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TForm4::SetUpGrids() {
    StringGrid1->setVisible(GerberMode);
    StringGrid2->setVisible(!GerberMode);
    if (GerberMode) {
        const char* const headers[kApertureColumns] = {"",
                                                       "D",
                                                       "",
                                                       "X",
                                                       platform::in_user_language("sides", "辺数"),
                                                       "Y",
                                                       platform::in_user_language("Xhole", "X穴"),
                                                       platform::in_user_language("Yhole", "Y穴"),
                                                       ""};
        for (int column = 0; column < kApertureColumns; ++column)
            SetCell(StringGrid1, column, 0, headers[column]);
        SetCell(StringGrid1, kColShape, 0, VariableList1.Text("ss1"));
        SetCell(StringGrid1, kColMacro, 0, VariableList1.Text("ss2"));
    } else {
        setWindowTitle(QString::fromStdString(VariableList1.Text("ss3")));
        PageControl1->setTabText(PageControl1->indexOf(TabSheet1),
                                 QString::fromStdString(VariableList1.Text("ss4")));
        SetCell(StringGrid2, 1, 0, "T");
        SetCell(StringGrid2, kColToolSize, 0, VariableList1.Text("ss6"));
    }
    RefreshCellFlags();
}

std::string TForm4::Cell(const QTableWidget* grid, int column, int row) const {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

void TForm4::SetCell(QTableWidget* grid, int column, int row, const std::string& text) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(QString::fromStdString(text));
}

QTableWidget* TForm4::VisibleTable() const {
    return GerberMode ? StringGrid1 : StringGrid2;
}

double TForm4::DisplayDivisor() const {
    return CallerKind == 2 && UnitIndex == 0 ? cutils::kMillimetresPerInch : 1.0;
}

void TForm4::SetSizeCells(double x, double y, double hole_x, double hole_y, double divisor,
                          int row) {
    const auto put = [this, row](int column, ShownCells& shown, double value, double ratio) {
        if (value == -1) {
            shown.emplace_back("", 0.0);
            return;
        }
        const std::string text = FixedText(value / ratio, 3);
        SetCell(StringGrid1, column, row, text);
        shown.emplace_back(text, value);
    };
    put(kColX, ShownX, x, divisor);
    // A polygon's Y column holds its rotation in degrees, never converted.
    put(kColY, ShownY, y, RowIsPolygon ? 1.0 : divisor);
    put(kColHoleX, ShownXHole, hole_x, divisor);
    put(kColHoleY, ShownYHole, hole_y, divisor);
}

void TForm4::ShowApertures(const std::vector<cutils::TAperture>& list) {
    const double divisor = DisplayDivisor();
    shown_divisor_ = divisor;
    for (ShownCells* shown : {&ShownX, &ShownY, &ShownXHole, &ShownYHole})
        shown->assign(1, {"", 0.0}); // the heading row
    QTableWidget* grid = VisibleTable();
    grid->setRowCount(1);
    grid->setRowCount(2);
    int row = 1;
    if (!GerberMode) {
        ShownY.clear();
        ShownXHole.clear();
        ShownYHole.clear();
        for (const cutils::TAperture& tool : list) {
            SetCell(grid, 1, row, std::to_string(tool.number));
            const std::string text = FixedText(tool.size1 / divisor, 3);
            SetCell(grid, kColToolSize, row, text);
            ShownX.emplace_back(text, tool.size1);
            grid->setRowCount(++row + 1);
        }
        RefreshCellFlags();
        fit_columns(*grid);
        return;
    }
    const auto nothing_shown = [this] {
        for (ShownCells* shown : {&ShownX, &ShownY, &ShownXHole, &ShownYHole})
            shown->emplace_back("", 0.0);
    };
    for (const cutils::TAperture& aperture : list) {
        SetCell(grid, 0, row, std::to_string(row));
        SetCell(grid, kColNumber, row, std::to_string(aperture.number));
        RowIsPolygon = false;
        SetCell(grid, kColShape, row, aperture_shapes::NameOf(aperture.kind));
        switch (aperture.kind) {
        case cutils::apCircle:
            SetSizeCells(aperture.size1, -1, aperture.hole1, aperture.hole2, divisor, row);
            break;
        case cutils::apRectangle:
        case cutils::apOblong:
            SetSizeCells(aperture.size1, aperture.size2, aperture.hole1, aperture.hole2, divisor,
                         row);
            break;
        case cutils::apPolygon:
            SetCell(grid, kColSides, row, std::to_string(aperture.vertices));
            RowIsPolygon = true;
            SetSizeCells(aperture.size1, aperture.size2, aperture.hole1, aperture.hole2, divisor,
                         row);
            ShapedApertures.push_back(aperture);
            break;
        case cutils::apMacro:
            SetCell(grid, kColMacro, row, aperture.macro_name);
            nothing_shown();
            ShapedApertures.push_back(aperture);
            break;
        default:
            nothing_shown();
            break;
        }
        grid->setRowCount(++row + 1);
    }
    RefreshCellFlags();
    fit_columns(*grid);
}

namespace {

// The size a cell gives: the exact value behind the text it was shown with, else the typed
// number in the unit the table was shown in. False for a text that is no number.
bool read_size(const std::string& text, const TForm4::ShownCells& shown, int row, double factor,
               double& value) {
    if (row < static_cast<int>(shown.size()) &&
        shown[static_cast<std::size_t>(row)].first == text) {
        value = shown[static_cast<std::size_t>(row)].second;
        return true;
    }
    try {
        value = cutils::StringToDouble(text.c_str()) * factor;
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// The hole sizes a row was shown with; a row added by the user has none.
void shown_holes(const TForm4::ShownCells& x, const TForm4::ShownCells& y, int row,
                 cutils::TAperture& aperture) {
    if (row < static_cast<int>(x.size()))
        aperture.hole1 = x[static_cast<std::size_t>(row)].second;
    if (row < static_cast<int>(y.size()))
        aperture.hole2 = y[static_cast<std::size_t>(row)].second;
}

} // namespace

bool TForm4::ReadToolTable(std::vector<cutils::TAperture>& list) const {
    for (int row = 1; row < StringGrid2->rowCount(); ++row) {
        const std::string number = Cell(StringGrid2, 1, row);
        const std::string size = Cell(StringGrid2, kColToolSize, row);
        if (StrToIntDef(number, -1) == -1 || size.empty())
            continue;
        cutils::TAperture tool;
        tool.kind = cutils::apCircle;
        try {
            tool.number = cutils::CStrToInt(number.c_str());
        } catch (const Exception&) {
            return false;
        }
        if (!read_size(size, ShownX, row, shown_divisor_, tool.size1))
            return false;
        list.push_back(tool);
    }
    return true;
}

bool TForm4::ReadApertureTable(std::vector<cutils::TAperture>& list) {
    if (!GerberMode)
        return ReadToolTable(list);
    const auto refuse = [](int row) {
        show_message("Invalid value in " + std::to_string(row));
        return false;
    };
    for (int row = 1; row < StringGrid1->rowCount(); ++row) {
        const std::string shape_text = Cell(StringGrid1, kColShape, row);
        const int shape = aperture_shapes::KindOf(shape_text);
        if (StrToIntDef(Cell(StringGrid1, kColNumber, row), -1) == -1 || shape_text.empty())
            continue;
        cutils::TAperture aperture;
        aperture.number = cutils::CStrToInt(Cell(StringGrid1, kColNumber, row).c_str());
        const auto size = [&](int column, const ShownCells& shown, double factor, double& value) {
            return read_size(Cell(StringGrid1, column, row), shown, row, factor, value);
        };
        bool ok = true;
        if (shape == cutils::apCircle) {
            aperture.kind = cutils::apCircle;
            ok = size(kColX, ShownX, shown_divisor_, aperture.size1);
        } else if (shape == cutils::apRectangle || shape == cutils::apOblong) {
            aperture.kind = shape;
            ok = size(kColX, ShownX, shown_divisor_, aperture.size1) &&
                 size(kColY, ShownY, shown_divisor_, aperture.size2);
        } else if (shape == cutils::apPolygon) {
            aperture.kind = cutils::apPolygon;
            aperture.vertices = cutils::CStrToInt(Cell(StringGrid1, kColSides, row).c_str());
            if (aperture.vertices < 3 || aperture.vertices > 12)
                return refuse(row);
            ok = size(kColX, ShownX, shown_divisor_, aperture.size1) &&
                 size(kColY, ShownY, 1.0, aperture.size2);
            for (const cutils::TAperture& shaped : ShapedApertures)
                if (shaped.number == aperture.number)
                    aperture.polygons = shaped.polygons; // the last one shown wins
        } else if (shape == cutils::apMacro) {
            for (const cutils::TAperture& shaped : ShapedApertures)
                if (shaped.number == aperture.number)
                    aperture = shaped;
        }
        if (!ok)
            return refuse(row);
        // The hole sizes are shown only; the values behind them carry over to the rebuilt row.
        if (aperture.kind != cutils::apMacro && aperture.kind != cutils::apNone)
            shown_holes(ShownXHole, ShownYHole, row, aperture);
        list.push_back(aperture);
    }
    return true;
}

void TForm4::RefreshCellFlags() {
    for (QTableWidget* grid : {StringGrid1, StringGrid2}) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                QTableWidgetItem* item = grid->item(row, column);
                if (!item) {
                    item = new QTableWidgetItem;
                    grid->setItem(row, column, item);
                }
                Qt::ItemFlags flags = Qt::ItemIsEnabled;
                const bool fixed = row == 0 || (grid == StringGrid1 && column == 0);
                if (!fixed && (grid != StringGrid1 || StringGrid1SelectCell(column, row)))
                    flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
                if (fixed)
                    item->setBackground(palette().button());
                item->setFlags(flags);
            }
        }
    }
}

bool TForm4::StringGrid1SelectCell(int column, int row) const {
    if (aperture_shapes::KindOf(Cell(StringGrid1, column, row)) == cutils::apMacro)
        return false;
    return LoadMode != 0 || row < 1 || row > 4;
}

void TForm4::StringGrid1MouseUp(Qt::MouseButton button, int column, int row, const QPoint& screen) {
    if (!PopupsEnabled || button != Qt::RightButton)
        return;
    if (aperture_shapes::KindOf(Cell(StringGrid1, column, row)) == cutils::apMacro)
        return;
    if (column == kColShape) {
        if (!GerberMode || (LoadMode == 0 && row < 5))
            return;
        BuildPopupMenu(0);
    } else if (column == 0 && RowsEditable) {
        BuildPopupMenu(1);
    } else {
        return;
    }
    PopupCol = column;
    PopupRow = row;
    PopupMenu1->popup(screen);
}

void TForm4::BuildPopupMenu(int kind) {
    PopupKind = kind;
    PopupMenu1->clear();
    const std::vector<std::string>& names = kind == 0 ? ShapeNames : RowCommands;
    for (std::size_t i = 0; i < names.size(); ++i) {
        QAction* item = PopupMenu1->addAction(QString::fromStdString(names[i]));
        const int tag = static_cast<int>(i) + 1;
        connect(item, &QAction::triggered, this, [this, tag] { PopupMenu1OnClick(tag); });
    }
}

void TForm4::PopupMenu1OnClick(int tag) {
    if (PopupKind == 0) {
        const std::vector<int>& kinds = aperture_shapes::Choosable();
        if (tag >= 1 && tag <= static_cast<int>(kinds.size()))
            SetCell(StringGrid1, PopupCol, PopupRow, aperture_shapes::NameOf(kinds[tag - 1]));
    } else if (tag == 1) {
        InsertRow();
    } else if (tag == 2) {
        DeleteRow();
    }
    RefreshCellFlags();
}

void TForm4::InsertRow() {
    const int at = StringGrid1->currentRow();
    if (at < 1)
        return;
    const int count = StringGrid1->rowCount();
    StringGrid1->setRowCount(count + 1);
    for (int row = count; row > at + 1; --row) {
        copy_row(*StringGrid1, row - 1, row);
        SetCell(StringGrid1, 0, row, std::to_string(row));
    }
    clear_row(*StringGrid1, at + 1);
    SetCell(StringGrid1, 0, at + 1, std::to_string(at + 1));
}

void TForm4::DeleteRow() {
    const int at = StringGrid1->currentRow();
    const int last = StringGrid1->rowCount() - 1;
    // The heading and the empty last row stay.
    if (last == 1 || at < 1 || at >= last)
        return;
    for (int row = at; row < last; ++row) {
        copy_row(*StringGrid1, row + 1, row);
        SetCell(StringGrid1, 0, row, std::to_string(row));
    }
    StringGrid1->setRowCount(last);
}

void TForm4::TakeOtherCadList(const std::vector<cutils::TAperture>& list) {
    std::vector<cutils::TAperture> merged;
    std::vector<cutils::TAperture> incoming = list;
    usrcl::io::MergeApertureTables(Apertures, incoming, merged);
    Apertures.swap(merged);
    ShowApertures(Apertures);
}

void TForm4::Button2Click() {
    const TOtherCadListSource source{this,         DataFolder,    CaptionFile,
                                     SourceFolder, OtherCadNames, ManualCadTable};
    bool aperture_list = GerberMode;
    std::vector<cutils::TAperture> imported;
    int detected = -1;
    const bool read = ChooseOtherCadList(source, aperture_list, imported, detected);
    if (aperture_list != GerberMode) {
        // The file was a drill list: the tool table is filled, read and shown from now on.
        GerberMode = false;
        SetUpGrids();
    }
    if (!read)
        return;
    TakeOtherCadList(imported);
    if (detected >= 0)
        show_message(DetectedCadName(VariableList1, detected), "Info");
}

void TForm4::PageControl1Change() {
    const bool table_page = PageControl1->currentWidget() == TabSheet1;
    Button2->setEnabled(table_page);
    if (!table_page || CallerKind != 2)
        return;
    const int unit = ItemIndex(RadioGroup3);
    const int shown_unit = unit == 0 ? 0 : unit == 1 ? 1 : 2;
    if (shown_unit == UnitIndex)
        return;
    // The table follows the unit now chosen; what the user typed is taken first.
    std::vector<cutils::TAperture> typed;
    try {
        if (!ReadApertureTable(typed))
            return;
    } catch (const Exception& error) {
        show_message(error.Message());
        return;
    }
    Apertures = std::move(typed);
    UnitIndex = shown_unit;
    ShowApertures(Apertures);
}

void TForm4::ShowTablePageOnly() {
    // The file's kind and path go below the table.
    auto* page = static_cast<QVBoxLayout*>(TabSheet1->layout());
    page->addWidget(Label10);
    page->addWidget(Label11);
    Label10->show();
    Label11->show();
    PageControl1->setCurrentWidget(TabSheet1);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), false);
}
