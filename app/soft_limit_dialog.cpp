#include "app/soft_limit_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "app/typed_values.h"
#include "mware/display_units.h"

namespace {

using Usrvcl::named;
using Usrvcl::utf8;

// A box of two corners, each with an X and a Y edit; the edits are named prefix + "0X" ...
QGroupBox* corner_box(QWidget* parent, const char* name, const char* title, const char* prefix,
                      QLineEdit* (&edits)[4]) {
    auto* box = named(new QGroupBox(utf8(title), parent), name);
    auto* grid = new QGridLayout(box);
    grid->addWidget(named(new QLabel("X", box), QString(name) + "X"), 0, 1);
    grid->addWidget(named(new QLabel("Y", box), QString(name) + "Y"), 0, 2);
    const char* const corners[2] = {"下限", "上限"};
    for (int corner = 0; corner < 2; ++corner) {
        grid->addWidget(named(new QLabel(utf8(corners[corner]), box),
                              QString(name) + "Corner" + QString::number(corner)),
                        corner + 1, 0);
        for (int axis = 0; axis < 2; ++axis) {
            QLineEdit*& edit = edits[corner * 2 + axis];
            edit = named(new QLineEdit(box), QString(prefix) + QString::number(corner) +
                                                 (axis == 0 ? "X" : "Y"));
            grid->addWidget(edit, corner + 1, axis + 1);
        }
    }
    return box;
}

std::string text_of(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

} // namespace

TSoftLimitDlg1::TSoftLimitDlg1(mware::TSoftLimits& limits, int metric, QWidget* owner)
    : QDialog(owner), VariableList1({"Inch=inch", "Millimetre=mm", "Steps=パルス"}),
      limits_(limits), metric_(metric) {
    setObjectName("SoftLimitDlg1");
    setWindowTitle(utf8("ソフトリミット一時設定"));
    QLineEdit* table[4];
    QLineEdit* manual[4];
    GroupBox1 = corner_box(this, "GroupBox1", "テーブル", "SLimit", table);
    GroupBox2 = corner_box(this, "GroupBox2", "手操作", "MSLimit", manual);
    SLimit0X = table[0], SLimit0Y = table[1], SLimit1X = table[2], SLimit1Y = table[3];
    MSLimit0X = manual[0], MSLimit0Y = manual[1], MSLimit1X = manual[2], MSLimit1Y = manual[3];
    GroupBox3 = named(new QGroupBox("Z", this), "GroupBox3");
    ZSLimitEdit = named(new QLineEdit(GroupBox3), "ZSLimitEdit");
    auto* z = new QHBoxLayout(GroupBox3);
    z->addWidget(ZSLimitEdit);
    ZUnitLabel = named(new QLabel(utf8("パルス"), GroupBox3), "ZUnitLabel");
    z->addWidget(ZUnitLabel);
    UnitLabel = named(new QLabel(this), "UnitLabel");
    CheckBox1 = named(new QCheckBox(utf8("ソフトリミットを有効にする"), this), "CheckBox1");
    OKBtn = named(new QPushButton("OK", this), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = named(new QPushButton(utf8("キャンセル"), this), "CancelBtn");
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(UnitLabel), static_cast<QWidget*>(GroupBox1),
                       static_cast<QWidget*>(GroupBox2), static_cast<QWidget*>(GroupBox3),
                       static_cast<QWidget*>(CheckBox1)})
        layout->addWidget(w);
    layout->addLayout(Usrvcl::button_row({OKBtn, CancelBtn}));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

bool TSoftLimitDlg1::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "SoftLimitDlg1", caption_file, &VariableList1);
}

std::vector<TSoftLimitDlg1::Field> TSoftLimitDlg1::Fields(mware::TSoftLimits& l) const {
    const auto shown = [this](std::size_t i) { return i < shown_.size() ? shown_[i] : ""; };
    return {{SLimit0X, &l.SLimit0.x, shown(0)},   {SLimit0Y, &l.SLimit0.y, shown(1)},
            {SLimit1X, &l.SLimit1.x, shown(2)},   {SLimit1Y, &l.SLimit1.y, shown(3)},
            {MSLimit0X, &l.MSLimit0.x, shown(4)}, {MSLimit0Y, &l.MSLimit0.y, shown(5)},
            {MSLimit1X, &l.MSLimit1.x, shown(6)}, {MSLimit1Y, &l.MSLimit1.y, shown(7)}};
}

void TSoftLimitDlg1::FormShow() {
    UnitLabel->setText(QString::fromStdString(VariableList1.Text(metric_ ? "Millimetre" : "Inch")));
    ZUnitLabel->setText(QString::fromStdString(VariableList1.Text("Steps")));
    shown_.clear();
    mware::TSoftLimits limits = limits_;
    // Inch takes a decimal more, so a typed millimetre value shows about as finely.
    for (const Field& field : Fields(limits)) {
        shown_.push_back(mware::format_display_length(*field.value, metric_, metric_ ? 3 : 4));
        field.edit->setText(QString::fromStdString(shown_.back()));
    }
    ZSLimitEdit->setText(QString::number(limits_.ZSLimit));
    CheckBox1->setChecked(limits_.SLimitFlag);
}

void TSoftLimitDlg1::Refused(QLineEdit* edit) {
    edit->setFocus();
    edit->selectAll();
}

bool TSoftLimitDlg1::CornersInOrder(const mware::TSoftLimits& l) {
    struct Pair {
        double lower, upper;
        QLineEdit* edit;
    };
    const Pair pairs[] = {{l.SLimit0.x, l.SLimit1.x, SLimit1X},
                          {l.SLimit0.y, l.SLimit1.y, SLimit1Y},
                          {l.MSLimit0.x, l.MSLimit1.x, MSLimit1X},
                          {l.MSLimit0.y, l.MSLimit1.y, MSLimit1Y}};
    for (const Pair& p : pairs)
        if (p.upper < p.lower) {
            const double factor = mware::display_unit_factor(metric_);
            RefuseTypedValue(kRealOutOfRange, {text_of(p.edit), p.lower / factor, kReach / factor});
            Refused(p.edit);
            return false;
        }
    return true;
}

void TSoftLimitDlg1::OKBtnClick() {
    mware::TSoftLimits limits = limits_;
    for (const Field& field : Fields(limits))
        if (!TakeLengthInRange(field.shown, text_of(field.edit), metric_, -kReach, kReach,
                               *field.value)) {
            Refused(field.edit);
            return;
        }
    if (!CornersInOrder(limits))
        return;
    // A Z limit left as shown is kept, as a position is.
    const std::string z_text = text_of(ZSLimitEdit);
    int z = limits.ZSLimit;
    if (z_text != std::to_string(limits.ZSLimit) &&
        !TakeIntegerInRange(z_text, 0, kZStepsMax, z)) {
        Refused(ZSLimitEdit);
        return;
    }
    limits.ZSLimit = z;
    limits.SLimitFlag = CheckBox1->isChecked();
    limits_ = limits;
    done(1);
}

int TSoftLimitDlg1::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this);
}
