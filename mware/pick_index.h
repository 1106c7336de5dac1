#pragma once

// A box tree over the patterns of each layer, so that questions about the point under the
// mouse look only at the patterns near it. A layer's tree is built on first use and built
// again when its pattern container was replaced or changed its size; patterns found are tested
// against their current boxes, so a figure changed in place is never reported from its old
// place. Editors that move figures in place call clear() so they are found at the new place.

#include "mware/db_cad2.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace mware {

class pick_index {
public:
    // Positions in the layer's container of the patterns whose box, grown by `reach`, holds
    // the point, in storage order.
    void near_point(const db_cad2::layer_type& layer, double x, double y, double reach,
                    std::vector<std::uint32_t>& positions);
    // Positions of the patterns whose box meets the window (bounds included), in storage
    // order: every pattern that lies in the window or covers it is among them.
    void meeting_window(const db_cad2::layer_type& layer, double xmin, double ymin, double xmax,
                        double ymax, std::vector<std::uint32_t>& positions);
    void clear() { layers_.clear(); }

private:
    using box_point = boost::geometry::model::point<double, 2, boost::geometry::cs::cartesian>;
    using box = boost::geometry::model::box<box_point>;
    using entry = std::pair<box, std::uint32_t>;
    using tree = boost::geometry::index::rtree<entry, boost::geometry::index::rstar<16>>;

    struct layer_tree {
        const db_cad2::pattern_type* data = nullptr;
        std::size_t size = 0;
        bool built = false;
        tree boxes;
    };

    const tree& tree_of(const db_cad2::layer_type& layer);

    std::unordered_map<const db_cad2::layer_type*, layer_tree> layers_;
};

} // namespace mware
