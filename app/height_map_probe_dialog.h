#pragma once

// The dialog of Machining > "Probe height map...": the spacing of the probing grid (10 mm by
// default) and the margin it reaches beyond the board's extent, with the extent shown. Its
// texts hold the command's messages too.

#include "Usrvcl/dialog_texts.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

class THeightMapProbeDialog : public QDialog {
public:
    // The board's extent in millimetres, shown over the boxes.
    THeightMapProbeDialog(double width, double height, QWidget* owner = nullptr);

    QLabel* ExtentLabel;
    QDoubleSpinBox* SpacingEdit;
    QDoubleSpinBox* MarginEdit;
    QPushButton* Button1; // Probe
    QPushButton* Button2; // Cancel
    // "Extent", "NotSetUp", "NoSurfaceCheck", "NoPaths", "TooLarge", "NotConnected", "Progress",
    // "Point", "Probed" and the reasons of a failed point "LinkLost", "GarbledAnswer",
    // "RefusedMove", "LateAnswer".
    TDialogTexts VariableList1;

    // The section "ProbeHeightMap" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);

    double Spacing() const;
    double Margin() const;

private:
    double width_, height_;
};
