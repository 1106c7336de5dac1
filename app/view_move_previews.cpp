/*
 * Shows the selection moving or turning with the pointer by drawing it with an exclusive-or pen
 * and drawing it again to remove it. StartMovePreview fills a source list and a displayed list;
 * each later step computes new figures from the source list and swaps them in through
 * replace_preview. The displayed figures and the two line ends stored in the rubber band must
 * match what is on the view, or the next removal leaves traces. Both lists have to be empty before
 * a start, because it appends.
 */
#include "app/view_move_previews.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "Usrvcl/Usrgeoms3.h"
#include "Utils/utils_math.h"
#include "app/view_document_drawing.h"
#include "app/view_selection_display.h"
#include "usrcl/geometric2/move_rotate_figure.h"

namespace view {

namespace {

using figure = mware::db_cad2::figure_type;
using preview_list = std::vector<mware::mware_basis::TPrevGeom>;

// These kinds match cases 12 and 13 of TrackRubberBand.
constexpr int kMovePreview = 12;
constexpr int kRotatePreview = 13;

int preview_kind(const figure& f) {
    return boost::get<figure::text_type>(&f.variant) ? kPreviewTextKind : 0;
}

bool is_preview(int kind) {
    return kind == kMovePreview || kind == kRotatePreview;
}

// A preview on the view that the next one has to take away.
bool preview_shown(const mware::mware_basis& db, bool skip_erase) {
    // All three must hold: the caller does not skip the removal, the stored band is not yet
    // erased, and it is a move or rotate preview rather than another band.
    return !skip_erase && !db.rubber_band_erased && is_preview(db.rubber_band.kind);
}

// Also marks the band as not erased, so it belongs after the drawing of the same two points.
void store_preview(mware::mware_basis& db, int kind, const point2& a, const point2& b) {
    db.rubber_band.kind = kind;
    db.rubber_band.x[0] = a.x();
    db.rubber_band.y[0] = a.y();
    db.rubber_band.x[1] = b.x();
    db.rubber_band.y[1] = b.y();
    db.rubber_band_erased = false;
}

point2 stored_point(const mware::mware_basis& db, int i) {
    return point2(db.rubber_band.x[i], db.rubber_band.y[i]);
}

// The figures of a selection entry as a move carries them: the whole pattern, or the edge it
// names cut out of it.
bool entry_figure(const mware::selected_geom& entry, figure& out) {
    // An entry without a pattern gives false, and StartMovePreview passes over it.
    return entry.pattern && EntryFigure(*entry.pattern, entry.element_index, out);
}

// Takes what is shown away, shows the new list and remembers it.
void replace_preview(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                     preview_list next, int kind, const point2& a, const point2& b,
                     bool skip_erase) {
    // The removal needs the old figures and the old line ends, so it must run before the list is
    // replaced and the new points are stored.
    if (preview_shown(db, skip_erase))
        DrawPreviewFigures(box, canvas, db, stored_point(db, 0), stored_point(db, 1));
    db.preview_geoms = std::move(next);
    DrawPreviewFigures(box, canvas, db, a, b);
    store_preview(db, kind, a, b);
}

} // namespace

void DrawPreviewFigures(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                        const point2& a, const point2& b) {
    // The recalls put the canvas's pen and brush back when the function returns.
    TPenRecall pen_recall(canvas->Pen());
    TBrushRecall brush_recall(canvas->Brush());
    const TColor colour = PaletteColour(db, db.system_color_index.selection);
    canvas->Pen().SetColor(colour);
    // Exclusive-or undoes itself: 0x35 with 0x0F gives 0x3A, and 0x3A with 0x0F gives 0x35 again.
    // This works only if colour, figures and line ends are the same both times.
    canvas->Pen().SetMode(pmXor);
    canvas->Pen().SetWidth(0);
    canvas->Pen().SetStyle(psDash);
    canvas->Brush().SetColor(colour);
    canvas->Brush().SetStyle(bsClear);
    const TPoint pa = box->WindowToViewport(a.x(), a.y());
    const TPoint pb = box->WindowToViewport(b.x(), b.y());
    canvas->MoveTo(pa.X, pa.Y);
    canvas->LineTo(pb.X, pb.Y);
    canvas->Pen().SetStyle(psSolid);
    canvas->Brush().SetStyle(bsSolid);
    Usrvcl::trsm2 t;
    Usrvcl::Usrgeoms3::GetTRSM2(box, t);
    for (const mware::mware_basis::TPrevGeom& entry : db.preview_geoms) {
        if (entry.second == kPreviewTextKind)
            DrawFigureBox(box, canvas, entry.first, colour);
        else
            Usrvcl::Usrgeoms3::DrawComposite2(t, canvas, entry.first, 0);
    }
}

bool StartMovePreview(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                      const point2& base, const point2& point) {
    if (db.selected_geoms.empty())
        return false;
    for (const mware::selected_geom& entry : db.selected_geoms) {
        figure source, moved;
        if (!entry_figure(entry, source) ||
            !mware::move_figure(base.x(), base.y(), point.x(), point.y(), source, moved))
            continue;
        const int kind = preview_kind(moved);
        // The source list gets its copy first, because the next line moves the figure away.
        db.preview_source_geoms.emplace_back(moved, kind, 0);
        db.preview_geoms.emplace_back(std::move(moved), kind, 0);
    }
    DrawPreviewFigures(box, canvas, db, base, point);
    store_preview(db, kMovePreview, base, point);
    return true;
}

void RubberMovePreview(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                       const point2& base, const point2& target, bool skip_erase) {
    preview_list next;
    next.reserve(db.preview_source_geoms.size());
    // Each step starts from the source figures with the whole displacement, so rounding does not
    // add up: base (10, 10) and target (25, 12) shift them by (15, 2), whatever was shown before.
    for (const mware::mware_basis::TPrevGeom& source : db.preview_source_geoms) {
        figure moved;
        mware::move_figure(base.x(), base.y(), target.x(), target.y(), source.first, moved);
        next.emplace_back(std::move(moved), source.second, 0);
    }
    replace_preview(box, canvas, db, std::move(next), kMovePreview, base, target, skip_erase);
}

void RubberRotatePreview(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                         const point2& centre, const point2& reference, const point2& target,
                         bool skip_erase) {
    double angle = 0;
    // Leaves before anything is drawn or stored, so the preview on the view and its record still
    // agree.
    if (!cutils::calc_vector_angle(centre.x(), centre.y(), reference.x(), reference.y(),
                                   target.x(), target.y(), angle) ||
        db.preview_source_geoms.empty())
        return;
    const double c = std::cos(angle), s = std::sin(angle);
    preview_list next;
    next.reserve(db.preview_source_geoms.size());
    for (const mware::mware_basis::TPrevGeom& source : db.preview_source_geoms) {
        figure turned;
        try {
            // The new list is completed before the view changes. If the third figure fails, the
            // two already turned are dropped with it and the old preview stays whole.
            if (!mware::rotate_figure(centre.x(), centre.y(), c, s, angle, source.first, turned))
                return;
        } catch (const std::runtime_error&) {
            return; // an arc that cannot take its new angles: the old preview stays
        }
        next.emplace_back(std::move(turned), source.second, 0);
    }
    // The centre and the target are stored as the ends of the dashed line. The reference is not
    // needed for the removal, as the displayed figures are already turned.
    replace_preview(box, canvas, db, std::move(next), kRotatePreview, centre, target,
                    skip_erase);
}

} // namespace view
