#include "mware/pick_index.h"

#include "usrcl/container/box_rtree.h"

#include <algorithm>
#include <unordered_map>

namespace mware {

namespace bgi = boost::geometry::index;

namespace {

using box_point = boost::geometry::model::point<double, 2, boost::geometry::cs::cartesian>;
using box = boost::geometry::model::box<box_point>;
using entry = std::pair<box, std::uint32_t>;
using tree = bgi::rtree<entry, bgi::rstar<16>>;

struct layer_tree {
    const db_cad2::pattern_type* data = nullptr;
    std::size_t size = 0;
    bool built = false;
    tree boxes;
};

void query(const tree& boxes, const box& probe, std::vector<std::uint32_t>& positions) {
    positions.clear();
    for (auto it = boxes.qbegin(bgi::intersects(probe)); it != boxes.qend(); ++it)
        positions.push_back(it->second);
    std::sort(positions.begin(), positions.end());
}

} // namespace

struct pick_index::layer_trees {
    std::unordered_map<const db_cad2::layer_type*, layer_tree> trees;

    const tree& of(const db_cad2::layer_type& layer);
};

const tree& pick_index::layer_trees::of(const db_cad2::layer_type& layer) {
    const patterns_type& patterns = layer.patterns();
    layer_tree& cached = trees[&layer];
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

pick_index::pick_index() : layers_(std::make_unique<layer_trees>()) {}
pick_index::~pick_index() = default;
pick_index::pick_index(const pick_index&) : pick_index() {}
pick_index& pick_index::operator=(const pick_index& other) {
    if (this != &other)
        clear();
    return *this;
}
pick_index::pick_index(pick_index&&) noexcept = default;
pick_index& pick_index::operator=(pick_index&&) noexcept = default;

void pick_index::clear() {
    if (layers_)
        layers_->trees.clear();
    else
        layers_ = std::make_unique<layer_trees>();
}

void pick_index::near_point(const db_cad2::layer_type& layer, double x, double y, double reach,
                            std::vector<std::uint32_t>& positions) {
    if (!layers_)
        clear();
    query(layers_->of(layer), box(box_point(x - reach, y - reach), box_point(x + reach, y + reach)),
          positions);
}

void pick_index::meeting_window(const db_cad2::layer_type& layer, double xmin, double ymin,
                                double xmax, double ymax, std::vector<std::uint32_t>& positions) {
    if (!layers_)
        clear();
    query(layers_->of(layer), box(box_point(xmin, ymin), box_point(xmax, ymax)), positions);
}

} // namespace mware
