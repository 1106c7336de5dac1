#pragma once

// The clear type choice (unit SelectProcessClearTypeDialog): which machining geometry of a
// layer is erased before new geometry is generated into it. The caller selects item 0, shows
// the dialog and, on OK ("実行"), hands the chosen item to the deletion by story: 0 every
// pattern, 1 contour lines (story above 0), 2 hatching (story below 0), 3 the user's own
// (story 0). Cancel ("消去しない") keeps the patterns.

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TForm41 : public QDialog {
public:
    explicit TForm41(QWidget* owner);

    QGroupBox* RadioGroup1 = nullptr;
    std::array<QRadioButton*, 4> RadioGroup1Items{};
    QPushButton* Button1 = nullptr; // run (OK)
    QPushButton* Button2 = nullptr; // do not erase (Cancel)

    // -1 when no item is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
};
