#pragma once

// The highlight of the pick candidate under consideration: drawn on the view's own canvas in
// the rubber-band colour, taken away by drawing the candidate again in its layer colours. The
// database keeps which candidate is highlighted, so the highlight can be taken away without
// the caller knowing which one it was. It never reaches the off-screen bitmap.

#include "Usrvcl/TCadPaintBox.h"
#include "mware/mware_basis.h"
#include "platform/vcl/canvas.h"

namespace view {

// Index 0 or more highlights that candidate and makes it current; -1 redraws the current one in
// its layer colours and makes none current. Nothing happens for an empty candidate list, the
// index already current, an index below -1 or beyond the list, or -1 with none current. A new
// index does not take the old highlight away: callers that want one highlight call -1 first.
void DrawCandidateHighlight(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                            int index);

// The same protocol for the figures a command offers to choose from (the database's displayed
// preview list): index 0 or more draws that figure in the grouping colour, -1 draws the current
// one in the background colour, which wipes it; the caller then gives the selection and target
// lists back their layer colours. An index beyond the list draws nothing and keeps the current.
void DrawPreviewCandidateHighlight(Usrvcl::TAPCadBox* box, TCanvas* canvas,
                                   mware::mware_basis& db, int index);

} // namespace view
