#include "viewer/choice_dialog.h"

#include "platform/interface_language.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace oculon {

ChoiceDialog::ChoiceDialog(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent), label_(new QLabel(caption, this)), combo_(new QComboBox(this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setMinimumSize(220, 112);
    resize(212, 85);
    label_->setObjectName("Label1");
    label_->setGeometry(4, 6, 204, 16);
    combo_->setObjectName("ComboBox1");
    combo_->setGeometry(1, 24, 210, 22);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK1");
    ok->setGeometry(52, 54, 75, 25);
    auto* cancel = new QPushButton(QString::fromUtf8(platform::in_user_language("Cancel", "キャンセル")), this);
    cancel->setObjectName("Cancel1");
    cancel->setGeometry(132, 54, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ChoiceDialog::SetItems(const std::vector<std::string>& items, int selected) {
    combo_->clear();
    for (const std::string& item : items)
        combo_->addItem(QString::fromStdString(item));
    combo_->setCurrentIndex(selected);
}

int ChoiceDialog::Selected() const {
    return combo_->currentIndex();
}

} // namespace oculon
