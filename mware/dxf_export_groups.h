#pragma once

// The document's layers as the DXF writer takes them: one named group of flat figures per
// exported layer and one LAYER record per group.

#include <string>
#include <vector>

#include "Utils/dxf_basis.h"
#include "mware/cad_kinds.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad.h"
#include "usrcl/io/composite2_prim.h"

namespace mware {

// The DXF layer name of a layer: the CAM name of its type, "Pattern_Top" or "Pattern_Bottom"
// for the copper sides, else its own name with its dots (up to one per CAM name looked at)
// turned into underscores, since other programs take a dot in a layer name for a separator.
std::string DXFLayerName(const std::string& layer_name, TCadLayerType layer_type);

// Appends the flat figures of one pattern: a flash as a circle of radius 0 at its position, a
// text as itself, a full circle as a circle, every other figure as its chains with the
// pattern's closed flag. Auxiliary figures give nothing.
void AppendDXFFigures(const mware_basis::pattern_type& pattern,
                      cutils::TGeometricDatasComposite& group);

// Puts every visible layer that is not a user layer into the drawing, board by board in model
// order, its entities on its DXF layer name, and fills the LAYER table with one record per
// exported layer (two layers of one name give two records). Texts name their styles from
// `font_names`. Raises std::runtime_error for an arc that no polyline bulge can describe.
void BuildDXFExport(const mware_basis& database, const TProp_Cad& props,
                    const std::vector<std::string>& font_names, cutils::Tdxf_basis& document);

} // namespace mware
