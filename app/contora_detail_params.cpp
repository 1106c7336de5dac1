#include "app/contora_detail_params.h"
#include "platform/vcl/ui_string.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Params = mware::contora_cont_params;

// One edit of a pass: its label, the field it stands for and its control number per pass.
struct EditLayout {
    const char* label;
    std::string Params::*field;
    int number[3];
};

struct StepLayout {
    const char* group;
    const char* box_caption; // null: the group has no step box
    bool Params::*flag;
    int box[3];
    std::vector<EditLayout> edits;
};

// The edits a pass's loop box also drives: the non-loop group's three.
const EditLayout kNonLoopEdits[] = {
    {"出力レイヤー", &Params::non_loop_layer, {9, 20, 37}},
    {"出力アパーチャ", &Params::non_loop_aperture, {10, 21, 38}},
    {"エラー端点アパーチャ", &Params::error_end_aperture, {11, 22, 39}},
};

const std::vector<StepLayout>& step_layouts() {
    static const std::vector<StepLayout> layouts = {
        {"ループ処理",
         "ループ処理",
         &Params::loop,
         {3, 1, 7},
         {{"ループ対象最小線幅", &Params::loop_apt, {7, 18, 29}},
          {"ループ許容値", &Params::loop_tolerance, {8, 19, 30}}}},
        {"輪郭処理",
         nullptr,
         nullptr,
         {0, 0, 0},
         {{"最小グリッド", &Params::outline_grid, {12, 23, 31}},
          {"円弧→直線", &Params::arc_to_line, {3, 1, 5}},
          {"削除対象", &Params::delete_size, {4, 2, 6}}}},
        {"スムーズ処理",
         "スムーズ処理",
         &Params::smooth,
         {4, 2, 9},
         {{"直線許容値", &Params::smooth_line, {13, 24, 33}},
          {"円弧許容値", &Params::smooth_arc, {14, 25, 34}},
          {"円許容値", &Params::smooth_circle, {15, 26, 35}},
          {"円弧最大直線", &Params::smooth_arc_max, {16, 27, 36}}}},
        {"オフセット処理",
         "オフセット処理",
         &Params::offset,
         {5, 6, 8},
         {{"オフセット値", &Params::offset_value, {17, 28, 32}}}},
    };
    return layouts;
}

const char* const kPassCaptions[3] = {"１回目の処理", "２回目の処理", "３回目の処理"};
const char* const kPassGroupNames[3] = {"GroupBox1", "GroupBox3", "GroupBox4"};
const char* const kOffsetHint = "内側オフセットは負、外側は正 オフセット形状はスムーズのみ";

QString edit_name(int number) {
    return QStringLiteral("LabeledEdit%1").arg(number);
}

QLineEdit* add_edit(QFormLayout* form, const char* label, int number, int pass) {
    auto* edit = new QLineEdit;
    edit->setObjectName(edit_name(number));
    // Pass 2 names its longest straight line differently.
    const bool arc_max_of_pass_2 = pass == 1 && number == 27;
    form->addRow(QString::fromUtf8(arc_max_of_pass_2 ? "円弧許容最大値" : label), edit);
    return edit;
}

} // namespace

TForm40::TForm40(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Contoraで処理する手順とパラメータ"));
    setFont(QFont("Tahoma"));
    resize(602, 543);
    auto* layout = new QVBoxLayout(this);
    auto* passes = new QHBoxLayout;
    layout->addLayout(passes);
    for (int pass = 0; pass < 3; ++pass) {
        auto* group = new QGroupBox(QString::fromUtf8(kPassCaptions[pass]));
        group->setObjectName(kPassGroupNames[pass]);
        auto* column = new QVBoxLayout(group);
        passes->addWidget(group);
        for (const StepLayout& layout : step_layouts()) {
            auto* inner = new QGroupBox(QString::fromUtf8(layout.group));
            auto* form = new QFormLayout(inner);
            column->addWidget(inner);
            Step step;
            if (layout.box_caption) {
                step.box = new QCheckBox(QString::fromUtf8(layout.box_caption));
                step.box->setObjectName(QStringLiteral("CheckBox%1").arg(layout.box[pass]));
                form->addRow(step.box);
            }
            for (const EditLayout& edit : layout.edits) {
                QLineEdit* control = add_edit(form, edit.label, edit.number[pass], pass);
                if (layout.flag == &Params::offset)
                    control->setToolTip(QString::fromUtf8(kOffsetHint));
                step.edits.push_back(control);
            }
            if (layout.flag == &Params::loop) {
                auto* non_loop = new QGroupBox(QString::fromUtf8("非ループ"));
                auto* non_loop_form = new QFormLayout(non_loop);
                column->addWidget(non_loop);
                for (const EditLayout& edit : kNonLoopEdits)
                    step.edits.push_back(
                        add_edit(non_loop_form, edit.label, edit.number[pass], pass));
            }
            if (step.box) {
                QCheckBox* box = step.box;
                connect(box, &QCheckBox::toggled, this, [this, box] { StepCheckBoxClick(box); });
                steps_.push_back(std::move(step));
            }
        }
    }
    auto* bottom = new QHBoxLayout;
    auto* label5 = new QLabel("plexamDLL.dll Version:");
    label5->setObjectName("Label5");
    Label4 = new QLabel;
    Label4->setObjectName("Label4");
    auto* ok = new QPushButton("Ok");
    ok->setObjectName("Button1");
    auto* cancel = new QPushButton(platform::UiString("Cancel", "キャンセル"));
    cancel->setObjectName("Button2");
    bottom->addWidget(label5);
    bottom->addWidget(Label4);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TForm40::Step* TForm40::StepOf(QCheckBox* box) {
    for (Step& step : steps_)
        if (step.box == box)
            return &step;
    return nullptr;
}

void TForm40::StepCheckBoxClick(QCheckBox* box) {
    Step* step = StepOf(box);
    if (!step)
        return;
    step->enabled = !step->enabled;
    for (QLineEdit* edit : step->edits)
        edit->setEnabled(step->enabled);
}

void TForm40::Button1Click() {
    accept();
}

QCheckBox* TForm40::CheckBox(int number) const {
    return findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(number));
}

QLineEdit* TForm40::LabeledEdit(int number) const {
    return findChild<QLineEdit*>(edit_name(number));
}

void TForm40::LoadFromParams(const std::array<mware::contora_cont_params, 3>& params,
                             const std::string& engine_version) {
    for (Step& step : steps_)
        StepCheckBoxClick(step.box);
    Label4->setText(QString::fromStdString(engine_version));
    for (int pass = 0; pass < 3; ++pass) {
        const Params& set = params[static_cast<std::size_t>(pass)];
        for (const StepLayout& layout : step_layouts()) {
            for (const EditLayout& edit : layout.edits)
                LabeledEdit(edit.number[pass])->setText(QString::fromStdString(set.*edit.field));
            if (layout.flag)
                CheckBox(layout.box[pass])->setChecked(set.*layout.flag);
        }
        for (const EditLayout& edit : kNonLoopEdits)
            LabeledEdit(edit.number[pass])->setText(QString::fromStdString(set.*edit.field));
    }
}

void TForm40::StoreToParams(std::array<mware::contora_cont_params, 3>& params) const {
    for (int pass = 0; pass < 3; ++pass) {
        Params& set = params[static_cast<std::size_t>(pass)];
        for (const StepLayout& layout : step_layouts()) {
            for (const EditLayout& edit : layout.edits)
                set.*edit.field = LabeledEdit(edit.number[pass])->text().toStdString();
            if (layout.flag)
                set.*layout.flag = CheckBox(layout.box[pass])->isChecked();
        }
        for (const EditLayout& edit : kNonLoopEdits)
            set.*edit.field = LabeledEdit(edit.number[pass])->text().toStdString();
    }
}
