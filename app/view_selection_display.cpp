/*
 * Entries are painted in plain copy mode, so drawing them twice does not remove them; erasing
 * means painting them in the background colour. The public list functions choose a list and a
 * mode, and draw_entries picks the colours, drops entries that cannot or need not be drawn and
 * sends the rest to DrawEntryFigure. That function gets its geometry from EntryFigure, either the
 * whole pattern or one edge.
 */
#include "app/view_selection_display.h"

#include <cmath>

#include "Usrvcl/Usrgeoms3.h"
#include "app/view_document_drawing.h"
#include "app/view_figure_paths.h"

namespace view {

namespace {

using Usrvcl::point2;
using entry_list = std::vector<mware::selected_geom>;

struct Window {
    double left, bottom, right, top;
};

Window window_of(Usrvcl::TAPCadBox* box) {
    // Pixel y and document y may run in opposite directions, so the corners are sorted: (0, 100)
    // and (200, 0) become left 0, bottom 0, right 200, top 100.
    const point2 a = box->ViewportToWindow(0, 0);
    const point2 b = box->ViewportToWindow(box->Width(), box->Height());
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
            std::max(a.y(), b.y())};
}

// A round pen of at most one pixel across is drawn as the centre line.
bool thin_pen(Usrvcl::TAPCadBox* box, const pen_figure& pen) {
    // Pens of any other shape are never thin. The width is a difference of whole pixels, so 0 and
    // 1 pass and 2 does not.
    const auto* circle = boost::get<circle2>(&pen);
    if (!circle)
        return false;
    const double d = 2 * circle->radius;
    return std::abs(box->WindowToViewport(d, d).X - box->WindowToViewport(0, 0).X) < 2.0;
}

void draw_entries(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                  const entry_list& entries, int mode) {
    if (entries.empty())
        return;
    // DrawEntryFigure changes the pen and brush colours and does not put them back; these recalls
    // do that for the whole list.
    TPenRecall pen_recall(canvas->Pen());
    TBrushRecall brush_recall(canvas->Brush());
    const Window window = window_of(box);
    const bool layer_colours = mode == 2 || mode == 3;
    // Modes 1 and 4 paint in the background colour, 2 and 3 in each entry's layer colours, and any
    // other mode, such as 0, in the selection colour.
    const int fixed_index =
        mode == 1 || mode == 4 ? db.system_color_index.background : db.system_color_index.selection;
    const TColor fixed = PaletteColour(db, fixed_index);
    canvas->Pen().SetMode(pmCopy);
    canvas->Pen().SetStyle(psSolid);
    canvas->Brush().SetStyle(bsSolid);
    for (const mware::selected_geom& entry : entries) {
        // The null tests come first because the window test and DrawEntryInLayerColours
        // dereference these pointers. The window test takes the whole pattern, even when the entry
        // names a single edge.
        if (!entry.pattern || !entry.layer || entry.pen_index < -1 ||
            !IsPatternInWindow(*entry.pattern, window.left, window.bottom, window.right,
                               window.top))
            continue;
        if (layer_colours)
            DrawEntryInLayerColours(box, canvas, db, entry);
        else
            DrawEntryFigure(box, canvas, db, *entry.pattern, entry.element_index, fixed, fixed);
    }
}

} // namespace

bool EntryFigure(const mware::db_cad2::pattern_type& pattern, int element_index, figure2& out) {
    // A negative index means the whole pattern. An index past the last edge returns false and
    // leaves out untouched.
    if (element_index < 0) {
        out = pattern.figure();
        return true;
    }
    const auto& edges = pattern.edges();
    if (static_cast<std::size_t>(element_index) >= edges.size())
        return false;
    polyarc2 chain;
    const auto& edge = edges[static_cast<std::size_t>(element_index)];
    if (const auto* arc = boost::get<arc2>(&edge)) {
        chain.arcs.push_back(*arc);
    } else {
        const auto& line = boost::get<usrcl::geometric::line2<double>>(edge);
        // The chain holds only arcs, so a line goes in as two arcs of zero radius, one at each end
        // point: a line from (0, 0) to (4, 0) becomes a point arc at each of these.
        for (const point2& p : {line.point0(), line.point1()})
            chain.arcs.push_back(arc2(p, 0, 0, 0, p, p));
    }
    out = figure2(chain);
    return true;
}

bool DrawEntryFigure(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                     const mware::db_cad2::pattern_type& pattern, int element_index, TColor line,
                     TColor fill) {
    figure2 figure;
    if (!EntryFigure(pattern, element_index, figure))
        return false;
    Usrvcl::trsm2 t;
    Usrvcl::Usrgeoms3::GetTRSM2(box, t);
    canvas->Pen().SetColor(line);
    canvas->Brush().SetColor(fill);
    const mware::db_cad2::board_type& board = pattern.board();
    const pen_figure* pen = nullptr;
    // A pen index beyond the board's pens is treated like a pattern without a pen, which keeps the
    // lookup within the list.
    if (!pattern.without_pen() && pattern.pen_index() < board.pens().size())
        pen = &board.pens()[pattern.pen_index()].figure();
    const int style = db.draw_style;
    if (pen)
        Usrvcl::Usrgeoms3::DrawComposite2(t, canvas, figure, *pen,
                                          thin_pen(box, *pen) && style != 3 ? 0 : style);
    else
        Usrvcl::Usrgeoms3::DrawComposite2(t, canvas, figure, style);
    return true;
}

bool DrawEntryInLayerColours(Usrvcl::TAPCadBox* box, TCanvas* canvas,
                             const mware::mware_basis& db, const mware::selected_geom& entry) {
    const mware::Prop_Layer& layer = entry.layer->prop();
    // A pattern that is not positive changes only the line colour; the fill colour is the layer's
    // in both cases.
    const bool clear = !entry.pattern->prop().IsPositive();
    return DrawEntryFigure(box, canvas, db, *entry.pattern, entry.element_index,
                           static_cast<TColor>(clear ? layer.clear_color : layer.line_color),
                           static_cast<TColor>(layer.fill_color));
}

void DrawSelectedGeoms(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                       int mode, bool target) {
    draw_entries(box, canvas, db, target ? db.target_geoms : db.selected_geoms, mode);
}

void DrawUnSelectedGeoms(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db) {
    // The list is only read here, so it can be drawn on several canvases before the caller commits
    // it.
    draw_entries(box, canvas, db, db.unselected_geoms, 2);
}

} // namespace view
