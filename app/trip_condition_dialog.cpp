#include "app/trip_condition_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "app/typed_values.h"
#include "mware/display_units.h"

#include <algorithm>

TIDD_TRIP_CND::TIDD_TRIP_CND(mware::TPostInfoTable& table, std::size_t count, int metric,
                             QWidget* owner)
    : QDialog(owner),
      VariableList1({"C0=No", "C1=名前", "C2=管理距離", "C3=切削距離", "C4=回数", "Inch=inch",
                     "Millimetre=mm"}),
      table_(table), count_(std::min(count, table.size())), metric_(metric) {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("IDD_TRIP_CND");
    setWindowTitle(utf8("切削距離管理情報"));
    resize(520, 420);
    StringGrid1 = named(new QTableWidget(static_cast<int>(count_), kColumns, this), "StringGrid1");
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    Button1 = named(new QPushButton("OK", this), "Button1");
    Button1->setDefault(true);
    Button2 = named(new QPushButton(utf8("キャンセル"), this), "Button2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(Usrvcl::button_row({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

bool TIDD_TRIP_CND::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "IDD_TRIP_CND", caption_file, &VariableList1);
}

std::string TIDD_TRIP_CND::CellText(int row, int column) const {
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    return item ? item->text().trimmed().toStdString() : std::string();
}

void TIDD_TRIP_CND::SetCellText(int row, int column, const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // The post number is the row's: shown, not edited.
    if (column == kNumber)
        item->setFlags(Qt::ItemIsEnabled);
    StringGrid1->setItem(row, column, item);
}

void TIDD_TRIP_CND::FormShow() {
    const std::string unit = VariableList1.Text(metric_ ? "Millimetre" : "Inch");
    QStringList headings;
    for (int column = 0; column < kColumns; ++column) {
        std::string text = VariableList1.Text("C" + std::to_string(column));
        if (column == kLimit || column == kCut)
            text += " (" + unit + ")";
        headings << QString::fromStdString(text);
    }
    StringGrid1->setHorizontalHeaderLabels(headings);
    shown_.clear();
    for (std::size_t i = 0; i < count_; ++i) {
        const int row = static_cast<int>(i);
        const mware::TPostInfoEntry& e = table_[i];
        // Inch takes a decimal more, so a typed millimetre value shows about as finely.
        const int decimals = metric_ ? 3 : 4;
        shown_.push_back(mware::format_display_length(e.LimitDistance, metric_, decimals));
        shown_.push_back(mware::format_display_length(e.CutDistance, metric_, decimals));
        SetCellText(row, kNumber, std::to_string(e.Number));
        SetCellText(row, kName, e.Name);
        SetCellText(row, kLimit, shown_[2 * i]);
        SetCellText(row, kCut, shown_[2 * i + 1]);
        SetCellText(row, kCount, std::to_string(e.Count));
    }
}

bool TIDD_TRIP_CND::TakeRow(int row, mware::TPostInfoEntry& entry) {
    const auto refused = [&](int column) {
        StringGrid1->setCurrentCell(row, column);
        return false;
    };
    const std::size_t i = static_cast<std::size_t>(row);
    if (!TakeLengthInRange(shown_[2 * i], CellText(row, kLimit), metric_, 0, kDistanceMax,
                           entry.LimitDistance))
        return refused(kLimit);
    if (!TakeLengthInRange(shown_[2 * i + 1], CellText(row, kCut), metric_, 0, kDistanceMax,
                           entry.CutDistance))
        return refused(kCut);
    // A count left as shown is kept, as a distance is.
    const std::string count_text = CellText(row, kCount);
    int count = entry.Count;
    if (count_text != std::to_string(entry.Count) &&
        !TakeIntegerInRange(count_text, 0, kCountMax, count))
        return refused(kCount);
    entry.Count = count;
    entry.Name = CellText(row, kName);
    return true;
}

void TIDD_TRIP_CND::Button1Click() {
    mware::TPostInfoTable table = table_;
    for (std::size_t i = 0; i < count_; ++i)
        if (!TakeRow(static_cast<int>(i), table[i]))
            return;
    table_ = table;
    done(1);
}

int TIDD_TRIP_CND::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this);
}
