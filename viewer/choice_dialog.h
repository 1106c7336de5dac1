#pragma once

// The camera choice and the resolution choice: a caption, a label, a drop-down list and OK and
// Cancel. Filled anew each time it is shown; it keeps no state of its own.

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;

namespace oculon {

class ChoiceDialog : public QDialog {
public:
    // objectName is the window's name in the language file (Form4, Form5).
    ChoiceDialog(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    void SetItems(const std::vector<std::string>& items, int selected);
    // The chosen entry's index, -1 when none is chosen.
    int Selected() const;
    QComboBox* ComboBox1() const { return combo_; }

private:
    QLabel* label_;
    QComboBox* combo_;
};

} // namespace oculon
