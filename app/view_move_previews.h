#pragma once

// The move and rotate previews: while a command waits for the target point, the selection is
// shown where the click would put it, in the grouping colour with an exclusive-or pen, with a
// dashed line from the base point (or the centre) to the pointer. The database's preview source
// list holds the selection's figures as they are, the displayed list the same figures as shown;
// the preview is stored as rubber-band kind 12 (move) or 13 (rotate), so that the next preview
// or DrawRubberBand removes exactly what is on the view.

#include "Usrvcl/TCadPaintBox.h"
#include "mware/mware_basis.h"
#include "platform/vcl/canvas.h"

namespace view {

using Usrvcl::point2;

// The kind a preview entry of a text has: it is shown as its bounding rectangle.
inline constexpr int kPreviewTextKind = 7;

// Appends the selection's figures, moved by point - base, to both preview lists (an entry that
// names one edge gives that edge alone) and shows them with the line from base to point. The
// callers pass base = point, so the figures are shown where they are. False, nothing drawn,
// for an empty selection.
bool StartMovePreview(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                      const point2& base, const point2& point);
// The preview moved by target - base.
void RubberMovePreview(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                       const point2& base, const point2& target, bool skip_erase);
// The preview turned about the centre by the angle from the reference direction to the
// target's. A target or reference on the centre, or a figure that cannot be turned, changes
// nothing.
void RubberRotatePreview(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                         const point2& centre, const point2& reference, const point2& target,
                         bool skip_erase);

// With the preview pen: the dashed line from a to b, then every displayed figure solid (texts
// as their bounding rectangles). Drawn twice it leaves the view as it was.
void DrawPreviewFigures(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                        const point2& a, const point2& b);

} // namespace view
