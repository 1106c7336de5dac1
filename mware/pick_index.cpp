#include "mware/pick_index.h"

#include <algorithm>

namespace mware {

namespace bgi = boost::geometry::index;

const pick_index::tree& pick_index::tree_of(const db_cad2::layer_type& layer) {
    const patterns_type& patterns = layer.patterns();
    layer_tree& cached = layers_[&layer];
    const db_cad2::pattern_type* data = patterns.empty() ? nullptr : &patterns[0];
    if (cached.built && cached.data == data && cached.size == patterns.size())
        return cached.boxes;
    std::vector<entry> entries;
    entries.reserve(patterns.size());
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        usrcl::geometric::rect2<double> r;
        if (!patterns[i].get_rect_hull(r))
            continue;
        entries.emplace_back(box(box_point(std::min(r.corners[0].x(), r.corners[1].x()),
                                           std::min(r.corners[0].y(), r.corners[1].y())),
                                 box_point(std::max(r.corners[0].x(), r.corners[1].x()),
                                           std::max(r.corners[0].y(), r.corners[1].y()))),
                             static_cast<std::uint32_t>(i));
    }
    cached.boxes = tree(entries.begin(), entries.end());
    cached.data = data;
    cached.size = patterns.size();
    cached.built = true;
    return cached.boxes;
}

void pick_index::near_point(const db_cad2::layer_type& layer, double x, double y, double reach,
                            std::vector<std::uint32_t>& positions) {
    positions.clear();
    const box probe(box_point(x - reach, y - reach), box_point(x + reach, y + reach));
    const tree& boxes = tree_of(layer);
    for (auto it = boxes.qbegin(bgi::intersects(probe)); it != boxes.qend(); ++it)
        positions.push_back(it->second);
    std::sort(positions.begin(), positions.end());
}

void pick_index::meeting_window(const db_cad2::layer_type& layer, double xmin, double ymin,
                                double xmax, double ymax, std::vector<std::uint32_t>& positions) {
    positions.clear();
    const box window(box_point(xmin, ymin), box_point(xmax, ymax));
    const tree& boxes = tree_of(layer);
    for (auto it = boxes.qbegin(bgi::intersects(window)); it != boxes.qend(); ++it)
        positions.push_back(it->second);
    std::sort(positions.begin(), positions.end());
}

} // namespace mware
