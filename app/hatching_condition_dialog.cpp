/*
 * Builds the hatching condition form in code, fills its layer rows on the first show and checks
 * the entries before it closes with OK. The constructor creates the controls and then binds a tool
 * field to each pair of number and diameter boxes. The caller sets FProps and the message texts
 * before showing, because the rows are built from FProps only once. Button4Click runs the checks
 * in order and leaves the dialog open at the first failure, while Cancel rejects without storing
 * the layer types.
 */
#include "app/hatching_condition_dialog.h"
#include "Usrvcl/dialog_controls.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Usrvcl::named;
using Usrvcl::utf8;

bool is_number(const QLineEdit* edit, double& value) {
    return TryStrToFloat(edit->text().toStdString(), value);
}

} // namespace

// BuildControls comes first because the tool fields take the edits it creates. Index k joins a
// number box, a diameter box and entry k of the tool numbers.
TForm21::TForm21(const std::vector<double>& tool_diameters, QWidget* owner, int unit_index,
                 std::vector<int>* tool_numbers)
    : QDialog(owner), FToolDiameters(tool_diameters), FToolNumbers(tool_numbers),
      FUnitIndex(unit_index) {
    BuildControls();
    const std::array<QLineEdit*, 3> numbers = {LabeledEdit1, LabeledEdit5, LabeledEdit6};
    for (std::size_t k = 0; k < 3; ++k) {
        tool_fields_.push_back(std::make_unique<Usrvcl::ToolNumberField>(
            numbers[k], Edits[k], FToolDiameters, FUnitIndex));
        // A null or short list leaves the remaining fields without a preset: with two entries,
        // only the fine and medium tools are set.
        if (FToolNumbers && FToolNumbers->size() > k)
            tool_fields_.back()->SetTool((*FToolNumbers)[k]);
    }
}

TForm21::~TForm21() = default;

void TForm21::BuildControls() {
    setObjectName("Form21");
    setWindowTitle(utf8("ハッチング作成条件"));
    // The layout keeps every control at least at its natural size; the first show grows the
    // design size to it (see showEvent).
    resize(511, 398);
    setSizeGripEnabled(true);

    GroupBox4 = named(new QGroupBox(utf8("レイヤー設定")), "GroupBox4");
    ScrollBox1 = named(new QScrollArea, "ScrollBox1");
    rows_ = new QWidget;
    const std::tuple<const char*, const char*, int> headings[] = {
        {"Label1", "レイヤー名", 4}, {"Label3", "レイヤータイプ", 180}, {"Label4", "表示色", 320}};
    for (const auto& [name, text, x] : headings)
        named(new QLabel(utf8(text), rows_), name)->move(x, 4);
    named(new QLabel(utf8("表示状態"), rows_), "Label2")->hide();
    ScrollBox1->setWidget(rows_);
    ScrollBox1->setWidgetResizable(true);
    (new QVBoxLayout(GroupBox4))->addWidget(ScrollBox1);

    auto* conditions = named(new QGroupBox(utf8("諸条件")), "GroupBox2");
    auto* form = new QFormLayout(conditions);
    LabeledEdit2 = named(new QLineEdit, "LabeledEdit2");
    LabeledEdit4 = named(new QLineEdit, "LabeledEdit4");
    // The labels of the labelled edits, named as the caption files name them.
    form->addRow(named(new QLabel(utf8("重複率：")), "LabeledEdit2.EditLabel"), LabeledEdit2);
    form->addRow(named(new QLabel(utf8("削除判定閾値")), "LabeledEdit4.EditLabel"), LabeledEdit4);
    auto* direction = named(new QGroupBox(utf8("ハッチング方向")), "GroupBox3");
    auto* directions = new QHBoxLayout(direction);
    RadioButton1 = named(new QRadioButton(utf8("Ｘ方向")), "RadioButton1");
    RadioButton2 = named(new QRadioButton(utf8("Ｙ方向")), "RadioButton2");
    RadioButton1->setChecked(true);
    directions->addWidget(RadioButton1);
    directions->addWidget(RadioButton2);
    form->addRow(direction);

    auto* tools = named(new QGroupBox(utf8("ツール")), "GroupBox1");
    auto* grid = new QGridLayout(tools);
    const char* const captions[3] = {"細径：", "中径：", "太径："};
    const char* const box_names[3] = {"CheckBox1", "CheckBox2", "CheckBox3"};
    const char* const number_names[3] = {"LabeledEdit1", "LabeledEdit5", "LabeledEdit6"};
    const char* const edit_names[3] = {"Edit1", "Edit2", "Edit3"};
    // The button names run against the rows: row 0 holds Button3 and row 2 holds Button1. The
    // click passes k + 1, so Button3 sends tag 1 for the fine tool.
    const char* const button_names[3] = {"Button3", "Button2", "Button1"};
    std::array<QLineEdit*, 3> numbers{};
    for (int k = 0; k < 3; ++k) {
        CheckBoxes[k] = named(new QCheckBox(utf8(captions[k])), box_names[k]);
        CheckBoxes[k]->setChecked(true);
        numbers[k] = named(new QLineEdit, number_names[k]);
        Edits[k] = named(new QLineEdit, edit_names[k]);
        // The user can't type a diameter here, yet NumbersPass parses this box, so it must hold a
        // number before Done goes through.
        Edits[k]->setReadOnly(true);
        Edits[k]->setEnabled(false);
        ChooseButtons[k] = named(new QPushButton(utf8("参照")), button_names[k]);
        grid->addWidget(CheckBoxes[k], k, 0);
        grid->addWidget(numbers[k], k, 1);
        grid->addWidget(Edits[k], k, 2);
        grid->addWidget(ChooseButtons[k], k, 3);
        // k is captured by value because the loop variable is gone when the click arrives.
        connect(ChooseButtons[k], &QPushButton::clicked, this, [this, k] { Button3Click(k + 1); });
    }
    LabeledEdit1 = numbers[0];
    LabeledEdit5 = numbers[1];
    LabeledEdit6 = numbers[2];
    form->addRow(tools);
    ComboBox1 = named(new QComboBox, "ComboBox1");
    ComboBox2 = named(new QComboBox, "ComboBox2");
    form->addRow(named(new QLabel(utf8("ハッチング対象")), "Label5"), ComboBox1);
    form->addRow(named(new QLabel(utf8("領域指定方法")), "Label6"), ComboBox2);

    Button4 = named(new QPushButton(utf8("完了")), "Button4");
    Button4->setDefault(true);
    Button5 = named(new QPushButton(utf8("キャンセル")), "Button5");
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button4);
    buttons->addWidget(Button5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox4, 1);
    layout->addWidget(conditions);
    layout->addLayout(buttons);
}

// Qt can send several show events in a dialog's life; shown_ limits the filling and the growing to
// the first, so later shows keep the rows and the size.
void TForm21::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        FormShow();
        // Follows FormShow so that the size hint can take in the new rows. Width and height grow
        // separately: 511 by 398 against a hint of 560 by 350 gives 560 by 398.
        resize(size().expandedTo(sizeHint()));
    }
    QDialog::showEvent(event);
}

void TForm21::FormShow() {
    if (!FProps)
        return;
    Usrvcl::LayerRowOptions options;
    options.swatches_enabled = false;
    options.hide_machining_layers = true;
    FBoardRows = Usrvcl::BuildLayerRows(rows_, *FProps, FLayerTypeNames, options, nullptr);
    Usrvcl::FitLayerRowsArea(*ScrollBox1, *rows_);
}

// Tags count from 1 and the fields from 0, so tag 3 opens the chooser of tool_fields_[2]; other
// tags are ignored.
void TForm21::Button3Click(int tag) {
    if (tag < 1 || tag > 3)
        return;
    tool_fields_[static_cast<std::size_t>(tag - 1)]->Choose(this, QPoint(10, 50), FChooserTexts);
}

// All five boxes must hold a number, the diameters even of tools whose check box is cleared, and
// at least one tool must be ticked. A failure shows no message; Button4Click just returns.
bool TForm21::NumbersPass() const {
    double value = 0.0;
    for (const QLineEdit* edit : {LabeledEdit2, LabeledEdit4, Edits[0], Edits[1], Edits[2]})
        if (!is_number(edit, value))
            return false;
    return CheckBoxes[0]->isChecked() || CheckBoxes[1]->isChecked() || CheckBoxes[2]->isChecked();
}

void TForm21::Button4Click() {
    if (!NumbersPass())
        return;
    double overlap = 0.0;
    is_number(LabeledEdit2, overlap);
    // The range is half open: 0 and 99.9 pass, while -1 and 100 bring up FRangeMessage.
    if (overlap < 0.0 || overlap >= 100.0) {
        platform::user_services().message_box(FRangeMessage, "Error", platform::MB_OK);
        return;
    }
    // Has to run before the method check, which needs to know whether an outline or a hatch
    // outline layer was chosen. Without FProps nothing is stored and a default result stands in.
    const Usrvcl::ChosenLayerTypes chosen =
        FProps ? Usrvcl::StoreLayerTypes(FBoardRows, *FProps, false) : Usrvcl::ChosenLayerTypes{};
    const int method = ComboBox2->currentIndex();
    // Only methods 1 and 2 depend on a layer. Index 0 passes, and so does -1, which a combo box
    // gives when nothing is selected.
    const std::string* missing = method == 1 && !chosen.outline         ? &FNoOutlineMessage
                                 : method == 2 && !chosen.hatch_outline ? &FNoHatchOutlineMessage
                                                                        : nullptr;
    if (missing) {
        platform::user_services().message_box(*missing, "Error", platform::MB_OK);
        return;
    }
    accept();
}
