#include "Usrvcl/closed_loop_options_dialog.h"
#include "Usrvcl/dialog_controls.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/ui_string.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>


TForm15::TForm15(const std::vector<std::pair<bool, std::string>>& rows, QWidget* owner,
                 const std::vector<std::pair<int, bool>>& ticks)
    : QDialog(owner) {
    setObjectName("Form15");
    setWindowTitle(platform::UiString("Rectiform - closed loops", "Rectiform - 閉ループ処理"));
    resize(494, 323);

    auto* layers = new QGroupBox(platform::UiString("Layers to check", "検査対象レイヤー選択"));
    layers->setObjectName("GroupBox1");
    StringGrid1 = new QTableWidget(static_cast<int>(rows.size()), 2);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setHorizontalHeaderLabels({"", ""});
    StringGrid1->setColumnWidth(0, 50);
    StringGrid1->setColumnWidth(1, 100);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool ticked = i < ticks.size() && ticks[i].second;
        FRowStates.emplace_back(rows[i].first ? 0 : 1, ticked);
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled);
        StringGrid1->setItem(static_cast<int>(i), 0, tick);
        auto* name = new QTableWidgetItem(QString::fromStdString(rows[i].second));
        name->setFlags(Qt::ItemIsEnabled);
        StringGrid1->setItem(static_cast<int>(i), 1, name);
        ShowTick(static_cast<int>(i));
    }
    connect(StringGrid1, &QTableWidget::cellClicked, this,
            [this](int row, int column) { StringGrid1MouseUp(row, column); });
    (new QVBoxLayout(layers))->addWidget(StringGrid1);

    const std::pair<int, platform::UiText> faults[] = {{1, {"Interrupted", "途切れ"}},
                                                       {2, {"Overlap", "重なり"}},
                                                       {3, {"Overdrawn", "行き過ぎ"}},
                                                       {4, {"Redundant", "重複"}},
                                                       {8, {"Overlap Polygons", "多角形の重なり"}}};
    const std::pair<int, platform::UiText> repairs[] = {
        {5, {"Repair automatically", "自動修正"}},
        {6, {"Close the loops", "閉ループ処理"}},
        {7, {"Arcs into polygons", "円弧の多角形化"}},
        {9, {"Fewer tiny edges", "微小辺の低減"}}};
    auto* fault_group = new QGroupBox(platform::UiString("Checks", "検査項目"));
    fault_group->setObjectName("GroupBox2");
    auto* fault_boxes = new QVBoxLayout(fault_group);
    auto* repair_group = new QGroupBox(platform::UiString("Automatic repair", "自動処理"));
    repair_group->setObjectName("GroupBox3");
    auto* repair_boxes = new QVBoxLayout(repair_group);
    const auto add_box = [](QVBoxLayout* to, int number, const platform::UiText& text) {
        auto* box = new QCheckBox(platform::UiString(text));
        box->setObjectName(QStringLiteral("CheckBox%1").arg(number));
        to->addWidget(box);
        return box;
    };
    for (const auto& [number, text] : faults)
        add_box(fault_boxes, number, text);
    for (const auto& [number, text] : repairs)
        add_box(repair_boxes, number, text);

    LabeledEdit1 = new QLineEdit;
    LabeledEdit1->setObjectName("LabeledEdit1");
    LabeledEdit2 = new QLineEdit;
    LabeledEdit2->setObjectName("LabeledEdit2");
    auto* lengths = new QFormLayout;
    lengths->addRow(platform::UiString("Threshold", "処理閾値"), LabeledEdit1);
    lengths->addRow(platform::UiString("Polygon segment", "多角形線分値"), LabeledEdit2);

    Button2 = new QPushButton(platform::UiString("Run", "実行"));
    Button2->setObjectName("Button2");
    Button2->setDefault(true);
    Button1 = new QPushButton(platform::UiString("Cancel", "キャンセル"));
    Button1->setObjectName("Button1");
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    auto* options = new QVBoxLayout;
    options->addWidget(fault_group);
    options->addWidget(repair_group);
    options->addLayout(lengths);
    auto* top = new QHBoxLayout;
    top->addWidget(layers, 1);
    top->addLayout(options);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // The boxes are found by name once the layout made them children of the form.
    connect(CheckBox(5), &QCheckBox::toggled, this, [this] { CheckBox5Click(); });
    connect(CheckBox(6), &QCheckBox::toggled, this, [this] { CheckBox6Click(); });
    connect(CheckBox(7), &QCheckBox::toggled, this, [this] { CheckBox7Click(); });
    connect(CheckBox(9), &QCheckBox::toggled, this, [this] { CheckBox7Click(); });
}

QCheckBox* TForm15::CheckBox(int number) const {
    return findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(number));
}

void TForm15::ShowTick(int row) {
    const auto& [board_row, ticked] = FRowStates[static_cast<std::size_t>(row)];
    QTableWidgetItem* item = StringGrid1->item(row, 0);
    if (board_row == 1)
        item->setData(Qt::CheckStateRole, QVariant());
    else
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TForm15::StringGrid1MouseUp(int row, int column) {
    if (column != 0 || row < 0 || row >= static_cast<int>(FRowStates.size()))
        return;
    auto& state = FRowStates[static_cast<std::size_t>(row)];
    if (state.first != 0)
        return;
    state.second = !state.second;
    ShowTick(row);
}

void TForm15::CheckBox5Click() {
    if (FAutoFix) {
        FAutoFix = false;
        return;
    }
    FAutoFix = true;
    for (int number : {1, 2, 3})
        CheckBox(number)->setChecked(true);
}

void TForm15::CheckBox6Click() {
    if (FCloseLoops) {
        FCloseLoops = false;
        return;
    }
    FCloseLoops = true;
    CheckBox(5)->setChecked(true);
    FAutoFix = true;
}

void TForm15::CheckBox7Click() {
    LabeledEdit2->setEnabled(CheckBox(7)->isChecked());
}

void TForm15::Button2Click() {
    double threshold = 0.0;
    if (!TryStrToFloat(LabeledEdit1->text().toStdString(), threshold))
        return;
    bool any = false;
    for (const auto& [board_row, ticked] : FRowStates)
        any |= board_row == 0 && ticked;
    if (!any && platform::user_services().message_box(FNoLayerQuestion, "Confirmation",
                                                      platform::MB_YESNO) != platform::IDYES)
        return;
    accept();
}
