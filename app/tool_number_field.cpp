#include "app/tool_number_field.h"

#include "Usrvcl/modal_runner.h"
#include "app/tool_diameter_dialog.h"
#include "mware/display_units.h"

#include <QLineEdit>
#include <QPushButton>

namespace Usrvcl {

ToolNumberField::ToolNumberField(QLineEdit* number, QLineEdit* diameter,
                                 std::vector<double>& diameters, int unit_index)
    : number_(number), diameter_(diameter), diameters_(diameters), unit_index_(unit_index) {
    QObject::connect(number_, &QLineEdit::textChanged, number_, [this] { NumberChanged(); });
}

int ToolNumberField::ToolOf(const QString& text) const {
    bool ok = false;
    const int tool = text.toInt(&ok);
    return ok && tool >= 0 && tool < static_cast<int>(diameters_.size()) ? tool : -1;
}

void ToolNumberField::ShowDiameter(int tool) {
    diameter_->setText(QString::fromStdString(
        mware::format_display_length(diameters_[static_cast<std::size_t>(tool)], unit_index_)));
}

void ToolNumberField::NumberChanged() {
    const QString text = number_->text();
    if (text.isEmpty() || text == "-")
        return; // still being typed
    const int tool = ToolOf(text);
    if (tool < 0) {
        // Setting the last valid text runs this check again, on a text that passes it.
        number_->setText(last_valid_);
        return;
    }
    last_valid_ = text;
    ShowDiameter(tool);
}

void ToolNumberField::SetTool(int tool) {
    number_->setText(QString::number(tool));
    last_valid_ = number_->text();
    if (const int shown = ToolOf(last_valid_); shown >= 0)
        ShowDiameter(shown);
}

int ToolNumberField::CurrentTool() const {
    bool ok = false;
    const int tool = number_->text().toInt(&ok);
    return ok ? tool : 0;
}

void ToolNumberField::Choose(QWidget* dialog, QPoint offset, const ToolChooserTexts& texts) {
    int tool = CurrentTool();
    {
        TForm5 chooser(false, dialog, unit_index_, tool, &diameters_);
        chooser.setWindowTitle(QString::fromStdString(texts.caption));
        chooser.Button2->setText(QString::fromStdString(texts.done));
        chooser.Button1->setText(QString::fromStdString(texts.cancel));
        chooser.move(dialog->pos() + offset);
        if (RunModal(chooser) == QDialog::Accepted)
            tool = chooser.ChosenTool();
    }
    SetTool(tool);
}

} // namespace Usrvcl
