#pragma once

// The narrow-path result list (unit ViewNarrowPathDialog): one row per gap that a search found
// or a result file held. Choosing a row shows its gap in the main window's view through the
// show callback (the whole layer, the box of the two edges or the gap itself, as the radio
// buttons say); seven buttons move the view; Apply filters the rows by a width threshold; Save
// writes the whole list as a result file (".nrw"). The dialog does no geometry itself: its
// opener fills it and the callbacks act on the view. Every length is in the display unit.

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "Utils/narrow_infomation.h"
#include "Usrvcl/Usrvars.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TSaveDialog;

// The file filter of the result files, for saving and opening.
inline constexpr const char* kNarrowResultFilter = "Result File *.nrw|*.nrw|All Files *.*|*.*";

// Box x1, y1, x2, y2; side A handle and segment index, side B handle and index; the gap's A end
// x, y and B end x, y.
using TNarrowShowCallback = std::function<void(double& x1, double& y1, double& x2, double& y2,
                                               int a_handle, int a_index, int b_handle,
                                               int b_index, double& ax, double& ay, double& bx,
                                               double& by)>;
// 0 up, 1 down, 2 left, 3 right, 4 zoom in, 5 zoom out, 6 whole view.
using TNarrowViewCallback = std::function<void(int command)>;
// Called with a result's board and layer before it is shown.
using TNarrowLayerCallback = std::function<void(int& board_handle, int& layer_handle)>;

// The text of a result row: the width in the number format, and with debug above 0 the
// patterns on both sides.
std::string NarrowResultRowText(const cutils::TNarrowInfomation& record, int debug,
                                const std::function<std::string(double)>& format);

class TForm42 : public QDialog {
public:
    // The component constructor leaves the callbacks empty.
    explicit TForm42(QWidget* owner = nullptr);
    TForm42(QWidget* owner, TNarrowShowCallback show, TNarrowViewCallback view);
    ~TForm42() override;

    QListWidget* ListBox1;
    QLabel* Label5;
    QLineEdit* Edit1;
    QPushButton* Button1; // Apply
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton3; // whole
    QRadioButton* RadioButton1; // area
    QRadioButton* RadioButton2; // narrow
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* ViewButtons[7]; // Button3 .. Button9
    QPushButton* Button10;       // save
    QPushButton* Button2;        // close
    Usrvcl::TVariableList VariableList1{nullptr};
    TSaveDialog* SaveDialog1;

    TNarrowLayerCallback LayerCallback;
    TNarrowShowCallback ShowCallback;
    TNarrowViewCallback ViewCallback;
    // The opener's list; not owned.
    const std::vector<cutils::TNarrowInfomation>* FullResults = nullptr;
    // The rows of ListBox1, one record per row.
    std::vector<cutils::TNarrowInfomation> FilteredResults;
    double NarrowMargin = 0.0;
    double MinX = 0.0, MaxX = 0.0, MinY = 0.0, MaxY = 0.0;
    int BoardHandle = 0, LayerHandle = 0;
    int DebugFlag = 0;
    bool Closed = false;
    // The number text of the rows (the main window's number format).
    std::function<std::string(double)> NumberFormat;

    // Loads the texts of section "Form42" of a caption file.
    void LoadCaptions(const std::string& caption_file);
    // Adds a row text to ListBox1.
    void AddRow(const std::string& text);

    // Event handlers.
    void FormShow();
    void ShowNarrowResult(int row);
    void ListBox1MouseUp();
    void ListBox1KeyUp(int key);
    void RadioButton1Click();
    void Button1Click();
    void Button3Click(int command);
    void Button2Click();
    void Button10Click();

    // The selected row of ListBox1; -1 for none.
    int SelectedRow() const;
    // Shows the form modally.
    int ShowModal();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    // The record's two boxes, each widened by the margin where it has no width or height.
    void Boxes(const cutils::TNarrowInfomation& record, double (&area)[4], double (&gap)[4]) const;
};
