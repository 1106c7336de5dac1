#include "app/contour_param_dialog.h"

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "app/contora_detail_params.h"
#include "mware/display_units.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/color_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using Usrvcl::named;
using Usrvcl::utf8;

bool is_integer(const QString& text) {
    int value = 0;
    return TryStrToInt(text.toStdString(), value);
}

bool is_number(const QString& text, double& value) {
    return TryStrToFloat(text.toStdString(), value);
}

} // namespace

TForm9::TForm9(mware::TProp_Cad* props, QWidget* owner, int unit_index,
               std::vector<int>* tool_numbers, const std::vector<double>& tool_diameters,
               bool conversion_mode)
    : QDialog(owner), FProps(props), FToolDiameters(tool_diameters), FToolNumbers(tool_numbers),
      FConversionMode(conversion_mode), FUnitIndex(unit_index),
      FUnitRatio(mware::display_unit_factor(unit_index)) {
    BuildControls();
    for (int k : {6, 7, 8})
        Edit(k)->setText("0");
    for (int k = 0; k < 3; ++k) {
        tool_fields_.push_back(std::make_unique<Usrvcl::ToolNumberField>(
            Edit(3 + k), Edit(6 + k), FToolDiameters, FUnitIndex));
        if (FToolNumbers && static_cast<int>(FToolNumbers->size()) > k)
            tool_fields_.back()->SetTool((*FToolNumbers)[static_cast<std::size_t>(k)]);
    }
    VariableList1.SetValue("OUTLINE_LABEL7", "外加工用");
    VariableList1.SetValue("OUTLINE_LABEL8", "内加工用");
    VariableList1.SetValue("OUTLINE_GROUPBOX2", "工具");
    VariableList1.SetValue("MillingCaption", "輪郭線抽出の設定");
    VariableList1.SetValue("OutlineCaption", "外形加工線作成の設定");
}

TForm9::~TForm9() = default;

void TForm9::BuildControls() {
    setObjectName("Form9");
    setWindowTitle(utf8("レイヤー設定"));
    // The layout keeps every control at least at its natural size; the first show grows the
    // design size to it (see showEvent).
    resize(511, 419);
    setSizeGripEnabled(true);

    // Parents first, so that the controls are found by name while the form is being built.
    GroupBox1 = named(new QGroupBox(utf8("レイヤー設定"), this), "GroupBox1");
    ScrollBox1 = named(new QScrollArea, "ScrollBox1");
    rows_ = new QWidget;
    for (auto [number, text, x] :
         {std::tuple{1, "レイヤー名", 4}, std::tuple{3, "レイヤータイプ", 180},
          std::tuple{4, "表示色", 320}}) {
        auto* heading = named(new QLabel(utf8(text), rows_), QStringLiteral("Label%1").arg(number));
        heading->move(x, 4);
    }
    named(new QLabel(utf8("表示状態"), rows_), "Label2")->hide();
    ScrollBox1->setWidget(rows_);
    ScrollBox1->setWidgetResizable(true);
    (new QVBoxLayout(GroupBox1))->addWidget(ScrollBox1);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, utf8("基本設定"));
    PageControl1->addTab(TabSheet2, utf8("ネガデータ設定"));

    auto* basic = new QGridLayout(TabSheet1);
    auto edit = [](int number) {
        return named(new QLineEdit, QStringLiteral("Edit%1").arg(number));
    };
    auto label = [](int number, const char* text) {
        return named(new QLabel(utf8(text)), QStringLiteral("Label%1").arg(number));
    };
    basic->addWidget(label(5, "繰り返し回数："), 0, 0);
    basic->addWidget(edit(1), 0, 1);
    basic->addWidget(label(6, "重複率（％）："), 1, 0);
    basic->addWidget(edit(2), 1, 1);
    basic->addWidget(label(12, "間隙："), 1, 0);
    basic->addWidget(edit(9), 1, 1);
    GroupBox2 = named(new QGroupBox(utf8("輪郭線")), "GroupBox2");
    auto* tools = new QGridLayout(GroupBox2);
    tools->addWidget(label(10, "ツール番号"), 0, 1);
    tools->addWidget(label(11, "ツール直径"), 0, 2);
    const char* const row_captions[3] = {"１回目：", "２回目：", "３回目："};
    for (int k = 0; k < 3; ++k) {
        tools->addWidget(label(7 + k, row_captions[k]), k + 1, 0);
        tools->addWidget(edit(3 + k), k + 1, 1);
        QLineEdit* diameter = edit(6 + k);
        diameter->setReadOnly(true);
        diameter->setEnabled(false);
        tools->addWidget(diameter, k + 1, 2);
        auto* choose = named(new QPushButton(utf8("参照")), QStringLiteral("Button%1").arg(3 + k));
        tools->addWidget(choose, k + 1, 3);
        connect(choose, &QPushButton::clicked, this, [this, k] { Button3Click(k + 1); });
    }
    basic->addWidget(GroupBox2, 2, 0, 1, 2);
    auto box = [](int number, const char* text) {
        return named(new QCheckBox(utf8(text)), QStringLiteral("CheckBox%1").arg(number));
    };
    basic->addWidget(box(2, "２回目以降はランドのみ作成"), 3, 0, 1, 2);
    basic->addWidget(box(4, "外形加工線に間隙を設ける"), 4, 0, 1, 2);
    basic->addWidget(box(5, "隙間を後処理で細径で"), 5, 0, 1, 2);
    basic->addWidget(box(6, "隙間を前処理で細径で"), 6, 0, 1, 2);
    basic->addWidget(box(7, "事前にクリアランスチェック"), 7, 0, 1, 2);
    CheckBox(4)->setChecked(true);
    for (int hidden : {4, 5, 6, 7})
        CheckBox(hidden)->hide();
    Label(12)->hide();
    Edit(9)->hide();

    auto* negative = new QVBoxLayout(TabSheet2);
    negative->addWidget(box(3, "ネガデータ"));
    RadioGroup1 = named(new QGroupBox(utf8("ネガ範囲指定方法")), "RadioGroup1");
    auto* items = new QHBoxLayout(RadioGroup1);
    RadioGroup1Items = {new QRadioButton(utf8("矩形指定")),
                        new QRadioButton(utf8("基板外形指定変更状態有効化"))};
    for (QRadioButton* item : RadioGroup1Items)
        items->addWidget(item);
    RadioGroup1Items[0]->setChecked(true);
    negative->addWidget(RadioGroup1);
    negative->addWidget(box(8, "外輪郭のみ作成"));
    GroupBox3 = named(new QGroupBox(utf8("Contoraパラメータ")), "GroupBox3");
    auto* engine = new QVBoxLayout(GroupBox3);
    engine->addWidget(box(1, "抜きのベクトルを逆転する"));
    auto* details = named(new QPushButton(utf8("外部コマンド詳細パラメータ")), "Button6");
    engine->addWidget(details);
    negative->addWidget(GroupBox3);
    connect(details, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != 0 && !PageControl1Changing())
            PageControl1->setCurrentIndex(0);
    });

    auto* done = named(new QPushButton(utf8("完了")), "Button1");
    done->setDefault(true);
    auto* cancel = named(new QPushButton(utf8("キャンセル")), "Button2");
    connect(done, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(done);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
}

QLabel* TForm9::Label(int number) const {
    return findChild<QLabel*>(QStringLiteral("Label%1").arg(number));
}
QLineEdit* TForm9::Edit(int number) const {
    return findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
}
QCheckBox* TForm9::CheckBox(int number) const {
    return findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(number));
}
QPushButton* TForm9::Button(int number) const {
    return findChild<QPushButton*>(QStringLiteral("Button%1").arg(number));
}

void TForm9::ShowLayerListControls() {
    for (QWidget* control : std::initializer_list<QWidget*>{GroupBox3, Button(6), CheckBox(2),
                                                            CheckBox(3), PageControl1})
        control->hide();
}

void TForm9::ShowOutlineControls(double gap_mm) {
    FOutlineMode = true;
    CheckBox(1)->setChecked(true);
    Label(7)->setText(QString::fromStdString(VariableList1.GetValue("OUTLINE_LABEL7")));
    Label(8)->setText(QString::fromStdString(VariableList1.GetValue("OUTLINE_LABEL8")));
    GroupBox2->setTitle(QString::fromStdString(VariableList1.GetValue("OUTLINE_GROUPBOX2")));
    Edit(1)->setText("1");
    Edit(2)->setText("0");
    Edit(9)->setText(QString::fromStdString(mware::format_display_length(gap_mm, FUnitIndex)));
    for (QWidget* control : std::initializer_list<QWidget*>{Label(12), Edit(9), CheckBox(4)})
        control->show();
    for (QWidget* control : std::initializer_list<QWidget*>{
             Label(5), Label(6), Label(9), Edit(1), Edit(2), Edit(5), Edit(8), Button(5), GroupBox3,
             CheckBox(2), CheckBox(3), CheckBox(8)})
        control->hide();
    PageControl1->setTabVisible(1, false);
    PageControl1->setTabEnabled(1, false);
    PageControl1->setTabText(1, QString());
}

int TForm9::RadioGroup1ItemIndex() const {
    return RadioGroup1Items[1]->isChecked() ? 1 : RadioGroup1Items[0]->isChecked() ? 0 : -1;
}

void TForm9::SetRadioGroup1ItemIndex(int index) {
    if (index == 0 || index == 1)
        RadioGroup1Items[static_cast<std::size_t>(index)]->setChecked(true);
}

void TForm9::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        FormShow();
        resize(size().expandedTo(sizeHint()));
    }
    QDialog::showEvent(event);
}

void TForm9::FormShow() {
    if (!FConversionMode) {
        Edit(1)->hide();
        Edit(2)->hide();
        GroupBox2->hide();
        GroupBox1->setMinimumHeight(293);
    } else {
        setWindowTitle(QString::fromStdString(
            VariableList1.GetValue(FOutlineMode ? "OutlineCaption" : "MillingCaption")));
    }
    if (FProps) {
        Usrvcl::LayerRowOptions options;
        options.swatches_enabled = !FConversionMode;
        options.hide_machining_layers = FConversionMode;
        FBoardRows = Usrvcl::BuildLayerRows(rows_, *FProps, FLayerTypeNames, options,
                                            [this](QFrame* swatch) { ShapeMouseUp(swatch); });
        Usrvcl::FitLayerRowsArea(*ScrollBox1, *rows_);
    }
    if (FContoure)
        FContoure->params[1].offset = true;
}

void TForm9::Button3Click(int tag) {
    if (tag < 1 || tag > 3)
        return;
    tool_fields_[static_cast<std::size_t>(tag - 1)]->Choose(this, QPoint(50, 50), FChooserTexts);
}

void TForm9::ShapeMouseUp(QFrame* swatch) {
    TColorDialog dialog(nullptr);
    dialog.Color = static_cast<TColor>(Usrvcl::SwatchColor(swatch));
    if (dialog.Execute())
        Usrvcl::SetSwatchColor(swatch, static_cast<int>(dialog.Color));
}

bool TForm9::PageControl1Changing() const {
    return !FOutlineMode;
}

bool TForm9::NumbersPass() const {
    double value = 0.0;
    if (!is_integer(Edit(1)->text()))
        return false;
    for (int number : {2, 6, 7, 8})
        if (!is_number(Edit(number)->text(), value))
            return false;
    double overlap = 0.0;
    is_number(Edit(2)->text(), overlap);
    if (overlap < 0.0 || overlap >= 100.0) {
        platform::user_services().message_box(
            FRangeMessage, QApplication::applicationDisplayName().toStdString(), platform::MB_OK);
        return false;
    }
    int repeat = 0;
    TryStrToInt(Edit(1)->text().toStdString(), repeat);
    return repeat >= 0;
}

double TForm9::FirstToolDiameter() const {
    double diameter = 0.0;
    std::string shown;
    const int tool = tool_fields_[0]->CurrentTool();
    if (!Edit(3)->text().isEmpty() && tool >= 0 && tool < static_cast<int>(FToolDiameters.size())) {
        diameter = FToolDiameters[static_cast<std::size_t>(tool)];
        shown = mware::format_display_length(diameter, FUnitIndex);
    }
    if (!mware::take_display_length(shown, Edit(6)->text().toStdString(), FUnitIndex, diameter))
        diameter = 0.0;
    return diameter;
}

void TForm9::WriteOffsetDistance() {
    if (!FContoure)
        return;
    const std::string distance = FloatToStr(FirstToolDiameter() * FRadiusRatio);
    for (mware::contora_cont_params& set : FContoure->params)
        set.offset_value = distance;
}

void TForm9::Button1Click() {
    if (FConversionMode && !NumbersPass())
        return;
    const Usrvcl::ChosenLayerTypes chosen =
        FProps ? Usrvcl::StoreLayerTypes(FBoardRows, *FProps, !FConversionMode)
               : Usrvcl::ChosenLayerTypes{};
    const auto confirmed = [](const std::string& question) {
        return platform::user_services().message_box(question, "Confirmation",
                                                     platform::MB_YESNO) == platform::IDYES;
    };
    if (FConversionMode && !FOutlineMode) {
        if (!chosen.etch && !confirmed(FNoLayerMessage))
            return;
        if (CheckBox(3)->isChecked() && RadioGroup1ItemIndex() == 1 && !chosen.outline) {
            platform::user_services().message_box(FNegativeOutlineMessage, "Error",
                                                  platform::MB_OK);
            return;
        }
    }
    if (FConversionMode && FOutlineMode) {
        if (!chosen.outline && !confirmed(FNoLayerMessage))
            return;
        double gap = 0.0;
        if (!is_number(Edit(9)->text(), gap) || gap < 0.0)
            return;
    }
    WriteOffsetDistance();
    accept();
}

void TForm9::Button6Click() {
    if (!FContoure)
        return;
    TForm40 steps(this);
    WriteOffsetDistance();
    auto& params = FContoure->params;
    params[1].offset = true;
    steps.LoadFromParams(params, FContoure->engine_version);
    if (Usrvcl::RunModal(steps) != QDialog::Accepted)
        return;
    std::array<mware::contora_cont_params, 3> edited = params;
    steps.StoreToParams(edited);
    for (std::size_t pass = 0; pass < 3; ++pass) {
        mware::contora_cont_params& set = params[pass];
        const mware::contora_cont_params& from = edited[pass];
        set.smooth = from.smooth;
        set.offset = from.offset;
        set.loop_tolerance = from.loop_tolerance;
        set.outline_grid = from.outline_grid;
        set.arc_to_line = from.arc_to_line;
        set.delete_size = from.delete_size;
        if (pass == 0) {
            set.loop = from.loop;
            set.offset_value = from.offset_value;
            set.loop_apt = from.loop_apt;
            set.non_loop_layer = from.non_loop_layer;
            set.non_loop_aperture = from.non_loop_aperture;
            set.error_end_aperture = from.error_end_aperture;
        }
        // The tolerances of the later passes count only while their smoothing is on.
        if (pass == 0 || from.smooth) {
            set.smooth_line = from.smooth_line;
            set.smooth_arc = from.smooth_arc;
            set.smooth_circle = from.smooth_circle;
            set.smooth_arc_max = from.smooth_arc_max;
        }
    }
}
