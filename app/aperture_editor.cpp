#include "app/aperture_editor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "Utils/stringutils.h"
#include "app/aperture_shape_names.h"
#include "app/grid_cell_mouse.h"
#include "app/number_text.h"
#include "app/other_cad_list_choice.h"
#include "mware/program_ini.h"
#include "platform/interface_language.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "usrcl/io/aperture_tables.h"

#include <cstdio>

TForm6* Form6 = nullptr;

namespace {

constexpr double kInchRatio = 25.39998628;
constexpr int kColumns = 9;
constexpr int kColD = 1, kColShape = 2, kColX = 3, kColSides = 4, kColY = 5, kColHoleX = 6,
              kColHoleY = 7, kColMacro = 8;

} // namespace

TForm6::TForm6(std::vector<cutils::TAperture>* table, int metric, bool editable, QWidget* owner)
    : QDialog(owner), VariableList1{"InvalidValue=不正な値がありました",
                                    "ss1=形状",
                                    "ss2=マクロ名",
                                    "ss3=ドリルパラメータ設定",
                                    "ss4=ツールテーブル",
                                    "ss5=テーブル編集",
                                    "ss6=サイズ",
                                    "SameDCode=同じＤコードが複数あります"},
      FTarget(table), FApertures(*table), FUnitRatio(metric != 0 ? 1.0 : kInchRatio),
      FEditable(editable),
      FShapeNames(aperture_shapes::ChoosableNames()), FRowActions{aperture_shapes::AddRowText()} {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("Form6");
    setWindowTitle(utf8("アパーチャーエディタ"));
    resize(428, 260);
    StringGrid1 = named(new QTableWidget(2, kColumns, this), "StringGrid1");
    StringGrid1->horizontalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(45);
    if (FEditable) {
        StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
        StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    } else {
        StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    new TGridCellMouse(*StringGrid1,
                       [this](Qt::MouseButton button, int column, int row, const QPoint& screen) {
                           StringGrid1MouseUp(button, column, row, screen);
                       });
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    Button3 = named(new QPushButton(utf8("完了"), this), "Button3");
    Button3->setDefault(true);
    Button1 = named(new QPushButton(utf8("キャンセル"), this), "Button1");
    Button2 = named(new QPushButton(utf8("他ＣＡＤリスト"), this), "Button2");
    connect(Button3, &QPushButton::clicked, this, [this] { N2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);
    FillGrid(FApertures);
}

TForm6::~TForm6() {
    if (Form6 == this)
        Form6 = nullptr;
}

std::string TForm6::Cell(int column, int row) const {
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

void TForm6::SetCell(int column, int row, const std::string& text) {
    QTableWidgetItem* item = StringGrid1->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        StringGrid1->setItem(row, column, item);
    }
    item->setText(QString::fromStdString(text));
}

void TForm6::SetSizeCells(int row, double x, double y, double hole_x, double hole_y) {
    const auto put = [this, row](int column, SizeColumn cache, double value, double ratio) {
        if (value == -1) {
            SetCell(column, row, "");
            FCaches[cache].emplace_back("", 0.0);
            return;
        }
        const std::string text = FixedText(value / ratio, 3);
        SetCell(column, row, text);
        FCaches[cache].emplace_back(text, value);
    };
    put(kColX, kSizeX, x, FUnitRatio);
    // A polygon's Y column holds its rotation in degrees, never converted.
    put(kColY, kSizeY, y, FPolygonRow ? 1.0 : FUnitRatio);
    put(kColHoleX, kHoleX, hole_x, FUnitRatio);
    put(kColHoleY, kHoleY, hole_y, FUnitRatio);
}

void TForm6::FillGrid(const std::vector<cutils::TAperture>& table) {
    StringGrid1->clearContents();
    StringGrid1->setRowCount(2);
    FMacroApertures.clear();
    for (CellCache& cache : FCaches) {
        cache.clear();
        cache.emplace_back("", 0.0); // the header row
    }
    const auto empty_caches = [this] {
        for (CellCache& cache : FCaches)
            cache.emplace_back("", 0.0);
    };
    int row = 1;
    for (const cutils::TAperture& aperture : table) {
        StringGrid1->setRowCount(row + 1);
        SetCell(0, row, std::to_string(row));
        SetCell(kColD, row, std::to_string(aperture.number));
        FPolygonRow = false;
        SetCell(kColShape, row, aperture_shapes::NameOf(aperture.kind));
        switch (aperture.kind) {
        case cutils::apCircle:
            SetSizeCells(row, aperture.size1, -1, aperture.hole1, aperture.hole2);
            break;
        case cutils::apRectangle:
        case cutils::apOblong:
            SetSizeCells(row, aperture.size1, aperture.size2, aperture.hole1, aperture.hole2);
            break;
        case cutils::apPolygon:
            SetCell(kColSides, row, std::to_string(aperture.vertices));
            FPolygonRow = true;
            SetSizeCells(row, aperture.size1, aperture.size2, aperture.hole1, aperture.hole2);
            break;
        case cutils::apMacro:
            SetCell(kColMacro, row, aperture.macro_name);
            FMacroApertures.push_back(aperture);
            empty_caches();
            break;
        default:
            empty_caches();
            break;
        }
        ++row;
    }
    // The last row is always empty.
    StringGrid1->setRowCount(row + 1);
    empty_caches();
    FPolygonRow = false;
    RefreshCellFlags();
}

void TForm6::FormShow() {
    const char* const headers[kColumns] = {"",
                                           "D",
                                           nullptr,
                                           "X",
                                           platform::in_user_language("sides(P,)", "辺数(P,)"),
                                           "Y",
                                           platform::in_user_language("Xhole", "X穴"),
                                           platform::in_user_language("Yhole", "Y穴"),
                                           nullptr};
    for (int column = 0; column < kColumns; ++column)
        SetCell(column, 0, headers[column] ? headers[column] : "");
    SetCell(kColShape, 0, VariableList1.Text("ss1"));
    SetCell(kColMacro, 0, VariableList1.Text("ss2"));
    StringGrid1->setColumnWidth(0, 30);
    StringGrid1->setColumnWidth(1, 30);
    StringGrid1->setColumnWidth(2, 60);
    bool no_auto = true;
    FAskCadKind = true;
    if (mware::GetIniValueBool("SystemDefine", "DO_NOT_AUTO_CADTABLE_READ", no_auto))
        FAskCadKind = no_auto;
    RefreshCellFlags();
}

bool TForm6::StringGrid1SelectCell(int column, int row) const {
    if (FFixedRows == 1 && row < 5)
        return false;
    if (column == kColHoleX || column == kColHoleY || column == kColMacro)
        return false;
    if (aperture_shapes::KindOf(Cell(kColShape, row)) == cutils::apMacro)
        return false;
    return row != StringGrid1->rowCount() - 1;
}

void TForm6::RefreshCellFlags() {
    // The header row and the row numbers are fixed; the rest follows the selection rules.
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            QTableWidgetItem* item = StringGrid1->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                StringGrid1->setItem(row, column, item);
            }
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (row > 0 && column > 0 && StringGrid1SelectCell(column, row)) {
                flags |= Qt::ItemIsSelectable;
                if (FEditable)
                    flags |= Qt::ItemIsEditable;
            }
            if (row == 0 || column == 0)
                item->setBackground(palette().button());
            item->setFlags(flags);
        }
    }
}

void TForm6::StringGrid1MouseUp(Qt::MouseButton button, int column, int row, const QPoint& screen) {
    if (button != Qt::RightButton || !FEditable)
        return;
    if (aperture_shapes::KindOf(Cell(column, row)) == cutils::apMacro)
        return;
    if (column == kColShape)
        BuildPopup(0);
    else if (column == 0)
        BuildPopup(1);
    else
        return;
    FPopupCol = column;
    FPopupRow = row;
    PopupMenu1->popup(screen);
}

void TForm6::BuildPopup(int kind) {
    PopupMenu1->clear();
    const std::vector<std::string>& texts = kind == 0 ? FShapeNames : FRowActions;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QAction* action = PopupMenu1->addAction(QString::fromStdString(texts[i]));
        const int tag = static_cast<int>(i) + 1;
        connect(action, &QAction::triggered, this, [this, tag] { PopupItemClick(tag); });
    }
    FPopupKind = kind;
}

void TForm6::PopupItemClick(int tag) {
    if (FPopupKind == 0) {
        const std::vector<int>& kinds = aperture_shapes::Choosable();
        if (tag >= 1 && tag <= static_cast<int>(kinds.size()))
            SetCell(FPopupCol, FPopupRow, aperture_shapes::NameOf(kinds[tag - 1]));
        RefreshCellFlags();
    } else if (tag == 1) {
        AddRow();
    }
}

void TForm6::AddRow() {
    StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
    const int row = StringGrid1->rowCount() - 2;
    for (CellCache& cache : FCaches)
        cache.emplace_back("", 0.0);
    RefreshCellFlags();
    StringGrid1->setCurrentCell(row, kColD);
}

bool TForm6::ReadSize(int column, int row, SizeColumn cache, bool scaled, double& value) const {
    const std::string text = Cell(column, row);
    const CellCache& entries = FCaches[cache];
    if (row < static_cast<int>(entries.size()) &&
        entries[static_cast<std::size_t>(row)].first == text) {
        value = entries[static_cast<std::size_t>(row)].second;
        return true;
    }
    try {
        value = cutils::StringToDouble(text.c_str()) * (scaled ? FUnitRatio : 1.0);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TForm6::RebuildTable(std::vector<cutils::TAperture>& table) {
    const int last = StringGrid1->rowCount() - 1;
    std::vector<int> codes;
    for (int row = 1; row <= last; ++row) {
        const int code = StrToIntDef(Cell(kColD, row), -1);
        if (code == -1)
            continue;
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
            ShowText(VariableList1.Text("SameDCode"));
            return false;
        }
        codes.push_back(code);
    }
    const std::string error = VariableList1.Text("InvalidValue") + "line : ";
    for (int row = 1; row <= last; ++row) {
        const std::string shape_text = Cell(kColShape, row);
        const int shape = aperture_shapes::KindOf(shape_text);
        if (StrToIntDef(Cell(kColD, row), -1) == -1 || shape_text.empty())
            continue;
        cutils::TAperture aperture;
        aperture.number = cutils::CStrToInt(Cell(kColD, row).c_str());
        bool ok = true;
        if (shape == cutils::apCircle) {
            aperture.kind = cutils::apCircle;
            ok = ReadSize(kColX, row, kSizeX, true, aperture.size1);
        } else if (shape == cutils::apRectangle || shape == cutils::apOblong) {
            aperture.kind = shape;
            ok = ReadSize(kColX, row, kSizeX, true, aperture.size1) &&
                 ReadSize(kColY, row, kSizeY, true, aperture.size2);
        } else if (shape == cutils::apPolygon) {
            aperture.kind = cutils::apPolygon;
            aperture.vertices = cutils::CStrToInt(Cell(kColSides, row).c_str());
            ok = aperture.vertices >= 3 && aperture.vertices <= 12 &&
                 ReadSize(kColX, row, kSizeX, true, aperture.size1) &&
                 ReadSize(kColY, row, kSizeY, false, aperture.size2);
        } else if (shape == cutils::apMacro) {
            for (const cutils::TAperture& macro : FMacroApertures)
                if (macro.number == aperture.number) {
                    aperture = macro;
                    break;
                }
        }
        if (!ok) {
            ShowText(error + std::to_string(row));
            return false;
        }
        // Hole sizes are shown only: the values behind them carry over unchanged.
        if (aperture.kind != cutils::apMacro && row < static_cast<int>(FCaches[kHoleX].size())) {
            aperture.hole1 = FCaches[kHoleX][static_cast<std::size_t>(row)].second;
            aperture.hole2 = FCaches[kHoleY][static_cast<std::size_t>(row)].second;
        }
        table.push_back(aperture);
    }
    return true;
}

void TForm6::N2Click() {
    if (!FEditable) {
        const int index = ChosenIndex();
        const int kind = index >= 0 && index < static_cast<int>(FApertures.size())
                             ? FApertures[static_cast<std::size_t>(index)].kind
                             : cutils::apNone;
        if (kind == cutils::apOblong || kind == cutils::apMacro)
            ShowText(FBadShapeMessage);
        else if (kind == cutils::apNone)
            ShowText(FNoApertureMessage);
        else
            done(1);
        return;
    }
    std::vector<cutils::TAperture> table;
    try {
        if (!RebuildTable(table))
            return;
    } catch (const Exception& error) {
        // A D-code or side count with a sign or other characters: reported, editor open.
        ShowText(error.Message());
        return;
    }
    *FTarget = std::move(table);
    done(1);
}

int TForm6::ChosenIndex() const {
    return StringGrid1->currentRow() - 1;
}

void TForm6::ShowText(const std::string& text, const std::string& caption) {
    platform::user_services().message_box(text, caption, platform::MB_OK);
}

void TForm6::Button2Click() {
    std::vector<cutils::TAperture> imported;
    int detected = -1;
    const TOtherCadListSource source{this,        FAplFolder, FCaptionFile,
                                     FOpenFolder, FCadNames,  FAskCadKind};
    if (!ChooseOtherCadList(source, FReadAsApertures, imported, detected))
        return;
    std::vector<cutils::TAperture> merged;
    usrcl::io::MergeApertureTables(FApertures, imported, merged);
    FApertures.swap(merged);
    FillGrid(FApertures);
    FormShow();
    if (detected >= 0)
        ShowText(DetectedCadName(VariableList1, detected), "Info");
}

bool TForm6::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "Form6", caption_file, &VariableList1);
}

int TForm6::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalAs(*this, Form6);
}
