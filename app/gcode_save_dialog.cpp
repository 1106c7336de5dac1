#include "app/gcode_save_dialog.h"

#include "Usrvcl/dialog_controls.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Usrvcl::named;
using Usrvcl::utf8;

// The heights and steps the boxes take, millimetres.
constexpr double kLongestTravel = 100.0;
constexpr double kSmallestStep = 0.01;
constexpr double kBoxStep = 0.1;
constexpr int kBoxDecimals = 3;

QDoubleSpinBox* length_box(QWidget* owner, const char* name, double value, double lowest) {
    return Usrvcl::length_box(owner, name, value, lowest, kLongestTravel, {kBoxDecimals, kBoxStep});
}

QLabel* label(QWidget* owner, const char* name, const char* text) {
    return Usrvcl::named_label(owner, name, text);
}

} // namespace

TGcodeSaveDialog::TGcodeSaveDialog(const std::vector<gcode::TProgramLayer>& layers,
                                   const TGcodeSaveChoice& choice, QWidget* owner)
    : QDialog(owner),
      VariableList1(
          {"NoLayers=加工データのある加工レイヤーがありません。",
           "NothingChosen=加工レイヤーを選択してください。",
           "Written=%s を書き出しました (推定加工時間 %s)。",
           "Failed=G コードを書き出せませんでした: %s",
           "Filter=G コード *.nc *.ngc *.gcode|*.nc;*.ngc;*.gcode|すべてのファイル *.*|*.*"}),
      layers_(layers), choice_(choice) {
    setObjectName("GcodeSave");
    setWindowTitle(utf8("G コード保存"));
    DialectBox = named(new QComboBox(this), "DialectBox");
    for (const gcode::TDialect dialect : gcode::AllDialects()) {
        DialectBox->addItem(QString::fromUtf8(gcode::DialectTraits(dialect).title));
        if (dialect == choice.conditions.dialect)
            DialectBox->setCurrentIndex(DialectBox->count() - 1);
    }
    SideBox = named(new QComboBox(this), "SideBox");
    SideBox->addItems({utf8("表面"), utf8("裏面 (反転)")});
    SideBox->setCurrentIndex(choice.side == gcode::TBoardSide::Back ? 1 : 0);
    MirrorBox = named(new QComboBox(this), "MirrorBox");
    MirrorBox->addItems({utf8("左右 (X を反転)"), utf8("上下 (Y を反転)")});
    MirrorBox->setCurrentIndex(choice.conditions.mirror_axis == gcode::TMirrorAxis::Y ? 1 : 0);
    SafeZEdit = length_box(this, "SafeZEdit", choice.conditions.safe_z, kSmallestStep);
    TravelZEdit = length_box(this, "TravelZEdit", choice.conditions.travel_z, kSmallestStep);
    StepDownEdit = length_box(this, "StepDownEdit", choice.conditions.step_down, kSmallestStep);
    LayerList = named(new QListWidget(this), "LayerList");
    for (const gcode::TProgramLayer& layer : layers) {
        auto* item = new QListWidgetItem(QString::fromStdString(layer.name), LayerList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    Button1 = named(new QPushButton(utf8("保存"), this), "Button1");
    Button2 = named(new QPushButton(utf8("キャンセル"), this), "Button2");
    Button1->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(label(this, "Label1", "制御装置"), DialectBox);
    form->addRow(label(this, "Label2", "加工面"), SideBox);
    form->addRow(label(this, "Label3", "裏面の反転"), MirrorBox);
    form->addRow(label(this, "Label4", "安全高さ"), SafeZEdit);
    form->addRow(label(this, "Label5", "移動高さ"), TravelZEdit);
    form->addRow(label(this, "Label6", "1 回の切り込み"), StepDownEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(label(this, "Label7", "加工レイヤー"));
    layout->addWidget(LayerList);
    layout->addLayout(Usrvcl::button_row({Button1, Button2}));

    // The layers checked as last time; the side's own when the settings name none of them.
    const bool remembered = std::any_of(layers.begin(), layers.end(), [&](const auto& layer) {
        return std::count(choice.layer_types.begin(), choice.layer_types.end(), layer.layer_type) !=
               0;
    });
    if (remembered) {
        for (int row = 0; row < LayerList->count(); ++row) {
            const int type = layers[static_cast<std::size_t>(row)].layer_type;
            const bool checked =
                std::count(choice.layer_types.begin(), choice.layer_types.end(), type) != 0;
            LayerList->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    } else {
        CheckSideLayers();
    }
    connect(SideBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { CheckSideLayers(); });
    // The safe height is never below the travel height: the moves at it would hit the clamps.
    SafeZEdit->setMinimum(TravelZEdit->value());
    connect(TravelZEdit, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this](double travel) { SafeZEdit->setMinimum(travel); });
    connect(Button1, &QPushButton::clicked, this, [this] { accept(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

bool TGcodeSaveDialog::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "GcodeSave", caption_file, &VariableList1);
}

void TGcodeSaveDialog::CheckSideLayers() {
    const gcode::TBoardSide side =
        SideBox->currentIndex() == 1 ? gcode::TBoardSide::Back : gcode::TBoardSide::Front;
    const std::vector<gcode::TProgramLayer> own = gcode::SideLayers(layers_, side);
    for (int row = 0; row < LayerList->count(); ++row) {
        const gcode::TProgramLayer& layer = layers_[static_cast<std::size_t>(row)];
        const bool checked = std::any_of(own.begin(), own.end(), [&](const auto& chosen) {
            return chosen.board_handle == layer.board_handle &&
                   chosen.layer_handle == layer.layer_handle;
        });
        LayerList->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<gcode::TProgramLayer> TGcodeSaveDialog::ChosenLayers() const {
    std::vector<gcode::TProgramLayer> chosen;
    for (int row = 0; row < LayerList->count(); ++row)
        if (LayerList->item(row)->checkState() == Qt::Checked)
            chosen.push_back(layers_[static_cast<std::size_t>(row)]);
    return chosen;
}

TGcodeSaveChoice TGcodeSaveDialog::Choice() const {
    TGcodeSaveChoice choice = choice_;
    choice.conditions.dialect =
        gcode::AllDialects()[static_cast<std::size_t>(std::max(0, DialectBox->currentIndex()))];
    choice.side = SideBox->currentIndex() == 1 ? gcode::TBoardSide::Back : gcode::TBoardSide::Front;
    choice.conditions.mirror_axis =
        MirrorBox->currentIndex() == 1 ? gcode::TMirrorAxis::Y : gcode::TMirrorAxis::X;
    choice.conditions.safe_z = SafeZEdit->value();
    choice.conditions.travel_z = TravelZEdit->value();
    choice.conditions.step_down = StepDownEdit->value();
    choice.layer_types.clear();
    for (const gcode::TProgramLayer& layer : ChosenLayers())
        choice.layer_types.push_back(layer.layer_type);
    return choice;
}
