#pragma once

// The land condition dialog (unit RandDefineDialog): the land combinations of a condition
// record as a grid of side, pad (an artwork entry with shape and size) and hole. In editing
// mode the side is changed through a popup menu and pad and hole through a choice list, and
// Done writes the lands back into the record in place; in choosing mode the grid is
// read-only and the caller takes the current row as a land number.

#include "Usrvcl/Usrvars.h"
#include "mware/mw_conditions.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;

class TForm25 : public QDialog {
public:
    TForm25(QWidget* owner, int unit_index, bool edit_mode, mware::TMWConditions* conditions);

    // Grid row made current at show time; -1 leaves it alone.
    int FStartRow = -1;
    std::array<std::string, 3> FSideTexts;
    std::vector<std::string> FPadChoices;
    std::vector<std::string> FHoleChoices;
    int FClickCol = -1;
    int FClickRow = -1;

    // Grid row i holds land i (the heading is the table's header).
    QTableWidget* StringGrid1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QPushButton* Button2 = nullptr; // Done
    QPushButton* Button3 = nullptr; // Cancel
    Usrvcl::TVariableList VariableList1{nullptr};

    void FormShow();
    // A mouse button released over the grid at pos (the grid's own coordinates).
    void StringGrid1MouseUp(Qt::MouseButton button, QPoint pos);
    // A side of the popup menu (0 top, 1 bottom, 2 both) into the clicked cell.
    void PopupMenu1Popup(int tag);
    // A mouse button released over entry item of the choice list (-1 none).
    void ListBox1MouseUp(Qt::MouseButton button, int item);
    void FormKeyUp(int key);
    void Button2Click();
    // The land the current row stands for (the caller's "current row minus 1").
    int ChosenLand() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPad(int row, int position);
    void SetHole(int row, int hole);
    void OpenChoices(const std::vector<std::string>& choices, QPoint pos, int width, bool place);
    void SetCell(int row, int column, const std::string& text);
    std::string Cell(int row, int column) const;

    mware::TMWConditions* FConditions;
    double FUnitRatio;
    bool FEditMode;
    bool shown_ = false;
};
