#include "mware/tool_paths.h"

#include "Utils/land_edges.h"

#include <boost/variant/get.hpp>

#include <map>
#include <utility>

#include "mware/arc_chords.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/process_elements.h"
#include "mware/process_time.h"

namespace mware {

namespace {

// The path of a pattern with `count` elements: its ends, its cutting length and moves, whether
// it is a drill hit. A closed outline comes back to where it began.
TPInfor path_of(int object_index, const db_cad2::pattern_type& pattern, int count) {
    TPInfor path;
    path.object_index = object_index;
    path.elements = count;
    double x1 = 0, y1 = 0;
    for (int e = 0; e < count; ++e) {
        const TProcessElement element = ProcessElementOf(pattern, e);
        double ex0 = 0, ey0 = 0;
        ElementEnds(element, ex0, ey0, x1, y1);
        if (e == 0) {
            path.start_x = ex0;
            path.start_y = ey0;
        }
        if (element.code == kHitElement) {
            path.hit = true;
            continue;
        }
        path.cut_length += edge_length(element.edge);
        if (const auto* arc = boost::get<usrcl::geometric::darc2>(&element.edge)) {
            const double sweep = arc->angle1() - arc->angle0();
            const int chords = ArcChordCount(arc->radius, sweep, kArcChordTolerance);
            path.moves.insert(path.moves.end(), static_cast<std::size_t>(chords),
                              ArcChordLength(arc->radius, sweep, chords));
        } else {
            path.moves.push_back(edge_length(element.edge));
        }
    }
    path.end_x = x1;
    path.end_y = y1;
    return path;
}

} // namespace

void CollectToolPaths(const db_cad2::layer_type& layer, std::vector<TToolPInfo>& out) {
    // Record of each (tool, kind), found in a map so that many tools cost no quadratic search.
    std::map<std::pair<int, int>, std::size_t> records;
    const patterns_type& patterns = layer.patterns();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        const db_cad2::pattern_type& pattern = patterns[i];
        if (!is_live(pattern.prop()))
            continue;
        const int count = ProcessElementCount(pattern);
        if (count == 0)
            continue;
        const int pen = pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
        const std::pair<int, int> key(pen, pattern.story());
        auto record = records.find(key);
        if (record == records.end()) {
            record = records.emplace(key, out.size()).first;
            out.emplace_back();
            out.back().tool = key.first;
            out.back().kind = key.second;
        }
        out[record->second].paths.push_back(path_of(static_cast<int>(i), pattern, count));
    }
}

bool ComputeToolPaths(const mware_basis& db, int board_handle, int layer_handle, bool,
                      std::vector<TToolPInfo>& out) {
    const auto found = find_layer(db.main_model, board_handle, layer_handle);
    if (!found)
        return false;
    const std::size_t first = out.size();
    CollectToolPaths(*found.layer, out);
    EstimateProcessTime(db.tool_params, found.layer->prop().layer_type, out, first);
    return true;
}

} // namespace mware
