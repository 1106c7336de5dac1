#include "app/land_condition_dialog.h"

#include "mware/display_units.h"
#include "platform/interface_language.h"
#include "platform/sysutils.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr const char* kNoSize = "*.***";
constexpr int kPadColumn = 2;
constexpr int kHoleColumn = 6;
constexpr int kEscape = 27;

std::string printf_text(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string number_text(int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "% 3d", value);
    return buffer;
}

std::string size_text(double value) {
    return printf_text("%1.3f", value);
}

const char* division_letter(int division) {
    static const char* const letters[] = {"C ", "L ", "R ", "O ", "P "};
    return division >= 0 && division <= 4 ? letters[division] : "* ";
}

// The column headings and the side menu's entries, in both languages.
const std::pair<const char*, platform::UiText> kDialogTexts[] = {
    {"col0", {"Land No", "ﾗﾝﾄﾞNo"}},    {"col1", {"Kind", "区分"}},
    {"col2", {"D code", "Dｺｰﾄﾞ"}},      {"col3", {"Shape", "形"}},
    {"col4", {"X (width)", "Ｘ(幅)"}},  {"col5", {"Y (height)", "Ｙ(高さ)"}},
    {"col6", {"T code", "Tｺｰﾄﾞ"}},      {"col7", {"Diameter", "径"}},
    {"Popup0", {"Top", "表"}},          {"Popup1", {"Bottom", "裏"}},
    {"Popup2", {"Both", "両方"}},
};

int integer_or(const std::string& text, int fallback) {
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

} // namespace

TForm25::TForm25(QWidget* owner, int unit_index, bool edit_mode, mware::TMWConditions* conditions)
    : QDialog(owner), FConditions(conditions), FUnitRatio(mware::display_unit_factor(unit_index)),
      FEditMode(edit_mode) {
    setObjectName("Form25");
    setWindowTitle(QString::fromUtf8(platform::in_user_language("Land conditions", "ランド条件の設定")));
    resize(537, 346);

    StringGrid1 = new QTableWidget(0, 8, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (!FEditMode)
        StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int widths[8] = {50, 50, 50, 50, 80, 80, 50, 80};
    for (int column = 0; column < 8; ++column)
        StringGrid1->setColumnWidth(column, widths[column]);
    StringGrid1->viewport()->installEventFilter(this);
    StringGrid1->installEventFilter(this);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->hide();
    ListBox1->setStyleSheet("background: palette(tooltip-base);");
    ListBox1->viewport()->installEventFilter(this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");

    Button2 = new QPushButton(QString::fromUtf8(platform::in_user_language("Done", "完了")), this);
    Button2->setObjectName("Button2");
    Button2->setDefault(true);
    Button3 =
        new QPushButton(QString::fromUtf8(platform::in_user_language("Cancel", "キャンセル")), this);
    Button3->setObjectName("Button3");
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);

    for (const auto& [key, text] : kDialogTexts)
        VariableList1.SetValue(key, text.shown());

    if (!FConditions)
        return;
    const auto& artworks = FConditions->ArtWorks;
    for (std::size_t p = mware::reserved_artworks; p < artworks.size(); ++p) {
        const mware::TArtWork& a = artworks[p];
        std::string text = number_text(static_cast<int>(p)) + number_text(static_cast<int>(p));
        const std::string w1 = size_text(a.Width1), w2 = size_text(a.Width2);
        switch (a.Division) {
        case 0:
            text += " C " + w1 + " x " + w1;
            break;
        case 1:
            text += " L " + w1 + " x " + w1;
            break;
        case 2:
            text += " R " + w1 + " x " + w2;
            break;
        case 3:
            text += " O " + w1 + " x " + w2;
            break;
        case 4:
            text += " P " + w1 + " - " + std::to_string(a.Sides);
            break;
        default:
            break;
        }
        FPadChoices.push_back(text);
    }
    FHoleChoices.push_back("**** *****");
    for (std::size_t i = 0; i < FConditions->Holes.size(); ++i)
        FHoleChoices.push_back(number_text(static_cast<int>(i)) + " " +
                               size_text(FConditions->Holes[i] / FUnitRatio));
}

void TForm25::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TForm25::SetCell(int row, int column, const std::string& text) {
    QTableWidgetItem* item = StringGrid1->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        StringGrid1->setItem(row, column, item);
    }
    item->setText(QString::fromStdString(text));
}

std::string TForm25::Cell(int row, int column) const {
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

void TForm25::FormShow() {
    QStringList headings;
    for (int column = 0; column < 8; ++column)
        headings << QString::fromStdString(VariableList1.GetValue("col" + std::to_string(column)));
    StringGrid1->setHorizontalHeaderLabels(headings);
    for (int side = 0; side < 3; ++side)
        FSideTexts[static_cast<std::size_t>(side)] =
            VariableList1.GetValue("Popup" + std::to_string(side));
    PopupMenu1->clear();
    for (int side = 0; side < 3; ++side) {
        QAction* item = PopupMenu1->addAction(QString::fromStdString(FSideTexts[side]));
        connect(item, &QAction::triggered, this, [this, side] { PopupMenu1Popup(side); });
    }
    if (FConditions) {
        const auto& rands = FConditions->Rands;
        StringGrid1->setRowCount(static_cast<int>(rands.size()));
        for (std::size_t i = 0; i < rands.size(); ++i) {
            const int row = static_cast<int>(i);
            const mware::TRandCombi& land = rands[i];
            SetCell(row, 0, number_text(row));
            SetCell(row, 1, FSideTexts[land.Side == 0 ? 0 : land.Side == 1 ? 1 : 2]);
            SetPad(row, land.ArtWorkNo - 1);
            SetHole(row, land.HoleNo - 1);
        }
    }
    if (FStartRow != -1)
        StringGrid1->setCurrentCell(FStartRow - 1, 0);
}

void TForm25::SetPad(int row, int position) {
    SetCell(row, kPadColumn, number_text(position));
    const auto& artworks = FConditions->ArtWorks;
    // A pad beyond the list shows as no pad and keeps its number through Done.
    const bool known =
        position >= mware::reserved_artworks && position < static_cast<int>(artworks.size());
    const mware::TArtWork* pad = known ? &artworks[static_cast<std::size_t>(position)] : nullptr;
    SetCell(row, 3, pad ? division_letter(pad->Division) : "* ");
    SetCell(row, 4, pad ? size_text(pad->Width1 / FUnitRatio) : kNoSize);
    SetCell(row, 5,
            pad && pad->Division != 0 && pad->Division != 1 ? size_text(pad->Width2 / FUnitRatio)
                                                            : kNoSize);
}

void TForm25::SetHole(int row, int hole) {
    if (hole < 0) {
        SetCell(row, kHoleColumn, "***");
        SetCell(row, 7, "*****");
        return;
    }
    SetCell(row, kHoleColumn, number_text(hole));
    const auto& holes = FConditions->Holes;
    SetCell(row, 7,
            hole < static_cast<int>(holes.size())
                ? size_text(holes[static_cast<std::size_t>(hole)] / FUnitRatio)
                : "*****");
}

void TForm25::OpenChoices(const std::vector<std::string>& choices, QPoint pos, int width,
                          bool place) {
    ListBox1->clear();
    for (const std::string& choice : choices)
        ListBox1->addItem(QString::fromStdString(choice));
    if (!place)
        return;
    ListBox1->setGeometry(pos.x(), pos.y(), width, 160);
    ListBox1->show();
    ListBox1->raise();
}

void TForm25::StringGrid1MouseUp(Qt::MouseButton button, QPoint pos) {
    if (!FEditMode)
        return;
    if (button == Qt::RightButton)
        ListBox1->hide();
    const QModelIndex cell = StringGrid1->indexAt(pos);
    FClickCol = cell.isValid() ? cell.column() : -1;
    FClickRow = cell.isValid() ? cell.row() : -1;
    if (!cell.isValid())
        return;
    if (FClickCol == 1 && button == Qt::RightButton)
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(pos));
    else if (FClickCol == kPadColumn)
        OpenChoices(FPadChoices, pos, 160, button == Qt::LeftButton);
    else if (FClickCol == kHoleColumn)
        OpenChoices(FHoleChoices, pos, 100, button == Qt::LeftButton);
}

void TForm25::PopupMenu1Popup(int tag) {
    if (FClickRow >= 0 && tag >= 0 && tag < 3)
        SetCell(FClickRow, FClickCol, FSideTexts[static_cast<std::size_t>(tag)]);
}

void TForm25::ListBox1MouseUp(Qt::MouseButton button, int item) {
    ListBox1->hide();
    if (item < 0 || item >= ListBox1->count() || button == Qt::RightButton || FClickRow < 0)
        return;
    if (FClickCol == kPadColumn)
        SetPad(FClickRow, item + mware::reserved_artworks);
    else if (FClickCol == kHoleColumn)
        SetHole(FClickRow, item - 1);
}

void TForm25::FormKeyUp(int key) {
    if (key == kEscape)
        ListBox1->hide();
}

void TForm25::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        FormKeyUp(kEscape);
    QDialog::keyReleaseEvent(event);
}

bool TForm25::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        if (watched == StringGrid1->viewport())
            StringGrid1MouseUp(mouse->button(), pos);
        else if (watched == ListBox1->viewport())
            ListBox1MouseUp(mouse->button(), ListBox1->indexAt(pos).row());
    } else if (event->type() == QEvent::KeyRelease && watched == StringGrid1 &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        FormKeyUp(kEscape);
    }
    return QDialog::eventFilter(watched, event);
}

void TForm25::Button2Click() {
    if (FConditions) {
        auto& rands = FConditions->Rands;
        for (std::size_t i = 0; i < rands.size(); ++i) {
            const int row = static_cast<int>(i);
            const std::string side = Cell(row, 1);
            rands[i].Side = side == FSideTexts[0] ? 0 : side == FSideTexts[1] ? 1 : 2;
            const std::string pad = Cell(row, kPadColumn);
            if (!pad.empty())
                rands[i].ArtWorkNo = integer_or(pad, mware::reserved_artworks) + 1;
            const std::string hole = Cell(row, kHoleColumn);
            rands[i].HoleNo = hole == "***" ? 0 : integer_or(hole, 0) + 1;
        }
    }
    accept();
}

int TForm25::ChosenLand() const {
    return StringGrid1->currentRow();
}
