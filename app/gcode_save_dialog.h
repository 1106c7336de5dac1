#pragma once

// The dialog of "Save G-code...": the controller's dialect, the side the board is cut from
// (the back side mirrored about the chosen axis), the heights and the step of the passes, and
// the machining layers the program takes, each a checkable row of the list in program order.
// A side chosen checks its layers (its copper, the drill holes, the outline); the user may
// change the checks after.

#include "Usrvcl/dialog_texts.h"
#include "app/gcode_save_choice.h"
#include "gcode/machining_plan.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPushButton;

class TGcodeSaveDialog : public QDialog {
public:
    TGcodeSaveDialog(const std::vector<gcode::TProgramLayer>& layers,
                     const TGcodeSaveChoice& choice, QWidget* owner = nullptr);

    QComboBox* DialectBox;
    QComboBox* SideBox;
    QComboBox* MirrorBox;
    QDoubleSpinBox* SafeZEdit;
    QDoubleSpinBox* TravelZEdit;
    QDoubleSpinBox* StepDownEdit;
    QListWidget* LayerList;
    QPushButton* Button1; // Save
    QPushButton* Button2; // Cancel
    // The command's messages: "NoLayers", "NothingChosen", "Written", "Failed" with its reasons
    // "ToolMissing" and "NothingToMachine", and the file dialog's "Filter".
    TDialogTexts VariableList1;

    // The section "GcodeSave" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);

    // The choice as the dialog shows it, with the layers checked, in program order.
    TGcodeSaveChoice Choice() const;
    std::vector<gcode::TProgramLayer> ChosenLayers() const;

private:
    void CheckSideLayers();

    std::vector<gcode::TProgramLayer> layers_;
    TGcodeSaveChoice choice_;
};
