#include "Usrvcl/clear_type_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm41::TForm41(QWidget* owner) : QDialog(owner) {
    setObjectName("Form41");
    resize(185, 128);
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName("RadioGroup1");
    auto* items = new QVBoxLayout(RadioGroup1);
    const char* const texts[4] = {"全部", "輪郭線のみ", "ﾊｯﾁﾝｸﾞのみ", "ユーザー作成のみ"};
    for (std::size_t i = 0; i < RadioGroup1Items.size(); ++i) {
        RadioGroup1Items[i] = new QRadioButton(QString::fromUtf8(texts[i]), RadioGroup1);
        items->addWidget(RadioGroup1Items[i]);
    }
    Button1 = new QPushButton(QString::fromUtf8("実行"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(QString::fromUtf8("消去しない"), this);
    Button2->setObjectName("Button2");
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1, 1);
    layout->addLayout(buttons);
}

int TForm41::ItemIndex() const {
    for (std::size_t i = 0; i < RadioGroup1Items.size(); ++i)
        if (RadioGroup1Items[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

void TForm41::SetItemIndex(int index) {
    if (index >= 0 && index < static_cast<int>(RadioGroup1Items.size()))
        RadioGroup1Items[static_cast<std::size_t>(index)]->setChecked(true);
}
