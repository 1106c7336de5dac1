/*
 * Builds a dialog around one table that serves both as a plain list of text lines in column 0 and
 * as a report with several coloured columns. Object records are turned into lines by
 * ShowObjectInfo, which hands the points of each path to ListPathVertices; both write through
 * AddLine. Numbers become text at that moment, so the unit ratio, decimals and debug switch must
 * be set before. The dialog's buttons end it through Close, which stores a code and the check box
 * state, and ShowModal resets that code and restores the check box at the next showing. Saving
 * writes a chosen range of columns to a text file.
 */
#include "app/information_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "Utils/geom_arcs.h"
#include "Utils/utils_math.h"
#include "app/number_text.h"
#include "platform/file_io.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"

#include <cstdio>
#include <stdexcept>

// Carries the check box state from one dialog object to the next: Close stores it and ShowModal
// reads it back.
bool ShowEndTime = false;
// Handed to ShowModalAs when the dialog runs. It does not own the dialog; the destructor clears it
// if it still points there.
TForm3* Form3 = nullptr;

namespace {

// These values are compared with TutilsPath::kind, so they must stay equal to the numbers the
// geometry code stores. The layer summary tests the same 2 for flashes and 18 for texts.
constexpr int kFlash = 2;
constexpr int kClosedPolygon = 5;
constexpr int kCircle = 17;
constexpr int kText = 18;
constexpr int kColumns = 7;

// The text that marks a row of the machining time report as skipped or as a total.
const char* const kSkip = "Skip";
// Both markers are compared with the whole text of a cell, so a report has to write them exactly
// like this, colon included.
const char* const kGrandTotal = "Grand Total:";

// Cells other than column 0 get the report's colours; the text sits 2 pixels in.
class ReportCellDelegate : public QStyledItemDelegate {
public:
    ReportCellDelegate(const TForm3& form, QObject* parent)
        : QStyledItemDelegate(parent), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QColor fill, text;
        form_.CellColours(index.column(), index.row(), fill, text);
        // An invalid colour is the form's sign that the cell has no report colour, and Qt's normal
        // painting is used.
        if (!fill.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Coloured cells are painted entirely here, without the base class, so a selected row
        // shows no highlight in them.
        painter->fillRect(option.rect, fill);
        painter->setPen(text);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
    }

private:
    // A reference that is not owned. It stays valid because the form is the parent of the grid,
    // and the grid is the parent of this delegate.
    const TForm3& form_;
};

} // namespace

// The list holds key=text pairs with the built-in Japanese texts. The rows are built by looking up
// the keys, so a key must not be renamed here alone. LoadCaptions passes the same list on together
// with the caption file.
TForm3::TForm3(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint),
      VariableList1{"mess1=選択されたオブジェクトの情報",
                    "mess2= 個のオブジェクトが見つかりました。",
                    "mess3=ボード名：",
                    "mess4=レイヤー名：",
                    "mess5=パターンハンドル =",
                    "mess6=ベタハンドル =",
                    "mess7=ネガデータ",
                    "mess8=ポジデータ",
                    "mess9=閉じた多角形",
                    "mess10=閉じてない多角形",
                    "mess11=塗りつぶしあり",
                    "mess12=塗りつぶしなし",
                    "mess13=オブジェクトのタイプ：",
                    "mess14=------------------ 構成要素 ------------------",
                    "mess15=Ｄコードインデックス =",
                    "mess16=アパーチャー形状：",
                    "mess17=直径：",
                    "mess18=幅：",
                    "mess19=高さ：",
                    "mess20=マクロ名：",
                    "mess21=------------------ 構成点データ ------------------",
                    "mess22=半径：",
                    "mess23=開始角：",
                    "mess24=終了角：",
                    "mess25=時計回り",
                    "mess26=反時計回り",
                    "mess27=直線の距離 : ",
                    "mess28=中心点：",
                    "mess29=円弧開始点：",
                    "mess30=円弧終了点：",
                    "mess31=角度：",
                    "form3savefilter_text=テキストファイル *.txt"} {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("Form3");
    setWindowTitle(utf8("情報"));
    resize(459, 394);
    // The grid starts with one empty row because AddLine writes into the last row; with no row at
    // all the first text would be lost.
    StringGrid1 = named(new QTableWidget(1, kColumns, this), "StringGrid1");
    StringGrid1->horizontalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setColumnWidth(0, 800);
    // setItemDelegate does not take ownership, so the grid is given as parent to have the delegate
    // deleted with it.
    StringGrid1->setItemDelegate(new ReportCellDelegate(*this, StringGrid1));
    Label1 = named(new QLabel(this), "Label1");
    Button2 = named(new QPushButton(utf8("保存"), this), "Button2");
    Button3 = named(new QPushButton(utf8("閉じる"), this), "Button3");
    Button3->setDefault(true);
    Button6 = named(new QPushButton(utf8("輪"), this), "Button6");
    Button5 = named(new QPushButton(utf8("外"), this), "Button5");
    Button4 = named(new QPushButton(utf8("ド"), this), "Button4");
    Button1 = named(new QPushButton("OK", this), "Button1");
    CheckBox1 = named(new QCheckBox(utf8("加工中に終了時間を表示する"), this), "CheckBox1");
    // Created but hidden, so the plain information window offers just save and close. They are
    // still laid out and connected, and a report can show the ones it needs.
    for (QWidget* hidden : {static_cast<QWidget*>(Button6), static_cast<QWidget*>(Button5),
                            static_cast<QWidget*>(Button4), static_cast<QWidget*>(Button1),
                            static_cast<QWidget*>(CheckBox1)})
        hidden->hide();
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Close(0); });
    connect(Button1, &QPushButton::clicked, this, [this] { Close(99); });
    // Connects a button to a condition code from 1 to 3. The callback may be empty and is tested
    // first; it runs while the dialog is still open, and then the dialog closes with the same
    // code.
    const auto open_conditions = [this](QPushButton* button, int code) {
        connect(button, &QPushButton::clicked, this, [this, code] {
            if (FOpenConditions)
                FOpenConditions(code);
            Close(code);
        });
    };
    open_conditions(Button6, 1);
    open_conditions(Button5, 2);
    open_conditions(Button4, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label1);
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    for (QPushButton* b : {Button6, Button5, Button4, Button2, Button1, Button3})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);
}

TForm3::~TForm3() {
    // Another dialog may have been registered since, so the pointer is cleared only if it is this
    // one.
    if (Form3 == this)
        Form3 = nullptr;
}

// Code 99, from the OK button, gives the modal result 1 and all other codes give 2. To tell the
// close button (0) from the condition buttons (1 to 3) a caller has to look at FCloseCode.
void TForm3::Close(int code) {
    FCloseCode = code;
    ShowEndTime = CheckBox1->isChecked();
    // Comes last because done() ends the modal loop, and the code and check box state must be in
    // place by then.
    done(code == 99 ? 1 : 2);
}

int TForm3::RowCount() const {
    return StringGrid1->rowCount();
}

// Negative positions are ignored and the grid grows to fit others: column 8, row 20 in a grid of 7
// columns and 1 row makes it 9 by 21. The table owns the new item and deletes the one it replaces.
void TForm3::SetCell(int column, int row, const std::string& text) {
    if (column < 0 || row < 0)
        return;
    if (row >= StringGrid1->rowCount())
        StringGrid1->setRowCount(row + 1);
    if (column >= StringGrid1->columnCount())
        StringGrid1->setColumnCount(column + 1);
    StringGrid1->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
}

std::string TForm3::Cell(int column, int row) const {
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    // A cell that was never set has no item and reads as empty text.
    return item ? item->text().toStdString() : std::string();
}

// The last row is kept empty as the place for the next line. Starting with 1 row, the first text
// goes to row 0 and the grid grows to 2 rows, the next goes to row 1, and so on; an empty row
// therefore remains at the end.
void TForm3::AddLine(const std::string& text) {
    const int last = StringGrid1->rowCount() - 1;
    SetCell(0, last, text);
    StringGrid1->setRowCount(last + 2);
}

// Chooses colours for a whole row from its cells in columns 1 and 5. Both colours stay invalid
// when no rule applies, and in column 0, which holds the plain text lines. The mark text is tested
// first, then Skip, then the total.
void TForm3::CellColours(int column, int row, QColor& fill, QColor& text) const {
    fill = text = QColor();
    if (column == 0)
        return;
    const std::string first = Cell(1, row);
    // Without the test for an empty mark, every row with nothing in column 1 would match and be
    // coloured.
    if (!FReportMarkText.empty() && first == FReportMarkText) {
        fill = Qt::lightGray;
        text = Qt::red;
    } else if (Cell(5, row) == kSkip) {
        fill = Qt::red;
        text = Qt::black;
    } else if (first == kGrandTotal) {
        fill = Qt::lightGray;
        text = Qt::red;
    }
}

// For values that have no length unit, such as angles and bulges, or lengths already divided by
// the ratio.
std::string TForm3::Number(double value) const {
    return FixedText(value, FDecimals);
}

// Takes millimetres. With a ratio of 25.4 a value of 50.8 becomes 2, written with FDecimals
// decimals. FUnitRatio must not be zero.
std::string TForm3::Length(double value) const {
    return FixedText(value / FUnitRatio, FDecimals);
}

// Writes one or more lines per vertex. px and py hold the point where the previous vertex ended,
// which for an arc is its end point and not its centre, so the debug distances measure the
// straight gap between neighbours.
void TForm3::ListPathVertices(const cutils::TutilsPath& path) {
    const bool debug = FDebugInfo == 1;
    const auto angle = [this](double radians) { return Number(cutils::calc_degree360(radians)); };
    const auto point = [this](double x, double y) {
        return "(" + Length(x) + ", " + Length(y) + ")";
    };
    double px = 0, py = 0;
    bool any_arc = false;
    for (std::size_t i = 0; i < path.vertices.size(); ++i) {
        const cutils::TutilsVertex& v = path.vertices[i];
        if (v.arc) {
            any_arc = true;
            // For an arc, x and y are the centre. The direction is read from the order of the
            // angles: from 90 to 0 degrees the start is larger and the arc is listed as clockwise,
            // from 0 to 90 as counterclockwise.
            AddLine(Text("mess28") + point(v.x, v.y) + " / " + Text("mess22") + " " +
                    Length(v.radius) + " / " + Text("mess23") + " " + angle(v.start_angle) + " / " +
                    Text("mess24") + " " + angle(v.end_angle) + " / " +
                    Text(v.start_angle > v.end_angle ? "mess25" : "mess26"));
            double sx = 0, sy = 0, ex = 0, ey = 0;
            // The vertex stores no end points, so both are worked out from centre, radius and
            // angle.
            cutils::calc_arc_point(v.radius, v.x, v.y, v.start_angle, sx, sy);
            cutils::calc_arc_point(v.radius, v.x, v.y, v.end_angle, ex, ey);
            if (i > 0 && debug)
                AddLine("  + " + Text("mess27") + Length(cutils::calc_distance(px, py, sx, sy)));
            std::string ends = "  " + Text("mess29") + point(sx, sy) + " / " + Text("mess30") +
                               point(ex, ey) + " ";
            if (debug) {
                double length = 0;
                // The arc length is added only when it could be worked out.
                if (cutils::geom_get_circumference(v.radius, v.start_angle, v.end_angle, length))
                    ends += " / " + Text("mess32") + Length(length);
                double bx = 0, by = 0, cx = 0, cy = 0, bulge = 0;
                // Of the values returned here only the bulge is used. The exception is caught so
                // that the line with the end points is still written.
                try {
                    cutils::geom_advance::get_arc_bulge(v.x, v.y, v.radius, v.start_angle,
                                                        v.end_angle, bx, by, cx, cy, bulge);
                    ends += " / Bulge Value: " + Number(bulge);
                } catch (const std::runtime_error&) {
                    // A whole turn has no chord: no bulge to show.
                }
            }
            AddLine(ends);
            px = ex;
            py = ey;
            continue;
        }
        // A flash vertex is a position, and its start angle is listed as the angle of the flash.
        if (path.kind == kFlash)
            AddLine("Angle : " + angle(v.start_angle));
        AddLine(Text("mess33") + Length(v.x) + ", " + Length(v.y) + ")");
        if (i > 0 && debug)
            AddLine("  + " + Text("mess27") + Length(cutils::calc_distance(px, py, v.x, v.y)));
        px = v.x;
        py = v.y;
    }
    // A single straight segment gets its length even outside debug mode. An arc rules this out,
    // since the distance between its stored points would be measured from a centre.
    if (path.vertices.size() == 2 && !any_arc) {
        // The length between the coordinates as they are shown.
        const cutils::TutilsVertex& a = path.vertices[0];
        const cutils::TutilsVertex& b = path.vertices[1];
        // The coordinates are already divided by the ratio, so Number is used; Length would divide
        // a second time.
        AddLine(Text("mess27") + Number(cutils::calc_distance(a.x / FUnitRatio, a.y / FUnitRatio,
                                                              b.x / FUnitRatio, b.y / FUnitRatio)));
    }
}

// Replaces the whole content, since the same window is filled again after each pick. Each record
// gives a block with board, layer, type, aperture and points; an empty list leaves just the
// heading and a count of 0.
void TForm3::ShowObjectInfo(const std::vector<mware::TDBInformation>& records) {
    for (int row = 1; row < StringGrid1->rowCount(); ++row)
        StringGrid1->setItem(row, 0, nullptr);
    // Back to one row, so the next AddLine starts at row 0 and overwrites the old heading.
    StringGrid1->setRowCount(1);
    AddLine(Text("mess1"));
    AddLine("");
    AddLine(std::to_string(records.size()) + Text("mess2"));
    for (const mware::TDBInformation& record : records) {
        AddLine(std::string(55, '-'));
        AddLine(Text("mess3") + record.board_name);
        AddLine(Text("mess4") + record.layer_name);
        if (FDebugInfo == 1) {
            AddLine("Layer Handle = " + std::to_string(record.layer_handle));
            AddLine(Text("mess5") + std::to_string(record.pattern_id));
            AddLine(Text("mess6") + std::to_string(record.group_number));
            AddLine(Text(record.negative ? "mess7" : "mess8"));
            AddLine(Text(record.closed ? "mess9" : "mess10"));
            AddLine(Text(record.filled ? "mess11" : "mess12"));
            AddLine("story = " + std::to_string(record.story));
            // An index of -1 means the record is not about a single segment; then the total is
            // listed, unless it is 0.
            if (record.element_index != -1)
                AddLine("Segment Num = " + std::to_string(record.element_index) + " / " +
                        std::to_string(record.edge_count));
            else if (record.edge_count != 0)
                AddLine("Total segment num = " + std::to_string(record.edge_count));
        }
        AddLine(Text("mess13") + record.kind_name);
        // The first path decides for the whole record. Text has no aperture block, and its paths
        // are read in a different way below.
        const bool text_record = !record.paths.empty() && record.paths.front().kind == kText;
        if (!text_record) {
            const cutils::TAperture& aperture = record.aperture;
            AddLine(Text("mess14"));
            if (aperture.kind != cutils::apNone)
                AddLine(Text("mess15") + std::to_string(aperture.number));
            AddLine(Text("mess16") + aperture.KindName());
            if (aperture.kind == cutils::apCircle) {
                AddLine(Text("mess17") + Length(aperture.size1));
            } else if (aperture.kind == cutils::apRectangle || aperture.kind == cutils::apOblong) {
                AddLine(Text("mess18") + Length(aperture.size1));
                AddLine(Text("mess19") + Length(aperture.size2));
            } else if (aperture.kind == cutils::apMacro) {
                AddLine(Text("mess20") + aperture.macro_name);
            }
        }
        AddLine(Text("mess21"));
        for (const cutils::TutilsPath& path : record.paths) {
            if (text_record) {
                const std::vector<cutils::TutilsVertex>& v = path.vertices;
                if (v.size() < 3)
                    continue;
                // Text packs its data into three vertices: the first is the position, the second
                // holds height in x and width in y, and the third holds the angle in x. Paths with
                // fewer vertices are skipped above so that these indexes exist.
                AddLine("xy (" + Length(v[0].x) + ", " + Length(v[0].y) + ")");
                AddLine(Text("mess19") + Length(v[1].x));
                AddLine(Text("mess18") + Length(v[1].y));
                // Written as stored, without the conversion to degrees that ListPathVertices
                // applies to arc and flash angles.
                AddLine(Text("mess31") + Number(v[2].x));
                continue;
            }
            switch (path.kind) {
            case kCircle:
                AddLine("Circle");
                break;
            case kFlash:
                AddLine("Flash");
                break;
            case kClosedPolygon:
                AddLine(path.closed ? "Closed Polygon(with arc)" : "UnClosed Polygon(with arc)");
                break;
            case kText:
                AddLine("Text");
                break;
            default:
                AddLine("unknow data types");
                break;
            }
            ListPathVertices(path);
        }
    }
}

// Saves the rows as lines of text. Returns false when the file dialog is left without a choice or
// writing fails, and true once the file is written.
bool TForm3::Button2Click() {
    TSaveDialog dialog(nullptr);
    dialog.FileName.clear();
    dialog.Filter = Text("form3savefilter_text") + "|*.txt";
    if (!dialog.Execute())
        return false;
    std::string bytes;
    // Starts at row 1, so row 0 is not saved; after ShowObjectInfo that is the heading. The empty
    // last row gives a line without text.
    for (int row = 1; row < StringGrid1->rowCount(); ++row) {
        // Both column limits are included. Limits 1 and 3 give three cells with two commas between
        // them, and equal limits give one cell without a comma.
        for (int column = FSaveFirstCol; column <= FSaveLastCol; ++column) {
            if (column > FSaveFirstCol)
                bytes += ",";
            bytes += Cell(column, row);
        }
        bytes += "\n";
    }
    try {
        // The text is built completely before this one write. A failure arrives as an exception
        // and is shown to the user, and the dialog stays open.
        platform::write_file_atomically(dialog.FileName, bytes);
    } catch (const Exception& error) {
        platform::user_services().show_message(error.Message(), "Error",
                                               platform::MessageStyle::Error);
        return false;
    }
    return true;
}

bool TForm3::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "Form3", caption_file, &VariableList1);
}

int TForm3::ShowModal() {
    CheckBox1->setChecked(ShowEndTime);
    // Cleared before each run, so a code from an earlier showing of the same dialog is not read
    // again.
    FCloseCode = 0;
    return Usrvcl::ShowModalAs(*this, Form3);
}
