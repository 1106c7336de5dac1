#pragma once

// The lists the contour computations pass between their steps and hand back to the document:
// tagged figures (a figure and the pen index it came from, -1 for none), the result of a layer
// (its handle and the figures that replace its patterns) and the diagnosis layers, figures
// filed by name with a colour, which become user layers of the board at the end of a run.

#include "mware/view_records.h"

#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/net2_types.h"

#include <string>
#include <utility>
#include <vector>

namespace mware {

using contour_figure = usrcl::geometric::dcomposite2;
using tagged_figure = std::pair<contour_figure, int>;
using tagged_figures = std::vector<tagged_figure>;

// A layer handle and the figures that replace the layer's patterns.
using layer_result = std::pair<long, tagged_figures>;
using layer_results = std::vector<layer_result>;

// One diagnosis layer being collected: normally a group of diagnosis figures, its name, its
// colour (0x00BBGGRR) and whether it is shown when it is created.
struct TDiagLayer {
    contour_figure figure;
    std::string name;
    TColor colour = 0;
    bool visible = true;

    TDiagLayer() = default;
    TDiagLayer(const contour_figure& figure, const std::string& name, TColor colour, bool visible)
        : figure(figure), name(name), colour(colour), visible(visible) {}

    void swap(TDiagLayer& other) {
        figure.swap(other.figure);
        name.swap(other.name);
        std::swap(colour, other.colour);
        std::swap(visible, other.visible);
    }
};

using TDiagLayers = std::vector<TDiagLayer>;

// Appends a diagnosis layer by exchanging it into a new last element, so its figure is moved.
inline void append_diag_layer(TDiagLayers& layers, TDiagLayer& layer) {
    layers.emplace_back();
    layers.back().swap(layer);
}

// A figure and its tag, as a record of its own.
struct TSwapLayer {
    contour_figure figure;
    int tag = -1;

    TSwapLayer() = default;
    TSwapLayer(const contour_figure& figure, int tag) : figure(figure), tag(tag) {}
};

using TSwapLayers = std::vector<TSwapLayer>;

} // namespace mware
