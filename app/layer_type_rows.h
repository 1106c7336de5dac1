#pragma once

// The per-layer rows of the conversion dialogs: for every board of a property snapshot a
// heading (document boards) and for each of its layers a name, a layer type combo box and a
// colour swatch, 20 pixels apart. The position of a name in a combo box is the layer type
// stored. Machining boards (types 1, 2, 3, 4, 9) offer the eight machining types besides the
// six common ones; boards of type 0 are not shown.

#include "mware/prop_cad.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QScrollArea;
class QWidget;

namespace Usrvcl {

// The keys of the caption list under which the callers look up the 14 type names, in type
// order.
extern const std::array<const char*, 14> layer_type_keys;
inline constexpr int common_layer_types = 6;

struct TLayerProps {
    QLabel* name = nullptr;
    QComboBox* type = nullptr;
    QFrame* swatch = nullptr;
};

struct TBoardProps {
    QLabel* heading = nullptr;
    bool has_heading = false;
    bool skipped = false; // board type 0
    std::vector<TLayerProps> layers;
};

struct LayerRowOptions {
    bool swatches_enabled = true;
    // The layers of machining boards keep their 20 pixels but show nothing.
    bool hide_machining_layers = false;
};

bool IsMachiningBoard(mware::TCadBoardType type);

// The rows of every board of props, children of parent from y = 25 on. A click on a swatch
// calls swatch_clicked with it.
std::vector<TBoardProps> BuildLayerRows(QWidget* parent, const mware::TProp_Cad& props,
                                        const std::array<std::string, 14>& type_names,
                                        const LayerRowOptions& options,
                                        const std::function<void(QFrame*)>& swatch_clicked);

// Makes the scroll area that holds the rows tall enough to show them all, up to max_height
// pixels (more rows scroll), so that a dialog opens with its layers in view.
void FitLayerRowsArea(QScrollArea& area, const QWidget& rows, int max_height = 240);

// What the chosen types hold, for the checks of Done.
struct ChosenLayerTypes {
    bool etch = false;          // a layer of type 1 or 2
    bool outline = false;       // type 4
    bool hatch_outline = false; // type 5
};

// Writes every row's chosen type into props (board and layer order); with colours, the swatch
// colour into the layer's line and fill colours too.
ChosenLayerTypes StoreLayerTypes(const std::vector<TBoardProps>& rows, mware::TProp_Cad& props,
                                 bool colours);

// A swatch's colour as the class library's TColor (0x00BBGGRR), and back.
int SwatchColor(const QFrame* swatch);
void SetSwatchColor(QFrame* swatch, int color);

} // namespace Usrvcl
