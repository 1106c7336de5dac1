#include "app/cad_list_kind_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "Usrvcl/radio_group_box.h"
#include "mware/program_ini.h"
#include "platform/sysutils.h"

TForm33* Form33 = nullptr;

namespace {

const char* const kSection = "SystemDefine";
const char* const kIndexKey = "APERTURE_TABLEREAD_INDEX";

} // namespace

TForm33::TForm33(QWidget* owner)
    : QDialog(owner), VariableList1{"RadioGroupIndex0=アパーチャー", "RadioGroupIndex1=ドリル"} {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("Form33");
    setWindowTitle("Form33");
    resize(258, 141);
    GroupBox1 = named(new QGroupBox(utf8("CAD種別"), this), "GroupBox1");
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    (new QVBoxLayout(GroupBox1))->addWidget(ComboBox1);
    RadioGroup1 =
        named(new Usrvcl::TRadioGroupBox(utf8("ﾘｽﾄ種別"), {"アパーチャー", "ドリル"}, 2, this),
              "RadioGroup1");
    RadioGroup1->SetItemIndex(0);
    Button1 = named(new QPushButton("Ok", this), "Button1");
    Button1->setDefault(true);
    Button2 = named(new QPushButton(utf8("キャンセル"), this), "Button2");
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
    auto* buttons = Usrvcl::button_row({Button1, Button2});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons);
}

TForm33::~TForm33() {
    if (Form33 == this)
        Form33 = nullptr;
}

void TForm33::SetCadNames(const std::vector<std::string>& names) {
    ComboBox1->clear();
    for (const std::string& name : names)
        ComboBox1->addItem(QString::fromStdString(name));
    ComboBox1->setCurrentIndex(-1);
}

void TForm33::SetListKindItems(const TDialogTexts& texts) {
    RadioGroup1->SetItemText(0, texts.Text("RadioGroupIndex0"));
    RadioGroup1->SetItemText(1, texts.Text("RadioGroupIndex1"));
}

void TForm33::FormShow() {
    std::string text;
    int index = -1;
    if (mware::GetIniValue(kSection, kIndexKey, text))
        index = StrToIntDef(text, -1);
    ComboBox1->setCurrentIndex(index >= 0 && index < ComboBox1->count() ? index : -1);
}

void TForm33::Button1Click() {
    const int index = ComboBox1->currentIndex();
    if (index < 0)
        return;
    mware::WriteIniValue(kSection, kIndexKey, std::to_string(index));
    done(1);
}

bool TForm33::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "Form33", caption_file, &VariableList1);
}

int TForm33::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalAs(*this, Form33);
}

bool TForm33::ReadAsApertures() const {
    return RadioGroup1->ItemIndex() == 0;
}

int TForm33::CadKind() const {
    return ComboBox1->currentIndex();
}
