#include "app/layer_multiple_select.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "Usrvcl/modal_runner.h"

#include "Usrvcl/radio_group_box.h"

TLayerMultipleSelect* LayerMultipleSelect = nullptr;

namespace {

// Captions and object names of the radio buttons, in the order of their kinds.
struct KindButton {
    const char* name;
    const char* caption;
};
constexpr std::array<KindButton, TLayerMultipleSelect::kProcessKinds> kKindButtons{{
    {"RadioButton4", "表面（両方）"},
    {"RadioButton5", "表面（輪郭のみ）"},
    {"RadioButton6", "表面（ハッチングのみ）"},
    {"RadioButton7", "裏面（両方）"},
    {"RadioButton8", "裏面（輪郭のみ）"},
    {"RadioButton9", "裏面（ハッチングのみ）"},
    {"RadioButton1", "穴加工レイヤー"},
    {"RadioButton2", "外形加工レイヤー"},
    {"RadioButton3", "加工レイヤー無し(通常表示）"},
    {"RadioButton10", "加工レイヤー無し(反転表示)"},
}};

} // namespace

TLayerMultipleSelect::TLayerMultipleSelect(QWidget* owner) : TLayerListDialog(owner) {
    setObjectName("LayerMultipleSelect");
    setWindowTitle("LayerMultipleSelect");
    setFixedSize(314 + 240, 317);
    GroupBox1->setTitle(QString::fromUtf8("同時出力レイヤー"));
    GroupBox1->setGeometry(8, 8, 298, 260);
    StringGrid1->setGeometry(8, 20, 282, 232);
    MakeGrid(GridMarkKind::Check, [this](int column, int row) { StringGrid1MouseUp(column, row); });
    GroupBox2 = new QGroupBox(QString::fromUtf8("加工タイプの選択"), this);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setGeometry(314, 8, 232, 200);
    auto* grid = new QGridLayout(GroupBox2);
    for (std::size_t i = 0; i < kKindButtons.size(); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kKindButtons[i].caption), GroupBox2);
        button->setObjectName(kKindButtons[i].name);
        grid->addWidget(button, static_cast<int>(i), 0);
        ProcessKindButtons[i] = button;
    }
    ProcessKindButtons[0]->setChecked(true);
    RadioGroup1 = new Usrvcl::TRadioGroupBox(QString::fromUtf8("表示方向"),
                                             {"通常表示", "逆転表示"}, 2, this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(314, 212, 232, 56);
    RadioGroup1->SetItemIndex(0);
    Button4->setGeometry(380, 280, 80, 26);
    Button5->setGeometry(466, 280, 80, 26);
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

TLayerMultipleSelect::~TLayerMultipleSelect() {
    if (LayerMultipleSelect == this)
        LayerMultipleSelect = nullptr;
}

void TLayerMultipleSelect::StringGrid1MouseUp(int column, int row) {
    if (column == 0 && RowHasMark(row)) {
        auto& mark = FMarks[static_cast<std::size_t>(row - 1)];
        mark.second = !mark.second;
    }
    StringGrid1->viewport()->update();
}

void TLayerMultipleSelect::Button4Click() {
    for (int kind = 0; kind < kProcessKinds; ++kind)
        if (ProcessKindButtons[static_cast<std::size_t>(kind)]->isChecked()) {
            FProcessKind = kind;
            break;
        }
    done(1);
}

int TLayerMultipleSelect::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalAs(*this, LayerMultipleSelect);
}
