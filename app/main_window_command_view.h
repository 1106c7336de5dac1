#pragma once

// The main window's view as the commands see it: the redraw, the shown display unit, the
// current board and layer of the layer tree, and the view control.

#include "app/commands/command_context.h"

class CadViewPanel;

class MainWindowCommandView final : public CommandView {
public:
    explicit MainWindowCommandView(CadViewPanel& view) : view_(view) {}

    void RedrawView() override;
    void DocumentLoaded() override;
    void ShowDisplayUnit(bool inch) override;
    // "Inch" for the unit box's first entry, else "mm".
    std::string GetCurrentUnit() const override;
    int DisplayUnitIndex() const override;
    int CurrentBoardHandle() const override;
    int CurrentLayerHandle() const override;
    Usrvcl::TAPCadBox& Box() override;

private:
    CadViewPanel& view_;
};
