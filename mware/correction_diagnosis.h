#pragma once

// How the closed-loop correction reports: net edges and points become diagnosis figures with
// point marks, figures are filed by name into diagnosis layers, and the corrected figures of a
// layer are assembled into its result.

#include "mware/contour_nets.h"
#include "mware/contour_records.h"

#include <string>
#include <vector>

namespace mware {

using contour_point = RectiformNet::point_type;

// A point mark as a diagnosis figure: an auxiliary figure at the point carrying the mark.
contour_figure point_mark(const contour_point& at, int size, int kind, TColor colour);

// Appends the edge as an open chain, then marks at its start and end points.
void draw_edge(const RectiformNet::edge_type& edge, int mark_kind, int mark_size, TColor colour,
               std::vector<contour_figure>& out);

// Files the figure under the name: merged into the layer of that name (its figure becomes the
// group of the old figure and the new one), or a new layer with the colour and flag. An empty
// figure is ignored.
void add_diag_figure(const contour_figure& figure, const std::string& name, TColor colour,
                     bool visible, TDiagLayers& layers);

// Files the figures, as one group, under the name.
void add_diag_figures(std::vector<contour_figure>& figures, const std::string& name, TColor colour,
                      bool visible, TDiagLayers& layers);

// Files every edge of the net (marks of size 0, kind 8) as one group under the name.
void draw_net(const RectiformNet& net, const std::string& name, TColor colour, bool visible,
              TDiagLayers& layers);

// What one layer's correction hands back, in the order the result lists it.
struct layer_result_parts {
    const RectiformNet* net = nullptr; // edges still in the main net
    const tagged_figures* chained = nullptr;
    const tagged_figures* loops = nullptr;
    const tagged_figures* extra = nullptr;
    const tagged_figures* leftovers = nullptr;
    const RectiformNet* floating = nullptr; // left out when floatings are removed
};

// Appends (layer handle, figures) to the results unless there is no figure: loops, extra
// figures, leftovers, chained figures, one figure per edge of the main net and, when floating
// edges are not removed, one per edge of the floating net (arcs flattened with arc_poly).
void assemble_layer_result(const layer_result_parts& parts, bool floatings, bool arc_poly,
                           double arcdelta, long layer_handle, layer_results& results);

} // namespace mware
