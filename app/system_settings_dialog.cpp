#include "app/system_settings_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "Usrvcl/radio_group_box.h"
#include "mware/program_ini.h"
#include "platform/sysutils.h"

TForm22* Form22 = nullptr;

namespace {

const char* const kSection = "SystemDefine";
const char* const kNoAutoReadKey = "DO_NOT_AUTO_CADTABLE_READ";

Usrvcl::TRadioGroupBox* yes_no_group(const char* name, const char* title, QWidget* parent) {
    return Usrvcl::named(
        new Usrvcl::TRadioGroupBox(Usrvcl::utf8(title), {"する", "しない"}, 2, parent), name);
}

} // namespace

TForm22::TForm22(QWidget* owner)
    : QDialog(owner), VariableList1{"RdioGroup1_0=する", "RdioGroup1_1=しない"} {
    setObjectName("Form22");
    setWindowTitle("Form22");
    resize(240, 329);
    using Usrvcl::named;
    using Usrvcl::utf8;
    LabeledEdit1 = named(new QLineEdit(this), "LabeledEdit1");
    LabeledEdit3 = named(new QLineEdit(this), "LabeledEdit3");
    LabeledEdit2 = named(new QLineEdit(this), "LabeledEdit2");
    LabeledEdit4 = named(new QLineEdit(this), "LabeledEdit4");
    auto* numbers = new QFormLayout;
    numbers->addRow(named(new QLabel(utf8("要素認識範囲"), this), "LabeledEdit1Label"),
                    LabeledEdit1);
    numbers->addRow(named(new QLabel(utf8("認識候補最大数"), this), "LabeledEdit3Label"),
                    LabeledEdit3);
    numbers->addRow(named(new QLabel(utf8("計測少数以下桁数"), this), "LabeledEdit2Label"),
                    LabeledEdit2);
    numbers->addRow(named(new QLabel(utf8("バックアップ単位"), this), "LabeledEdit4Label"),
                    LabeledEdit4);
    RadioGroup6 = yes_no_group("RadioGroup6", "自動バックアップ", this);
    RadioGroup2 = named(new Usrvcl::TRadioGroupBox(utf8("カーソル形状"), {"矢印", "十字"}, 2, this),
                        "RadioGroup2");
    RadioGroup2->hide();
    RadioGroup5 = yes_no_group("RadioGroup5", "他ＣＡＤリストの自動読み込み", this);
    RadioGroup4 = yes_no_group("RadioGroup4", "終了時コンディションファイルの保存", this);
    RadioGroup3 = yes_no_group("RadioGroup3", "コンディションファイル保存の問いあわせ", this);
    RadioGroup1 = yes_no_group("RadioGroup1", "フォルダ名ヒント表示", this);
    Button4 = named(new QPushButton(utf8("完了"), this), "Button4");
    Button4->setDefault(true);
    Button5 = named(new QPushButton(utf8("キャンセル"), this), "Button5");
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { done(2); });

    auto* buttons = Usrvcl::button_row({Button4, Button5});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numbers);
    for (QWidget* group : {static_cast<QWidget*>(RadioGroup6), static_cast<QWidget*>(RadioGroup2),
                           static_cast<QWidget*>(RadioGroup5), static_cast<QWidget*>(RadioGroup4),
                           static_cast<QWidget*>(RadioGroup3), static_cast<QWidget*>(RadioGroup1)})
        layout->addWidget(group);
    layout->addLayout(buttons);
}

TForm22::~TForm22() {
    if (Form22 == this)
        Form22 = nullptr;
}

void TForm22::FormShow() {
    // Item texts the list lacks keep the design texts.
    const auto take = [this](Usrvcl::TRadioGroupBox* group, int item, const char* key) {
        const std::string text = VariableList1.Text(key);
        if (!text.empty())
            group->SetItemText(item, text);
    };
    take(RadioGroup1, 0, "RdioGroup1_0");
    take(RadioGroup1, 1, "RdioGroup1_1");
    take(RadioGroup2, 0, "RdioGroup2_0");
    take(RadioGroup2, 1, "RdioGroup2_1");
    bool no_auto_read = true;
    if (!mware::GetIniValueBool(kSection, kNoAutoReadKey, no_auto_read))
        no_auto_read = true;
    RadioGroup5->SetItemIndex(no_auto_read ? 1 : 0);
}

void TForm22::Button4Click() {
    for (const QLineEdit* edit : {LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4}) {
        int value = 0;
        if (!TryStrToInt(edit->text().toStdString(), value))
            return;
    }
    mware::WriteIniValueBool(kSection, kNoAutoReadKey, RadioGroup5->ItemIndex() == 1);
    done(1);
}

bool TForm22::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "Form22", caption_file, &VariableList1);
}

int TForm22::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalAs(*this, Form22);
}
