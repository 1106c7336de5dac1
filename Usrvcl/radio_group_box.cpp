#include "Usrvcl/radio_group_box.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace Usrvcl {

TRadioGroupBox::TRadioGroupBox(const QString& title, const std::vector<std::string>& items,
                               int columns, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    const int column_count = columns > 0 ? columns : 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(QString::fromStdString(items[i]), this);
        button->setObjectName(QString("Item%1").arg(i));
        group_->addButton(button, static_cast<int>(i));
        const int index = static_cast<int>(i);
        layout->addWidget(button, index / column_count, index % column_count);
        items_.push_back(button);
    }
}

int TRadioGroupBox::ItemIndex() const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

void TRadioGroupBox::SetItemIndex(int index) {
    if (index >= 0 && index < Count()) {
        items_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; it lets go while the choice is cleared.
    group_->setExclusive(false);
    for (QRadioButton* button : items_)
        button->setChecked(false);
    group_->setExclusive(true);
}

void TRadioGroupBox::SetItemText(int index, const std::string& text) {
    if (index >= 0 && index < Count())
        items_[static_cast<std::size_t>(index)]->setText(QString::fromStdString(text));
}

} // namespace Usrvcl
