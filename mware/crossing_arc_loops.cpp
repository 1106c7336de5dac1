#include "mware/arc_loop_crossing.h"
#include "mware/box_pair_sweep.h"
#include "mware/mware_basis.h"

#include <optional>
#include <utility>

namespace mware {

namespace {

using rect = usrcl::geometric::rect2<double>;

// Round and oval pads are closed loops of one or two vertices; longer loops are never taken.
constexpr std::size_t kMostCandidateVertices = 2;

bool is_candidate(const cutils::TutilsPath& path) {
    return path.closed && path.vertices.size() <= kMostCandidateVertices;
}

// The pieces of a layer's paths, made only when a box test first needs them: most paths of a
// layer lie far from every pad, and a pour that many pads meet is taken apart once.
class lazy_pieces {
public:
    explicit lazy_pieces(const std::vector<cutils::TGeomStructure1>& paths)
        : paths_(paths), pieces_(paths.size()) {}

    const chain_pieces& at(std::size_t index) {
        std::optional<chain_pieces>& pieces = pieces_[index];
        if (!pieces) {
            arc_loop_chain chain;
            path_to_polyarc2(paths_[index].third, chain);
            pieces.emplace(std::move(chain));
        }
        return *pieces;
    }

private:
    const std::vector<cutils::TGeomStructure1>& paths_;
    std::vector<std::optional<chain_pieces>> pieces_;
};

} // namespace

arc_loop_candidates candidate_arc_loops(const std::vector<cutils::TGeomStructure1>& loops) {
    // The boxes are grown a little so that the pieces they leave untried lie clear of any
    // crossing the exact tests could find.
    arc_loop_candidates out;
    for (std::size_t k = 0; k < loops.size(); ++k) {
        rect box;
        if (is_candidate(loops[k].third) && path_box(loops[k].third, kCrossingBoxMargin, box)) {
            out.indices.push_back(k);
            out.boxes.push_back(box);
        }
    }
    return out;
}

bool may_hold_arc_loop(const db_cad2::pattern_type& pattern) {
    using figure_type = db_cad2::figure_type;
    if (!pattern.prop().IsClosed())
        return false;
    const figure_type& figure = pattern.figure();
    if (const auto* chain = boost::get<figure_type::polyarc_type>(&figure.variant))
        return chain->arcs.size() <= kMostCandidateVertices;
    if (const auto* polygon = boost::get<figure_type::polygon_type>(&figure.variant))
        return polygon->points.size() <= kMostCandidateVertices;
    return true; // (told by its paths)
}

std::vector<std::size_t> crossing_arc_loops(const std::vector<cutils::TGeomStructure1>& loops,
                                            const std::vector<cutils::TGeomStructure1>& copper) {
    const arc_loop_candidates found_candidates = candidate_arc_loops(loops);
    const std::vector<std::size_t>& candidates = found_candidates.indices;
    const std::vector<rect>& candidate_boxes = found_candidates.boxes;
    std::vector<rect> copper_boxes(copper.size());
    for (std::size_t k = 0; k < copper.size(); ++k)
        if (!path_box(copper[k].third, kCrossingBoxMargin, copper_boxes[k]))
            copper_boxes[k] = rect(1, 1, 0, 0); // an empty path meets nothing
    const std::vector<box_pair> pairs = meeting_box_pairs(candidate_boxes, copper_boxes);

    std::vector<std::size_t> found;
    lazy_pieces pieces(copper);
    auto next = pairs.begin();
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        arc_loop_chain candidate;
        bool crossing = false;
        for (; next != pairs.end() && next->first == c; ++next) {
            if (crossing)
                continue;
            if (candidate.arcs.empty())
                path_to_polyarc2(loops[candidates[c]].third, candidate);
            crossing = arcs_cross_pieces(candidate, pieces.at(next->second));
        }
        if (crossing)
            found.push_back(candidates[c]);
    }
    return found;
}

void mware_basis::FindCrossingArcLoops(int board_handle, int layer_handle, int other_board,
                                       int other_layer, std::list<long>& ids) const {
    std::list<long> found;
    std::vector<cutils::TGeomStructure1> first, second;
    int elements = 0;
    // Only the patterns that may give a loop are converted, and of the other layer only those
    // whose paths' boxes can meet a loop's (a figure that is no chain or polygon is taken
    // whole): a layer of contours holds many long loops, and most copper lies far from every
    // pad.
    if (GetLayerPatternsWhere(board_handle, layer_handle, may_hold_arc_loop, first, elements)) {
        const arc_loop_candidates candidates = candidate_arc_loops(first);
        const box_grid near(candidates.boxes);
        const auto near_a_loop = [&](const pattern_type& pattern) {
            rect box;
            return !figure_path_box(pattern.figure(), kCrossingBoxMargin, box) ||
                   near.any_near(
                       box, [&](std::size_t i) { return rects_meet(candidates.boxes[i], box); });
        };
        if (!candidates.indices.empty() &&
            GetLayerPatternsWhere(other_board, other_layer, near_a_loop, second, elements)) {
            for (const std::size_t k : crossing_arc_loops(first, second))
                found.push_back(first[k].third.pattern_handle);
        }
    }
    ids.swap(found);
}

} // namespace mware
