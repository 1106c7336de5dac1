/*
 * Turns net edges into drawable figures filed by name, and separately joins the pieces of a
 * corrected layer into one result entry. Drawing goes from net to edges to point marks, then
 * through one filing function that merges or creates the named layer. Both paths append to lists
 * the caller owns, so repeated calls accumulate.
 */
#include "mware/correction_diagnosis.h"

#include "usrcl/geometric2/point_mark.h"

namespace mware {

namespace {

namespace geo = usrcl::geometric;

// A null list counts as empty here and in append, so callers may leave out parts they do not have.
std::size_t size_of(const tagged_figures* list) {
    return list != nullptr ? list->size() : 0;
}

void append(tagged_figures& to, const tagged_figures* from) {
    if (from != nullptr)
        to.insert(to.end(), from->begin(), from->end());
}

} // namespace

contour_figure point_mark(const contour_point& at, int size, int kind, TColor colour) {
    const Usrgeoms2::TPointMark<double> mark(at, size, kind, colour);
    return contour_figure(contour_figure::aux_type(mark, at));
}

// Kind comes before size here, but point_mark takes size first.
void draw_edge(const RectiformNet::edge_type& edge, int mark_kind, int mark_size, TColor colour,
               std::vector<contour_figure>& out) {
    out.push_back(contour_figure(edge_chain(edge, false, 0.0)));
    out.push_back(point_mark(edge.point0(), mark_size, mark_kind, colour));
    out.push_back(point_mark(edge.point1(), mark_size, mark_kind, colour));
}

void add_diag_figure(const contour_figure& figure, const std::string& name, TColor colour,
                     bool visible, TDiagLayers& layers) {
    if (figure.empty())
        return;
    // The first layer with the name wins and keeps its own colour and visibility; the arguments
    // matter only for a new layer.
    for (TDiagLayer& layer : layers) {
        if (layer.name == name) {
            // The group copies the old figure before assign replaces it, so earlier drawings
            // survive.
            contour_figure::group_type pair{layer.figure, figure};
            layer.figure.assign(pair);
            return;
        }
    }
    TDiagLayer made(figure, name, colour, visible);
    append_diag_layer(layers, made);
}

void add_diag_figures(std::vector<contour_figure>& figures, const std::string& name, TColor colour,
                      bool visible, TDiagLayers& layers) {
    contour_figure::group_type members(figures.begin(), figures.end());
    add_diag_figure(contour_figure(members), name, colour, visible, layers);
}

void draw_net(const RectiformNet& net, const std::string& name, TColor colour, bool visible,
              TDiagLayers& layers) {
    std::vector<contour_figure> figures;
    // Each edge gives three figures, its chain and two end marks, so 4 edges reserve 12.
    figures.reserve(3 * net.edges().size());
    for (const RectiformNet::edge_type& e : net.edges())
        draw_edge(e, 8, 0, colour, figures);
    add_diag_figures(figures, name, colour, visible, layers);
}

void assemble_layer_result(const layer_result_parts& parts, bool floatings, bool arc_poly,
                           double arcdelta, long layer_handle, layer_results& results) {
    // True means drop the floating edges: the pointer becomes null, and both the reservation and
    // the last step skip them.
    const RectiformNet* floating = floatings ? nullptr : parts.floating;
    tagged_figures result;
    result.reserve(size_of(parts.loops) + size_of(parts.extra) + size_of(parts.leftovers) +
                   size_of(parts.chained) + (parts.net ? parts.net->edges().size() : 0) +
                   (floating ? floating->edges().size() : 0));
    // The append order fixes the order of figures in the result; the source lists are copied and
    // stay unchanged.
    append(result, parts.loops);
    append(result, parts.extra);
    append(result, parts.leftovers);
    append(result, parts.chained);
    if (parts.net != nullptr)
        net_edges_to_figures(*parts.net, arc_poly, arcdelta, result);
    if (floating != nullptr)
        net_edges_to_figures(*floating, arc_poly, arcdelta, result);
    // A layer without figures gets no entry, so a handle may be absent from the results.
    if (!result.empty())
        results.emplace_back(layer_handle, std::move(result));
}

} // namespace mware
