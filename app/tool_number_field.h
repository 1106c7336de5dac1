#pragma once

// One tool row of the conversion dialogs: a tool-number edit and the read-only edit beside it
// that shows the tool's diameter. The number edit never keeps an invalid tool: while the user
// types, an empty text or a lone "-" waits; anything else that is not a tool of the diameter
// list falls back to the last valid text. The "参照" button opens the tool diameter list to
// choose from.

#include <QPoint>
#include <QString>

#include <string>
#include <vector>

class QLineEdit;
class QWidget;

namespace Usrvcl {

// The caption of the tool chooser and of its Done and Cancel buttons.
struct ToolChooserTexts {
    std::string caption;
    std::string done;
    std::string cancel;
};

class ToolNumberField {
public:
    // diameters (millimetres, by tool number) and unit_index belong to the dialog and outlive
    // the field; unit_index 0 shows inch.
    ToolNumberField(QLineEdit* number, QLineEdit* diameter, std::vector<double>& diameters,
                    int unit_index);

    // Writes the tool into the number edit (checked like typing), keeps the result as the last
    // valid text and shows the diameter when the result is a tool of the list.
    void SetTool(int tool);
    // The check run on every change of the number edit.
    void NumberChanged();
    // The edit's number; 0 when it holds none.
    int CurrentTool() const;
    // The tool chooser in choosing mode at offset from the dialog's top left: the chosen tool
    // on OK, the current one otherwise, written back through SetTool.
    void Choose(QWidget* dialog, QPoint offset, const ToolChooserTexts& texts);

    QLineEdit* Number() const { return number_; }
    QLineEdit* Diameter() const { return diameter_; }

private:
    // The tool of a text, or -1 when it is not one of the list.
    int ToolOf(const QString& text) const;
    void ShowDiameter(int tool);

    QLineEdit* number_;
    QLineEdit* diameter_;
    std::vector<double>& diameters_;
    int unit_index_;
    QString last_valid_;
};

} // namespace Usrvcl
