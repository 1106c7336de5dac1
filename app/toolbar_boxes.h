#pragma once

// The tool bar of the view with its four boxes, left to right: the current layer (ComboBox4),
// the aperture of new figures (ComboBox3), the snap mode (ComboBox2) and the display unit
// (ComboBox1). The snap and unit boxes are filled at the first showing from the caption texts
// and preset from the settings; a choice in the snap box is the database's point snap, one in
// the unit box shows every size in that unit.

#include <memory>

class TComponent;
class TCustomComboBox;
class TToolBar;
class TWinControl;
class ToolBarBoxesHost;
class ApertureBox;
class LayerBox;
struct ProgramSettings;
namespace mware {
class mware_basis;
} // namespace mware

class ToolBarBoxes {
public:
    // The bar ("ToolBar1") and its boxes are components of the owner, the bar on the parent.
    ToolBarBoxes(TComponent* owner, TWinControl* parent, mware::mware_basis& database,
                 const ProgramSettings& settings, std::unique_ptr<ToolBarBoxesHost> host);
    ~ToolBarBoxes();
    ToolBarBoxes(const ToolBarBoxes&) = delete;
    ToolBarBoxes& operator=(const ToolBarBoxes&) = delete;

    // The snap box (grid, point, free, auto, on line) filled from the caption texts and preset
    // from the settings; its entry is the database's snap mode.
    void FillSnapBox();
    void SnapChanged();
    // The unit box (inch, millimetre) filled from the caption texts, preset from the settings.
    void FillUnitBox();
    // A unit chosen: the aperture box lists its sizes in it.
    void UnitSelected();
    // The aperture box rebuilt for the current board.
    void RebuildApertures();
    // The layer box shows the current layer; with `rebuild_apertures` the aperture box is
    // rebuilt for its board.
    void ShowCurrentLayer(bool rebuild_apertures);

    TToolBar* ToolBar1 = nullptr;
    TCustomComboBox* ComboBox1 = nullptr;
    TCustomComboBox* ComboBox2 = nullptr;
    TCustomComboBox* ComboBox3 = nullptr;
    TCustomComboBox* ComboBox4 = nullptr;
    std::unique_ptr<ApertureBox> Apertures;
    std::unique_ptr<LayerBox> Layers;
    // 0 inch, 1 millimetre, 2 none chosen.
    int displayUnit = 1;
    // Set while the list of one of the four boxes is dropped down: the wheel leaves the view
    // alone then.
    bool comboDroppedDown = false;

private:
    void CreateBoxes(TComponent* owner, TWinControl* parent);

    mware::mware_basis& database_;
    const ProgramSettings& settings_;
    std::unique_ptr<ToolBarBoxesHost> host_;
};
