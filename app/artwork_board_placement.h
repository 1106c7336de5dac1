#pragma once

// Where the Gerber load puts a plot: the plots of one board (the same name before their
// layer's part, mware/artwork_layer_kind.h) share one board named after them, so the copper,
// the outline and the masks of a KiCad, Eagle or Altium board are the layers of one board and
// not a board each; the layer of a copper or outline plot takes its layer type, which the
// conversions look for. A plot whose macros cannot share the board's gets a board of its own
// named by its path.

#include <string>
#include <vector>

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "usrcl/io/composite2_prim.h"
#include "mware/cad_kinds.h"

namespace mware {
class mware_basis;
struct TProp_Cad;
} // namespace mware

struct ArtworkPlacement {
    int board = -1;
    // True when the plot joined a board of the document; else the board is new.
    bool joined = false;
    // The layer type of the plot's layers.
    mware::TCadLayerType layer_type = 0;
    // The board's layers before the plot's were added.
    std::vector<int> layers_before;
};

// Finds or adds the board of the plot at `path`, inside the caller's undo step; when it joins
// a board, the pens of `lists` are moved to the places of their shapes in the board's table.
ArtworkPlacement PlaceArtworkPlot(mware::mware_basis& db, mware::TProp_Cad& props,
                                  const std::string& path,
                                  const std::vector<cutils::TAperture>& apertures,
                                  const cutils::TGerber274Param& format,
                                  const cutils::macro_table& macros,
                                  std::vector<cutils::TGeometricDatasComposite>& lists);

// After the plot's layers were loaded: gives them the plot's layer type.
void TypePlacedLayers(mware::mware_basis& db, const ArtworkPlacement& placement);

// After a failed load: takes back what the placement added (the new board, or the layers the
// plot began on a joined board).
void TakeBackPlacement(mware::mware_basis& db, mware::TProp_Cad& props,
                       const ArtworkPlacement& placement);
