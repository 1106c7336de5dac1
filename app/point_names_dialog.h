#pragma once

// The special points form: the names of the document's mark points, one per row, and the
// action the user chooses for the selected one: confirm, change, add or delete. Rows up to the
// protected row number belong to the system: they are grey and cannot be selected.

#include <QDialog>

#include <string>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TForm10 : public QDialog {
public:
    // The action chosen: none, "Ok", "変更", "追加", "削除".
    enum Action { kNone = 0, kConfirm = 1, kChange = 2, kAdd = 3, kDelete = 4 };

    explicit TForm10(QWidget* owner = nullptr);

    QTableWidget* StringGrid1;
    QPushButton* Button1; // Ok
    QPushButton* Button2; // change
    QPushButton* Button3; // add
    QPushButton* Button4; // delete
    QPushButton* Button5; // cancel
    QGroupBox* GroupBox1; // position (shown only)
    QLineEdit* LabeledEdit1;
    QLineEdit* LabeledEdit2;

    int FAction = kNone;
    // Rows 0 to this number are the system's; set before the names.
    int FProtectedRow = -1;

    // One row per name.
    void SetNames(const std::vector<std::string>& names);
    // Whether the row can be selected: only rows above the protected row number.
    bool StringGrid1SelectCell(int column, int row) const;
    // The selected row; -1 when none.
    int SelectedRow() const;
    bool LoadCaptions(const std::string& caption_file);
    // 1 for the four action buttons, 2 for cancel.
    int ShowModal();
};
