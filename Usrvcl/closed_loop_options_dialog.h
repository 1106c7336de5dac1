#pragma once

// The closed-loop correction options (unit RectiformDefineDialog): the layers to examine,
// ticked in a grid (board rows carry no box), the faults looked for, the automatic repairs and
// two lengths. The check fills the dialog from its settings and reads it back after OK.

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TForm15 : public QDialog {
public:
    // rows: (is a layer, name) per grid row; ticks: (unused, ticked) per row, in row order.
    TForm15(const std::vector<std::pair<bool, std::string>>& rows, QWidget* owner,
            const std::vector<std::pair<int, bool>>& ticks);

    // Per grid row: (1 board row without a box, 0 layer row; ticked).
    std::vector<std::pair<int, bool>> FRowStates;
    bool FAutoFix = false;
    bool FCloseLoops = false;
    std::string FNoLayerQuestion;

    QTableWidget* StringGrid1 = nullptr;
    QCheckBox* CheckBox(int number) const; // 1 Interrupted ... 9 reduce short edges
    QLineEdit* LabeledEdit1 = nullptr;     // processing threshold
    QLineEdit* LabeledEdit2 = nullptr;     // polygon segment length
    QPushButton* Button1 = nullptr;        // Cancel
    QPushButton* Button2 = nullptr;        // Run

    // A left-button release over a cell: the tick of a layer row flips in column 0.
    void StringGrid1MouseUp(int row, int column);
    void CheckBox5Click();
    void CheckBox6Click();
    void CheckBox7Click();
    void Button2Click();

private:
    void ShowTick(int row);
};
