#include "app/spindle_warning_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "app/table_message.h"

namespace {

constexpr int kWarningText = 35350;
constexpr int kCaption = 35351;
constexpr int kForceText = 35352;

QString message(int number) {
    return QString::fromStdString(TableMessage(number));
}

} // namespace

TF_WarningMsg::TF_WarningMsg(QWidget* owner) : QDialog(owner) {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("F_WarningMsg");
    setWindowTitle(utf8("警告"));
    Label1 = named(new QLabel(utf8("スピンドルが回っていない為、ヘッドを下ろせません。"), this),
                   "Label1");
    CheckBox1 = named(new QCheckBox(utf8("強制的にヘッドを下ろす"), this), "CheckBox1");
    Button1 = named(new QPushButton("OK", this), "Button1");
    Button1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(CheckBox1);
    layout->addLayout(Usrvcl::button_row({Button1}));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    setWindowTitle(message(kCaption));
    Label1->setText(message(kWarningText));
    CheckBox1->setText(message(kForceText));
}

void TF_WarningMsg::Button1Click() {
    ForceHeadDown = CheckBox1->isChecked() ? 1 : 0;
    done(1);
}

int TF_WarningMsg::ShowModal() {
    return Usrvcl::ShowModalResult(*this);
}

bool TF_WarningMsg::AskForceHeadDown(QWidget* owner) {
    TF_WarningMsg dialog(owner);
    dialog.ShowModal();
    return dialog.ForceHeadDown == 1;
}
