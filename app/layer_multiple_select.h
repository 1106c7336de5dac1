#pragma once

// The layer list of the post-processing test: the layers to show together are ticked like
// check boxes, and the user chooses which kind of machining layer to show and whether the
// display is reversed.

#include <array>

#include "app/layer_choice_dialog.h"

class QRadioButton;
namespace Usrvcl {
class TRadioGroupBox;
}

class TLayerMultipleSelect : public TLayerListDialog {
public:
    explicit TLayerMultipleSelect(QWidget* owner = nullptr);
    ~TLayerMultipleSelect() override;

    static constexpr int kProcessKinds = 10;
    QGroupBox* GroupBox2; // the kind of machining layer
    // The radio buttons in the order of their kinds 0 to 9.
    std::array<QRadioButton*, kProcessKinds> ProcessKindButtons{};
    Usrvcl::TRadioGroupBox* RadioGroup1; // display direction: normal, reversed
    // The kind of the first chosen radio button; 0 after construction.
    int FProcessKind = 0;

    // A left click on the grid cell (column, row): a mark cell of rows 1..n flips its tick.
    void StringGrid1MouseUp(int column, int row);
    void Button4Click();
    // Shows the dialog modally: 1 for OK, 2 for Cancel.
    int ShowModal();
};

// The open list; null while none is.
extern TLayerMultipleSelect* LayerMultipleSelect;
