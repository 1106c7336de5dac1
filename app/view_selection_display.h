#pragma once

// The selection lists of the CAD database shown over the drawn document: the selection (or the
// target list) in the grouping colour, erased in the background colour or given back its layer
// colours, and the geometries just unselected in their layer colours. The view and the
// off-screen bitmap must agree, so callers draw once on each.

#include "Usrvcl/TCadPaintBox.h"
#include "Usrvcl/composite2_drawing.h"
#include "mware/mware_basis.h"
#include "platform/vcl/canvas.h"

namespace view {

// The figure an entry stands for: the pattern's, or one edge of its outline as an open chain;
// false for an edge index beyond the outline.
bool EntryFigure(const mware::db_cad2::pattern_type& pattern, int element_index,
                 Usrvcl::Usrgeoms3::figure2& out);
// The figure of a pattern (or one of its edges) in the draw style with these colours, through
// the pattern's pen when it has one (a pen of a pixel or less as its centre line); false when
// the element names no edge.
bool DrawEntryFigure(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                     const mware::db_cad2::pattern_type& pattern, int element_index, TColor line,
                     TColor fill);
// A list entry in its layer's colours (the clear colour for a negative figure).
bool DrawEntryInLayerColours(Usrvcl::TAPCadBox* box, TCanvas* canvas,
                             const mware::mware_basis& db, const mware::selected_geom& entry);

// Mode 0 in the grouping colour, 1 and 4 in the background colour, 2 and 3 in the layer
// colours, any other value as 0. Entries outside the view are skipped.
void DrawSelectedGeoms(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                       int mode, bool target);
// The just-unselected list in the layer colours.
void DrawUnSelectedGeoms(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db);

} // namespace view
