#pragma once

// The CAD model's figures as DXF entity records, for the writer: lines, arcs, circles, points,
// polylines (arcs as bulges) and texts, one layer per figure list.

#include "Utils/dxf_basis.h"
#include "usrcl/io/composite2_prim.h"

#include <string>
#include <vector>

namespace cutils {

// Appends the records of every figure of the lists to the document's ENTITIES list, each on
// the layer of its list's name. A figure list's `second` is the figure's closed flag; a text's
// style indexes `font_names`. Raises std::runtime_error for an arc that no bulge can describe.
void MakeDXFEntities(Tdxf_basis& document, const std::vector<TGeometricDatasComposite>& groups,
                     const std::vector<std::string>& font_names);

} // namespace cutils
