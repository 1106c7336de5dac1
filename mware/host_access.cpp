// The database's answers to the host API that no command needs: the lists by number, one
// entry's handles, the option marks and one pattern's path.

#include "mware/mware_basis.h"

#include "mware/layer_walk.h"
#include "usrcl/geometric2/edge2.h"

#include <boost/variant/get.hpp>

namespace mware {

const std::vector<mware_basis::TSelectedGeoms>* mware_basis::ListOfKind(int kind) const {
    switch (kind) {
    case 0: return &selected_geoms;
    case 1: return &target_geoms;
    case 2: return &registered_geoms;
    case 3: return &unselected_geoms;
    case 4: return &candidate_geoms;
    default: return nullptr;
    }
}

int mware_basis::GetListEntryInfo(int kind, std::size_t n, int& board_handle, int& layer_handle,
                                  int& pattern_handle, int& element_index,
                                  int& pen_index) const {
    const std::vector<TSelectedGeoms>* list = ListOfKind(kind);
    if (list == nullptr)
        return -1;
    if (list->empty())
        return 1;
    if (n >= list->size())
        return 2;
    const TSelectedGeoms& entry = (*list)[n];
    board_handle = entry.board_handle;
    layer_handle = entry.layer_handle;
    pattern_handle = entry.pattern_handle;
    element_index = entry.element_index;
    pen_index = entry.pen_index;
    return 0;
}

void mware_basis::ResetOptionMarks() {
    for (db_cad2::board_type& board : CurrentModel().boards())
        for (db_cad2::layer_type& layer : board.layers())
            for (db_cad2::pattern_type& pattern : layer.patterns())
                pattern.prop().state |= psMarked;
    process_geoms.clear();
}

bool mware_basis::GetPatternPath(int board_handle, int layer_handle, int pattern_handle,
                                 cutils::TGeomStructure1& out) const {
    std::vector<cutils::TGeomStructure1> paths;
    int elements = 0;
    if (!GetLayerPatterns(board_handle, layer_handle, paths, elements))
        return false;
    for (cutils::TGeomStructure1& path : paths) {
        if (path.third.pattern_handle == pattern_handle) {
            out = std::move(path);
            return true;
        }
    }
    return false;
}

} // namespace mware

namespace mware {

namespace {

void append_edge(cutils::TutilsPath& path, const usrcl::geometric::dedge2& edge) {
    if (const auto* line = boost::get<usrcl::geometric::dline2>(&edge)) {
        const auto& a = line->points[0];
        const auto& b = line->points[1];
        if (path.vertices.empty() || path.vertices.back().x != a.x() ||
            path.vertices.back().y != a.y())
            path.vertices.emplace_back(a.x(), a.y());
        path.vertices.emplace_back(b.x(), b.y());
        return;
    }
    const auto& arc = boost::get<usrcl::geometric::darc2>(edge);
    path.vertices.emplace_back(arc.center.x(), arc.center.y(), arc.radius, arc.angle0(),
                               arc.angle1());
}

} // namespace

bool mware_basis::GetLayerOutlinePaths(int board_handle, int layer_handle,
                                       object_list& out) const {
    std::vector<chain_type> loops;
    std::vector<cutils::TutilsLine> sources;
    std::vector<std::pair<long, int>> source_ids;
    std::vector<unsigned> part_counts;
    std::vector<long> groups;
    std::vector<int> codes;
    if (!GetLayerPolygonOutlineSegments(board_handle, layer_handle, loops, sources, source_ids,
                                        part_counts, groups, codes))
        return false;
    for (const chain_type& loop : loops) {
        usrcl::geometric::dedge_list loop_edges;
        usrcl::geometric::edges(loop, 0.001, loop_edges);
        cutils::TutilsPath path;
        path.filled = loop.filled;
        path.closed = loop.closed;
        path.positive = !loop.negative;
        for (const auto& edge : loop_edges)
            append_edge(path, edge);
        out.emplace_back(-1, std::move(path));
    }
    return true;
}

} // namespace mware

namespace mware {

int mware_basis::CurrentLayerPatternCount(int board_handle, int layer_handle) {
    const auto found = find_layer(CurrentModel(), board_handle, layer_handle);
    return found ? static_cast<int>(found.layer->patterns().size()) : 0;
}

bool mware_basis::SwapInCurrentLayerPatterns(int board_handle, int layer_handle,
                                             patterns_type& patterns) {
    const auto found = find_layer(CurrentModel(), board_handle, layer_handle);
    if (!found || patterns.size() != found.layer->patterns().size())
        return false;
    patterns_type copy = found.layer->patterns();
    std::swap(copy, patterns);
    return true;
}

const mware_basis::pattern_type* mware_basis::CurrentModelPattern(int board_handle,
                                                                  int layer_handle,
                                                                  int position) {
    const auto found = find_layer(CurrentModel(), board_handle, layer_handle);
    if (!found || position < 0 ||
        static_cast<std::size_t>(position) >= found.layer->patterns().size())
        return nullptr;
    return &found.layer->patterns()[static_cast<std::size_t>(position)];
}

} // namespace mware
