#pragma once

// A radio group: a titled box of radio buttons laid out in columns, with the item index of the
// chosen button (-1 none), as the dialogs' radio groups are read and set.

#include <QGroupBox>

#include <string>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace Usrvcl {

class TRadioGroupBox : public QGroupBox {
public:
    TRadioGroupBox(const QString& title, const std::vector<std::string>& items, int columns,
                   QWidget* parent);

    int ItemIndex() const;
    // An index outside the items clears the choice.
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    QRadioButton* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void SetItemText(int index, const std::string& text);

private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> items_;
};

} // namespace Usrvcl
