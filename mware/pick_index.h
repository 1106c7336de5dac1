#pragma once

// A box tree over the patterns of each layer, so that questions about the point under the
// mouse look only at the patterns near it. A layer's tree is built on first use and built
// again when its pattern container was replaced or changed its size; patterns found are tested
// against their current boxes, so a figure changed in place is never reported from its old
// place. Editors that move figures in place call clear() so they are found at the new place.
//
// The trees live in pick_index.cpp: the CAD database holds an index and is included nearly
// everywhere, and the box tree's headers are heavy and only needed where the trees are built.

#include "mware/db_cad2.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mware {

class pick_index {
public:
    pick_index();
    ~pick_index();
    // The trees are a cache of the layers they were built for: a copy starts without them and
    // builds its own on first use.
    pick_index(const pick_index&);
    pick_index& operator=(const pick_index&);
    pick_index(pick_index&&) noexcept;
    pick_index& operator=(pick_index&&) noexcept;

    // Positions in the layer's container of the patterns whose box, grown by `reach`, holds
    // the point, in storage order.
    void near_point(const db_cad2::layer_type& layer, double x, double y, double reach,
                    std::vector<std::uint32_t>& positions);
    // Positions of the patterns whose box meets the window (bounds included), in storage
    // order: every pattern that lies in the window or covers it is among them.
    void meeting_window(const db_cad2::layer_type& layer, double xmin, double ymin, double xmax,
                        double ymax, std::vector<std::uint32_t>& positions);
    void clear();

private:
    struct layer_trees;

    std::unique_ptr<layer_trees> layers_;
};

} // namespace mware
