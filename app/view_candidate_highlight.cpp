#include "app/view_candidate_highlight.h"

#include "Usrvcl/Usrgeoms3.h"
#include "app/view_document_drawing.h"
#include "app/view_selection_display.h"

namespace view {

namespace {

// The entry's second geometry (a candidate of kind 3 names two) in the same colours.
void draw_second_geometry(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                          const mware::selected_geom& c) {
    if (c.kind != 3 || !c.second_pattern)
        return;
    DrawEntryFigure(box, canvas, db, *c.second_pattern, c.second_element_index,
                    canvas->Pen().Color(), canvas->Brush().Color());
}

} // namespace

void DrawCandidateHighlight(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                            int index) {
    const int count = static_cast<int>(db.candidate_geoms.size());
    const int current = db.highlighted_candidate;
    if (count == 0 || index == current || index < -1 || index >= count ||
        (index == -1 && (current < 0 || current >= count)))
        return;
    const mware::selected_geom& c =
        db.candidate_geoms[static_cast<std::size_t>(index == -1 ? current : index)];
    if (!c.pattern || !c.layer || c.pen_index < -1)
        return;
    TPenRecall pen_recall(canvas->Pen());
    TBrushRecall brush_recall(canvas->Brush());
    canvas->Pen().SetMode(pmCopy);
    canvas->Pen().SetStyle(psSolid);
    canvas->Brush().SetStyle(bsSolid);
    bool drawn;
    if (index == -1) {
        drawn = DrawEntryInLayerColours(box, canvas, db, c);
    } else {
        const TColor colour = PaletteColour(db, db.system_color_index.rubber_band);
        drawn = DrawEntryFigure(box, canvas, db, *c.pattern, c.element_index, colour, colour);
    }
    if (!drawn)
        return;
    draw_second_geometry(box, canvas, db, c);
    db.highlighted_candidate = index;
}

void DrawPreviewCandidateHighlight(Usrvcl::TAPCadBox* box, TCanvas* canvas,
                                   mware::mware_basis& db, int index) {
    const int count = static_cast<int>(db.preview_geoms.size());
    const int current = db.highlighted_preview;
    if (count == 0 || index == current || index < -1 || index >= count ||
        (index == -1 && (current < 0 || current >= count)))
        return;
    TPenRecall pen_recall(canvas->Pen());
    TBrushRecall brush_recall(canvas->Brush());
    const int colour_index =
        index == -1 ? db.system_color_index.background : db.system_color_index.selection;
    const TColor colour = PaletteColour(db, colour_index);
    canvas->Pen().SetColor(colour);
    canvas->Pen().SetMode(pmCopy);
    canvas->Pen().SetWidth(0);
    canvas->Pen().SetStyle(psSolid);
    canvas->Brush().SetColor(colour);
    canvas->Brush().SetStyle(bsClear);
    Usrvcl::trsm2 t;
    Usrvcl::Usrgeoms3::GetTRSM2(box, t);
    const auto& entry = db.preview_geoms[static_cast<std::size_t>(index == -1 ? current : index)];
    Usrvcl::Usrgeoms3::DrawComposite2(t, canvas, entry.first, db.draw_style);
    db.highlighted_preview = index;
}

} // namespace view
