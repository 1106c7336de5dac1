#include "app/about_box.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    using Usrvcl::named;
    setObjectName("AboutBox");
    setWindowTitle(Usrvcl::utf8("バージョン情報"));
    Panel1 = named(new QFrame(this), "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ProgramIcon = named(new QLabel(Panel1), "ProgramIcon");
    ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(229, 63));
    QX = named(new QLabel(Panel1), "QX");
    Version = named(new QLabel(Panel1), "Version");
    Company = named(new QLabel(Panel1), "Company");
    Comments = named(new QLabel(Panel1), "Comments");
    Comments->setWordWrap(true);
    Label1 = named(new QLabel(Panel1), "Label1");
    auto* texts = new QVBoxLayout(Panel1);
    for (QLabel* label : {ProgramIcon, QX, Version, Company, Comments, Label1})
        texts->addWidget(label);
    OKButton = named(new QPushButton("OK", this), "OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(1); });
    auto* buttons = Usrvcl::button_row({OKButton});
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);
}

TAboutBox::~TAboutBox() {
    if (AboutBox == this)
        AboutBox = nullptr;
}

int TAboutBox::ShowModal() {
    return Usrvcl::ShowModalAs(*this, AboutBox);
}
