#pragma once

// The selection lists of the CAD database shown over the drawn document: the selection (or the
// target list) in the grouping colour, erased in the background colour or given back its layer
// colours, and the geometries just unselected in their layer colours. The view and the
// off-screen bitmap must agree, so callers draw once on each.

#include "Usrvcl/TCadPaintBox.h"
#include "mware/mware_basis.h"
#include "platform/vcl/canvas.h"

namespace view {

// Mode 0 in the grouping colour, 1 and 4 in the background colour, 2 and 3 in the layer
// colours, any other value as 0. Entries outside the view are skipped.
void DrawSelectedGeoms(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                       int mode, bool target);
// The just-unselected list in the layer colours.
void DrawUnSelectedGeoms(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db);

} // namespace view
