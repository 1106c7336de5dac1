#pragma once

// The keep-out strokes of the land-contour passes: the outline chains of the contour patterns of
// one pass, each with the half width of its pen and an orientation sign, and an index over their
// edges so that clipping a chain looks only at the strokes near it.

#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/geometric2/rect2.h"

#include <memory>
#include <vector>

namespace mware {

using usrcl::geometric::dpolyarc2;
using dpolyarc2s_type = std::vector<dpolyarc2>;
// One list of chains per pattern of a layer.
using dpolyarc2ss_type = std::vector<dpolyarc2s_type>;

// One keep-out chain, borrowed from the list that holds it.
struct keepout_type {
    const dpolyarc2* chain = nullptr;
    // +1 when the chain's signed area is 0 or more, else -1; negated on the bottom side.
    int sign = 1;
    double half_width = 0.0;
};

using keepouts_type = std::vector<keepout_type>;

// One entry per chain of `clippers`, in pattern order and within a pattern in chain order;
// `clippens` holds the half width per pattern. `side` is 0 (top) or 1 (bottom).
keepouts_type make_keepouts(const dpolyarc2ss_type& clippers, const std::vector<double>& clippens,
                            int side);

// The edges of a keep-out set (tolerance 0.001), in keep-out order, with a box tree over them,
// and the boundary pieces of its closed chains for the inside test. Built once per pass and
// asked for every chain clipped against the set; it borrows the chains of the set.
class keepout_index {
public:
    // How far each edge's box is grown: by 0.001, or by its stroke's half width plus 0.001.
    enum class growth { tolerance, stroke };

    keepout_index(const keepouts_type& keepouts, growth grow);
    ~keepout_index();
    keepout_index(const keepout_index&) = delete;
    keepout_index& operator=(const keepout_index&) = delete;

    const keepouts_type& keepouts() const { return keepouts_; }
    const usrcl::geometric::dedge_list& edges() const { return edges_; }
    // The keep-out each edge belongs to.
    const std::vector<unsigned>& owners() const { return owners_; }

    // The edges whose grown boxes meet the box, ascending (keep-out order).
    void edges_meeting(const usrcl::geometric::drect2& box, std::vector<unsigned>& out) const;

    // +1 when the point counts as inside the keep-outs, -1 outside, 0 when no closed keep-out
    // has a boundary on the horizontal half-line left of the point. The keep-out with the
    // nearest such boundary decides (the first in order on a tie): the point-inside answer of
    // its chain times its sign.
    int side_of(const usrcl::geometric::dpoint2& q) const;

private:
    struct trees;

    const keepouts_type& keepouts_;
    usrcl::geometric::dedge_list edges_;
    std::vector<unsigned> owners_;
    std::vector<bool> positive_area_;
    std::unique_ptr<trees> trees_;
};

} // namespace mware
