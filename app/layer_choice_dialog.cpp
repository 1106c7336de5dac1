#include "app/layer_choice_dialog.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "Usrvcl/modal_runner.h"

#include "app/grid_marks.h"
#include "mware/prop_cad.h"
#include "platform/user_services.h"

TForm23* Form23 = nullptr;

TLayerListDialog::TLayerListDialog(QWidget* owner) : QDialog(owner) {
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    StringGrid1 = new QTableWidget(GroupBox1);
    StringGrid1->setObjectName("StringGrid1");
    Button4 = new QPushButton(QString::fromUtf8("完了"), this);
    Button4->setObjectName("Button4");
    Button4->setDefault(true);
    Button5 = new QPushButton(QString::fromUtf8("キャンセル"), this);
    Button5->setObjectName("Button5");
    connect(Button5, &QPushButton::clicked, this, [this] { done(2); });
}

void TLayerListDialog::MakeGrid(GridMarkKind kind, const GridCellClick& click) {
    StringGrid1->setColumnCount(2);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    InstallGridMarks(
        *StringGrid1, kind,
        [this](int row) { return RowHasMark(row) ? (RowMarked(row) ? 1 : 0) : -1; }, click);
}

void TLayerListDialog::FormShow() {
    StringGrid1->setColumnWidth(0, 50);
    StringGrid1->setColumnWidth(1, 100);
    StringGrid1->setHorizontalHeaderLabels({QString(), QString()});
    FMarks.clear();
    // One row per entry and an empty last row.
    StringGrid1->setRowCount(static_cast<int>(FRows.size()) + 1);
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        StringGrid1->setItem(static_cast<int>(i), 1,
                             new QTableWidgetItem(QString::fromStdString(FRows[i].second)));
        const bool preset = i < FPreset.size() && FPreset[i].second;
        FMarks.emplace_back(FRows[i].first ? 0 : 1, preset);
    }
}

bool TLayerListDialog::RowHasMark(int row) const {
    return row >= 1 && row <= static_cast<int>(FMarks.size()) &&
           FMarks[static_cast<std::size_t>(row - 1)].first == 0;
}

bool TLayerListDialog::RowMarked(int row) const {
    return row >= 1 && row <= static_cast<int>(FMarks.size()) &&
           FMarks[static_cast<std::size_t>(row - 1)].second;
}

TForm23::TForm23(QWidget* owner) : TLayerListDialog(owner) {
    setObjectName("Form23");
    setWindowTitle(QString::fromUtf8("ガーバー出力"));
    setFixedSize(311, 315);
    GroupBox1->setTitle(QString::fromUtf8("出力レイヤー"));
    GroupBox1->setGeometry(8, 8, 295, 240);
    StringGrid1->setGeometry(8, 20, 279, 212);
    MakeGrid(GridMarkKind::Radio, [this](int column, int row) { StringGrid1MouseUp(column, row); });
    Label1 = new QLabel(QString::fromUtf8("ファイル名"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 252, 295, 16);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(8, 270, 120, 16);
    Button4->setGeometry(136, 280, 80, 26);
    Button5->setGeometry(222, 280, 80, 26);
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

TForm23::~TForm23() {
    if (Form23 == this)
        Form23 = nullptr;
}

void TForm23::StringGrid1MouseUp(int column, int row) {
    for (auto& mark : FMarks)
        mark.second = false;
    if (column == 0 && row >= 1 && row <= static_cast<int>(FMarks.size()))
        FMarks[static_cast<std::size_t>(row - 1)].second = true;
    StringGrid1->viewport()->update();
}

void TForm23::Button4Click() {
    bool any = false;
    for (const auto& mark : FMarks)
        any = any || mark.second;
    if (!any && platform::user_services().message_box(
                    FNoneText, "Confirmation", platform::MB_YESNO | platform::MB_ICONQUESTION) !=
                    platform::IDYES)
        return;
    done(1);
}

int TForm23::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalAs(*this, Form23);
}

void FillLayerRows(TLayerListDialog& dialog, const mware::TProp_Cad& props,
                   bool (*selectable)(const mware::Prop_Layer& layer)) {
    dialog.FRows.clear();
    dialog.FPreset.clear();
    for (const mware::Prop_Board& board : props.boards) {
        dialog.FRows.emplace_back(false, board.name);
        dialog.FPreset.emplace_back(0, false);
        for (const mware::Prop_Layer& layer : board.layer_props) {
            dialog.FRows.emplace_back(selectable(layer), layer.name);
            dialog.FPreset.emplace_back(0, layer.gerber_out);
        }
    }
}
