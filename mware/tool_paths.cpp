#include "mware/tool_paths.h"

#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

namespace mware {

namespace {

// Path kinds of the layer queries that are no machining paths.
constexpr int kTextPath = 18;

// The point of a vertex where a path passes it: a corner itself, an arc at the angle.
void vertex_point(const cutils::TutilsVertex& v, double angle, double& x, double& y) {
    if (!v.arc || v.radius == 0) {
        x = v.x;
        y = v.y;
        return;
    }
    x = v.x + v.radius * std::cos(angle);
    y = v.y + v.radius * std::sin(angle);
}

TPInfor path_ends(int object_index, const cutils::TutilsPath& path) {
    TPInfor ends;
    ends.object_index = object_index;
    const cutils::TutilsVertex& first = path.vertices.front();
    const cutils::TutilsVertex& last = path.vertices.back();
    vertex_point(first, first.start_angle, ends.start_x, ends.start_y);
    if (path.closed) {
        // A closed path comes back to where it began.
        ends.end_x = ends.start_x;
        ends.end_y = ends.start_y;
    } else {
        vertex_point(last, last.end_angle, ends.end_x, ends.end_y);
    }
    return ends;
}

} // namespace

bool ComputeToolPaths(const mware_basis& db, int board_handle, int layer_handle, bool,
                      std::vector<TToolPInfo>& out) {
    const auto found = find_layer(db.main_model, board_handle, layer_handle);
    if (!found)
        return false;
    // The index of each pattern in the layer's storage, by its handle.
    std::unordered_map<std::int32_t, int> index_of;
    int index = 0;
    for (const auto& pattern : found.layer->patterns()) {
        if (is_live(pattern.prop()))
            index_of.emplace(static_cast<std::int32_t>(pattern.prop().Id()), index);
        ++index;
    }
    std::vector<cutils::TGeomStructure1> patterns;
    int elements = 0;
    db.GetLayerPatterns(board_handle, layer_handle, patterns, elements);
    // Record of each (tool, kind), found in a map so that many tools cost no quadratic search.
    std::map<std::pair<int, int>, std::size_t> records;
    std::vector<TToolPInfo> made;
    for (const cutils::TGeomStructure1& pattern : patterns) {
        const cutils::TutilsPath& path = pattern.third;
        if (path.kind == kTextPath || path.vertices.empty())
            continue;
        const auto object = index_of.find(path.pattern_handle);
        const int object_index = object == index_of.end() ? -1 : object->second;
        const std::pair<int, int> key(pattern.first, path.story);
        auto record = records.find(key);
        if (record == records.end()) {
            record = records.emplace(key, made.size()).first;
            made.emplace_back();
            made.back().tool = key.first;
            made.back().kind = key.second;
        }
        made[record->second].paths.push_back(path_ends(object_index, path));
    }
    out.insert(out.end(), made.begin(), made.end());
    return true;
}

} // namespace mware
