#include "mware/region_numbering.h"

#include "Utils/inside_tests.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "usrcl/container/box_rtree.h"

namespace mware {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using box_point = bg::model::point<double, 2, bg::cs::cartesian>;
using box = bg::model::box<box_point>;
using box_entry = std::pair<box, int>;

bool chain_box(const region_chain& chain, box& out) {
    usrcl::geometric::rect2<double> r;
    if (chain.arcs.empty() || !usrcl::geometric::rect_hull(chain, r))
        return false;
    out = box(box_point(std::min(r.corners[0].x(), r.corners[1].x()),
                        std::min(r.corners[0].y(), r.corners[1].y())),
              box_point(std::max(r.corners[0].x(), r.corners[1].x()),
                        std::max(r.corners[0].y(), r.corners[1].y())));
    return true;
}

// A closed filled chain as a pattern holds it: one chain, closed and filled.
const region_chain* filled_chain(const db_cad2::pattern_type& pattern) {
    const region_chain* chain = boost::get<region_chain>(&pattern.figure().variant);
    if (chain == nullptr || !chain->closed || !chain->filled)
        return nullptr;
    return chain;
}

} // namespace

void enclosing_chains(const std::vector<const region_chain*>& chains,
                      std::vector<std::pair<int, int>>& out) {
    out.assign(chains.size(), {0, -1});
    std::vector<box_entry> entries;
    std::vector<box> boxes(chains.size());
    std::vector<bool> has_box(chains.size(), false);
    entries.reserve(chains.size());
    for (std::size_t i = 0; i < chains.size(); ++i) {
        has_box[i] = chain_box(*chains[i], boxes[i]);
        if (has_box[i])
            entries.emplace_back(boxes[i], static_cast<int>(i));
    }
    const bgi::rtree<box_entry, bgi::rstar<16>> tree(entries.begin(), entries.end());
    std::vector<box_entry> around;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (!has_box[i])
            continue;
        around.clear();
        tree.query(bgi::covers(boxes[i]), std::back_inserter(around));
        const usrcl::geometric::dpoint2 probe = chains[i]->arcs.front().point0();
        double innermost_area = 0;
        for (const box_entry& candidate : around) {
            const int j = candidate.second;
            if (j == static_cast<int>(i) ||
                cutils::is_point_in_polyarc(*chains[static_cast<std::size_t>(j)], probe.x(),
                                            probe.y()) != cutils::kPointInside)
                continue;
            const double area = bg::area(candidate.first);
            ++out[i].first;
            if (out[i].second < 0 || area < innermost_area) {
                out[i].second = j;
                innermost_area = area;
            }
        }
    }
}

int number_filled_regions(patterns_type& patterns, int first) {
    std::vector<db_cad2::pattern_type*> regions;
    std::vector<const region_chain*> chains;
    for (db_cad2::pattern_type& pattern : patterns) {
        if (!is_live(pattern.prop()))
            continue;
        if (const region_chain* chain = filled_chain(pattern)) {
            regions.push_back(&pattern);
            chains.push_back(chain);
        }
    }
    std::vector<std::pair<int, int>> nesting;
    enclosing_chains(chains, nesting);

    auto negative = [&](std::size_t i) {
        return chains[i]->negative || !regions[i]->prop().IsPositive();
    };
    std::vector<int> numbers(regions.size(), 0);
    int next = first;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (negative(i))
            continue;
        numbers[i] = next++;
        regions[i]->prop().group_no = static_cast<std::uint16_t>(numbers[i]);
    }
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (!negative(i) || nesting[i].first == 0)
            continue;
        const auto outer = static_cast<std::size_t>(nesting[i].second);
        regions[i]->prop().group_no = static_cast<std::uint16_t>(numbers[outer]);
    }
    return next - first;
}

void mware_basis::NumberLayerRegions(int board_handle, int layer_handle) {
    auto found = find_layer(main_model, board_handle, layer_handle);
    if (!found)
        return;
    const int first = found.layer->prop().NextGroupNumber();
    const int handed_out = number_filled_regions(found.layer->patterns(), first);
    // The counter moves past every number handed out, so later regions never share one.
    if (handed_out > 1)
        found.layer->prop().next_group_no = first + handed_out;
}

} // namespace mware
