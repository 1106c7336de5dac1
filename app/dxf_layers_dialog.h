#pragma once

// The DXF layers dialog of the DXF import: one grid row per layer of the drawing's LAYER table
// (name, flags, colour, line type, plotted) with a check box that decides whether the layer's
// closed shapes become filled areas, and the drawing's scale and unit. Opened without a layer
// list it only shows the scale.
//
// OK ("完了") does nothing while the scale is not a number; otherwise the check boxes go into
// the caller's list and the dialog closes with 1. Cancel closes with 2 and leaves the list.

#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "Usrvcl/Usrvars.h"
#include "Utils/dxf_layer_info.h"
#include "platform/vcl/string_grid.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm8 : public QDialog {
public:
    // Without a layer list: the grid has its title row and one empty row.
    explicit TForm8(QWidget* owner = nullptr);
    // The caller's list must outlive the dialog.
    TForm8(std::vector<cutils::TDXFLayerInfo>& layers, QWidget* owner = nullptr);
    ~TForm8() override;

    // The caption file of the user's language, loaded when the dialog is shown.
    std::string CaptionFile;
    // The column titles and the unit names, overridden by the caption file.
    Usrvcl::TVariableList VariableList1{nullptr};
    // One per layer row, in row order: the row's area conversion choice.
    std::vector<bool> CheckFlags;

    QGroupBox* GroupBox2;
    TStringGrid* StringGrid1;
    QLabel* LabeledEdit3Label;
    QLineEdit* LabeledEdit3; // the scale
    QLabel* Label1;
    QComboBox* ComboBox1; // unit: 0 millimetre system, 1 inch system
    QPushButton* Button1; // done
    QPushButton* Button2; // cancel

    // Column widths, titles and unit names; the unit starts at millimetres every time.
    void FormShow();
    void StringGrid1DrawCell(TObject* sender, int col, int row, const TRect& rect, unsigned state);
    // A left release over the check box column of a layer row turns that row's flag over.
    void StringGrid1MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void Button1Click();
    // Shows the dialog modally: 1 for OK, 2 for Cancel or a closed window.
    int ShowModal();

private:
    void Build();

    std::unique_ptr<TStringGrid> grid_;
    std::vector<cutils::TDXFLayerInfo>* layers_ = nullptr;
    std::vector<cutils::TDXFLayerInfo> work_;
};

// The open DXF layers dialog; null while none is open.
extern TForm8* Form8;
