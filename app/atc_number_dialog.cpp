#include "app/atc_number_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/dialog_texts.h"
#include "Usrvcl/modal_runner.h"
#include "Utils/message_format.h"
#include "app/table_message.h"
#include "machine/machine_operations.h"
#include "machine/machine_state.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

namespace {

constexpr int kNotANumber = 40220;
constexpr int kOutOfRange = 40212;
constexpr int kSamePocket = 30806;

} // namespace

TATCNOInputDlg::TATCNOInputDlg(QWidget* owner) : QDialog(owner) {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("ATCNOInputDlg");
    setWindowTitle(utf8("ATC番号入力"));
    setFixedSize(300, 75);
    Label1 = named(new QLabel(utf8("新しいATC番号"), this), "Label1");
    Label1->setGeometry(8, 12, 120, 13);
    Label2 = named(new QLabel(utf8("戻すATC番号"), this), "Label2");
    Label2->setGeometry(8, 44, 120, 13);
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setGeometry(132, 9, 73, 21);
    Edit2 = named(new QLineEdit(this), "Edit2");
    Edit2->setGeometry(132, 41, 73, 21);
    Button1 = named(new QPushButton("OK", this), "Button1");
    Button1->setGeometry(220, 3, 75, 25);
    Button1->setDefault(true);
    Button2 = named(new QPushButton(utf8("ｷｬﾝｾﾙ"), this), "Button2");
    Button2->setGeometry(220, 29, 75, 25);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

bool TATCNOInputDlg::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "ATCNOInputDlg", caption_file, nullptr);
}

void TATCNOInputDlg::FormShow() {
    Edit1->setText(QString::number(NewAtcNo));
    Edit2->setText(QString::number(ReturnAtcNo));
}

bool TATCNOInputDlg::ReadPocket(QLineEdit* box, const QLabel* label, int& pocket) const {
    const std::string text = box->text().trimmed().toStdString();
    if (!TryStrToInt(text, pocket)) {
        platform::user_services().message_box(TableMessage(kNotANumber), "", platform::MB_OK);
        box->setFocus();
        return false;
    }
    const mware::TToolLimits& limits = machine::MachineState().ToolLimits();
    if (pocket < limits.AtcLower || pocket > limits.AtcUpper) {
        const std::string message = mware::FormatMessageText(
            TableMessage(kOutOfRange),
            {label->text().toStdString(), static_cast<long long>(limits.AtcLower),
             static_cast<long long>(limits.AtcUpper)});
        platform::user_services().message_box(message, "", platform::MB_OK);
        box->setFocus();
        return false;
    }
    return true;
}

void TATCNOInputDlg::Button1Click() {
    int fresh = 0, back = 0;
    if (!ReadPocket(Edit1, Label1, fresh) || !ReadPocket(Edit2, Label2, back))
        return;
    if (fresh == back) {
        platform::user_services().message_box(TableMessage(kSamePocket), "", platform::MB_OK);
        Edit1->setFocus();
        return;
    }
    NewAtcNo = fresh;
    ReturnAtcNo = back;
    // The tool in the spindle goes back to the return pocket before the new one is fetched.
    int& in_spindle = machine::MachineState().Proc.CurATC;
    const int before = in_spindle;
    in_spindle = back;
    if (Mach_ChangeTool(fresh) != 0) {
        // The link has said why; the spindle holds what it held, and the form stays open.
        in_spindle = before;
        return;
    }
    done(1);
}

int TATCNOInputDlg::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this) == 1 ? 1 : 2;
}
