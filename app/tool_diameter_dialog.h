#pragma once

// The tool diameter list (unit ConditionDefineDialog): tools numbered from 0 with their
// diameters in the display unit. In editing mode the user edits the list (rows cleared drop a
// tool, a value typed into the empty last row adds one); in choosing mode the user picks a
// row. Done writes the list back into the caller's vector in both modes; a text that is not a
// number keeps the dialog open and the caller's list whole.

#include "mware/tool_diameter_list.h"

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;
class QTableWidget;

class TForm5 : public QDialog {
public:
    // diameters: the caller's list in millimetres, replaced on Done; unit_index 0 shows inch.
    TForm5(bool editing, QWidget* owner, int unit_index, int current_tool,
           std::vector<double>* diameters);

    // Grid row r holds tool r (the heading is the table's header); one empty row ends it.
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr; // Cancel
    QPushButton* Button2 = nullptr; // Done

    // Shown when an edited cell is no number; set by editing callers.
    std::string FErrorText;

    void SetDiameterHeading(const std::string& text);
    void Button2Click();
    // The tool the current row stands for (the caller's "current row minus 1").
    int ChosenTool() const;

private:
    std::vector<double>* FDiameters;
    int FUnitIndex;
    std::vector<mware::ShownDiameter> FShownRows;
};
