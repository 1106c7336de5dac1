#include "mware/arc_loop_crossing.h"
#include "mware/mware_basis.h"

namespace mware {

namespace {

// The paths of a layer as closed or open chains with their boxes.
struct layer_loops {
    std::vector<arc_loop_chain> chains;
    std::vector<usrcl::geometric::rect2<double>> boxes;
};

} // namespace

void mware_basis::FindCrossingArcLoops(int board_handle, int layer_handle, int other_board,
                                       int other_layer, std::list<long>& ids) const {
    std::list<long> found;
    std::vector<cutils::TGeomStructure1> first, second;
    int elements = 0;
    if (GetLayerPatterns(board_handle, layer_handle, first, elements) &&
        GetLayerPatterns(other_board, other_layer, second, elements)) {
        layer_loops others;
        for (const cutils::TGeomStructure1& s : second) {
            arc_loop_chain chain;
            path_to_polyarc2(s.third, chain);
            usrcl::geometric::rect2<double> box(0, 0, 0, 0);
            rect_hull(chain, box);
            others.chains.push_back(chain);
            others.boxes.push_back(box);
        }
        for (const cutils::TGeomStructure1& s : first) {
            arc_loop_chain candidate;
            path_to_polyarc2(s.third, candidate);
            usrcl::geometric::rect2<double> box;
            if (!candidate.closed || candidate.arcs.size() >= 3 || !rect_hull(candidate, box))
                continue;
            for (std::size_t k = 0; k < others.chains.size(); ++k) {
                if (rects_meet(box, others.boxes[k]) &&
                    arcs_cross_polyarc2(candidate, others.chains[k])) {
                    found.push_back(s.third.pattern_handle);
                    break;
                }
            }
        }
    }
    ids.swap(found);
}

} // namespace mware
