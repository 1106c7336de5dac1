#include "app/dos_number_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "Utils/message_format.h"
#include "app/table_message.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

TIDD_MANAGE::TIDD_MANAGE(QWidget* owner) : QDialog(owner) {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("IDD_MANAGE");
    setWindowTitle(utf8("条件管理番号の入力"));
    setFixedSize(334, 75);
    Label1 = named(new QLabel(utf8("読込みたい条件管理番号を入力してください。"), this), "Label1");
    Label1->setGeometry(8, 8, 240, 13);
    Label2 = named(new QLabel(utf8("条件管理番号"), this), "Label2");
    Label2->setGeometry(8, 40, 90, 13);
    IDC_EDIT1 = named(new QLineEdit(this), "IDC_EDIT1");
    IDC_EDIT1->setGeometry(104, 37, 73, 21);
    Button1 = named(new QPushButton("OK", this), "Button1");
    Button1->setGeometry(256, 3, 75, 25);
    Button1->setDefault(true);
    Button2 = named(new QPushButton(utf8("ｷｬﾝｾﾙ"), this), "Button2");
    Button2->setGeometry(256, 29, 75, 25);
    setTabOrder(IDC_EDIT1, Button1);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

void TIDD_MANAGE::FormShow() {
    IDC_EDIT1->setText("0");
}

void TIDD_MANAGE::Button1Click() {
    int number = 0;
    if (!TryStrToInt(IDC_EDIT1->text().trimmed().toStdString(), number)) {
        platform::user_services().message_box(TableMessage(40220), "", platform::MB_OK);
        return;
    }
    if (number < 0 || number > 9) {
        const std::string text =
            mware::FormatMessageText(TableMessage(20511), {0LL, 9LL});
        platform::user_services().message_box(text, "Error", platform::MB_OK);
        return;
    }
    Number = number;
    done(1);
}

int TIDD_MANAGE::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this) == 1 ? 1 : 2;
}
