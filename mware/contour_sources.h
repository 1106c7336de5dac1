#pragma once

// The copper layers an isolation-contour run converts, gathered once before the engine starts:
// every layer of kind "etch_top" (1) or "etch_bottom" (2) that holds live patterns becomes one
// side entry, in board order and layer order. An entry keeps a copy of the layer's patterns
// (rotated rectangular and macro flashes expanded into figures of their own), its element
// count, the aperture table, macros and Gerber parameters of its board, and the shift that
// brings the layer into the engine's work area. Nothing in the document changes.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "mware/db_cad2.h"
#include "mware/prop_cad.h"

#include <utility>
#include <vector>

namespace mware {

class mware_basis;

// Layer kinds of the copper sources and side codes of the entries.
inline constexpr TCadLayerType tcEtchTop = 1;
inline constexpr TCadLayerType tcEtchBottom = 2;
inline constexpr TCadLayerType tcProcsBottom = 7;
inline constexpr int side_top = 1;
inline constexpr int side_bottom = 2;

// The per-side lists: entry i of every list belongs to side entry i.
struct TContourSides {
    std::vector<std::pair<long, long>> layer_pairs;   // (board handle, layer handle)
    std::vector<std::pair<int, patterns_type>> sides; // (side code, copied patterns)
    std::vector<std::pair<int, patterns_type>> lands; // kept with the lands option only
    std::vector<long> element_counts;
    std::vector<std::vector<cutils::TAperture>> apertures;
    std::vector<cutils::macro_table> macros;
    std::vector<cutils::TGerber274Param> params;
    std::vector<std::pair<double, double>> shifts; // added to every written coordinate

    int layers_found = 0;         // source layers met, empty or not
    int layers_with_patterns = 0; // source layers that gave an entry
    // Empty source layers on boards that hold patterns elsewhere: copper the user typed for
    // this board but left empty (the untouched boards of a new document do not count).
    int empty_chosen_layers = 0;
    bool top_converted = false;
    bool bottom_converted = false;

    std::size_t size() const { return sides.size(); }
};

enum class ContourSourceStatus {
    Ready,
    TooLarge,     // a source layer does not fit the engine's work area (message 1072 shown)
    LandsRefused, // a source layer without lands and the user answered No (message 1068)
};

// Side code of a layer kind: 1 for "etch_top", 2 for "etch_bottom", 0 for any other.
int ContourSideCode(TCadLayerType kind);

// Walks the snapshot and fills sides. With keep_lands every entry also gets the layer's
// flashes without outline edges (its lands); a layer without any asks message 1068.
ContourSourceStatus PrepareContourSides(mware_basis& db, const TProp_Cad& props, bool keep_lands,
                                        TContourSides& sides);

} // namespace mware
