#pragma once

// The program's information window: a grid its users fill line by line (one text per row) or
// cell by cell (tables of up to seven columns), saved as a text file on request. The detail
// command fills it with the listing of the selected objects (ShowObjectInfo); the machining
// time report shows its extra buttons, which open the machining condition commands.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "Usrvcl/dialog_texts.h"
#include "mware/element_information.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TForm3 : public QDialog {
public:
    explicit TForm3(QWidget* owner = nullptr);
    ~TForm3() override;

    QTableWidget* StringGrid1;
    QLabel* Label1;
    QPushButton* Button2; // save
    QPushButton* Button3; // close
    QPushButton* Button6; // contour conditions
    QPushButton* Button5; // outline conditions
    QPushButton* Button4; // drill conditions
    QPushButton* Button1; // OK
    QCheckBox* CheckBox1; // show the end time while machining
    TDialogTexts VariableList1;

    double FUnitRatio = 1.0;
    int FDebugInfo = 1;
    int FDecimals = 3;
    // Which button closed the window: 0 close, 1 contour, 2 outline, 3 drill, 99 OK.
    int FCloseCode = 0;
    int FSaveFirstCol = 0;
    int FSaveLastCol = 0;
    // The machining time report's text that marks a row in silver and red (message 4100).
    std::string FReportMarkText;
    // The machining condition commands of the three extra buttons (contour, outline, drill).
    std::function<void(int which)> FOpenConditions;

    // Writes the text into column 0 of the last row and appends a row: the grid always ends
    // with an empty row.
    void AddLine(const std::string& text);
    void SetCell(int column, int row, const std::string& text);
    std::string Cell(int column, int row) const;
    int RowCount() const;
    // The listing of the selected objects.
    void ShowObjectInfo(const std::vector<mware::TDBInformation>& records);
    // Writes rows 1 to the last, columns FSaveFirstCol to FSaveLastCol joined by ",", each
    // followed by a line feed, into the file the save dialog gives; false when none was chosen
    // or the file cannot be written (reported).
    bool Button2Click();
    // Fill and text colours of a cell as the grid draws it.
    void CellColours(int column, int row, QColor& fill, QColor& text) const;
    bool LoadCaptions(const std::string& caption_file);
    // Shows the window modally; FCloseCode tells which button closed it.
    int ShowModal();

private:
    void Close(int code);
    std::string Number(double value) const;
    std::string Length(double value) const;
    std::string Text(const char* key) const { return VariableList1.Text(key); }
    void ListPathVertices(const cutils::TutilsPath& path);
};

// The program-wide choice to show the end time during a machining run (CheckBox1).
extern bool ShowEndTime;
// The open window; null while none is.
extern TForm3* Form3;
