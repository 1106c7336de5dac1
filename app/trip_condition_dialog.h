#pragma once

// The cutting-distance management form: one row per tool post of the machine line with its
// number, the name of its tool, the distance the tool may cut, the distance it has cut and
// its count. Distances are shown and typed in the window's display unit; a cell left as it
// was shown keeps its stored value exactly.
//
// OK checks every row: a distance or count that is not a number shows message 40220, a
// negative or too large one message 40219 (40212 for the count) with the bounds; the refused
// cell becomes the current one and the form stays open. Only when every row passes are the
// rows stored into the table and the form closed with OK. Cancel changes nothing.

#include <QDialog>

#include <string>
#include <vector>

#include "Usrvcl/dialog_texts.h"
#include "mware/post_info_table.h"

class QPushButton;
class QTableWidget;

class TIDD_TRIP_CND : public QDialog {
public:
    // The columns of the grid.
    enum Column { kNumber = 0, kName, kLimit, kCut, kCount, kColumns };
    static constexpr double kDistanceMax = 1e12; // millimetres
    static constexpr int kCountMax = 99999999;

    // Edits the first count rows of table after OK; metric is the display-unit item (0 inch).
    TIDD_TRIP_CND(mware::TPostInfoTable& table, std::size_t count, int metric,
                  QWidget* owner = nullptr);

    QTableWidget* StringGrid1;
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel
    // The column headings "C0" .. "C4" and the unit texts "Inch", "Millimetre".
    TDialogTexts VariableList1;

    // The texts of the section "IDD_TRIP_CND" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);
    // Shows the rows and the headings.
    void FormShow();
    void Button1Click();
    // 1 OK, 2 Cancel.
    int ShowModal();

    std::string CellText(int row, int column) const;
    void SetCellText(int row, int column, const std::string& text);

private:
    // Takes one row's cells into entry; false (the cell current) when one is refused.
    bool TakeRow(int row, mware::TPostInfoEntry& entry);

    mware::TPostInfoTable& table_;
    std::size_t count_;
    int metric_;
    // The texts the distance cells were shown with, two per row.
    std::vector<std::string> shown_;
};
