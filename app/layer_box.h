#pragma once

// The layer box of the tool bar: every layer of every board, in document order; the layer
// chosen becomes the current one (where new figures go), and a layer of another board brings
// that board's apertures into the aperture box. While a point, text or path command runs, the
// layers of the drill boards are refused.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TCustomComboBox;
class ToolBarBoxesHost;
namespace mware {
class mware_basis;
} // namespace mware

class LayerBox {
public:
    // One entry behind each line of the box, in the same order.
    struct TCBLayerTable {
        std::string layerName;
        std::int32_t boardKind = 0;
        std::int32_t boardHandle = 0;
        std::int32_t layerHandle = 0;
    };

    LayerBox(TCustomComboBox& box, const mware::mware_basis& database, ToolBarBoxesHost& host);

    // The box and its table from the snapshot, the current layer chosen in it.
    void Rebuild();
    // A choice in the box.
    void Changed();
    // The box shows the current layer.
    void ShowCurrentLayer();
    // The box's entry now is the one a refused choice returns to.
    void RememberChoice();

    std::vector<TCBLayerTable> LayerComboTable;
    // Runs when a choice moved the current layer to another board.
    std::function<void()> OnBoardChanged;

private:
    int IndexOfCurrentLayer() const;
    bool RefusedByPointEntry(int board_handle) const;

    TCustomComboBox& box_;
    const mware::mware_basis& database_;
    ToolBarBoxesHost& host_;
    // The entry a refused layer choice returns to.
    int previousLayerBoxIndex = -1;
};
