#pragma once

// A figure's closed outlines re-ordered by nesting depth with alternating polarity: outermost
// outlines dark, holes clear, islands dark again. Open chains and polygons, flashes, texts and
// marks are kept as they are, ahead of the outlines.

#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/nesting.h"

#include "platform/assertion.h"

#include <boost/variant.hpp>

#include <vector>

namespace usrcl::geometric {

namespace composite2_detail {

template <class T, class A> struct alternate_visitor_1 : boost::static_visitor<void> {
    alternate_visitor_1(typename composite2<T, A>::group_type& kept,
                        std::vector<polyarc2<T, A>>& outlines)
        : kept(kept), outlines(outlines) {}

    void operator()(const typename composite2<T, A>::group_type& g) const {
        visit_members(*this, g);
    }
    // Always counter-clockwise: the depth, not the circle's own polarity, decides.
    void operator()(const circle2<T>& s) const { outlines.push_back(circle_chain<T, A>(s, false)); }
    void operator()(const polyarc2<T, A>& s) const {
        if (s.closed)
            outlines.push_back(s);
        else
            kept.push_back(s);
    }
    void operator()(const polygon2<T, A>& s) const {
        if (!s.closed) {
            kept.push_back(s);
            return;
        }
        polyarc2<T, A> chain;
        to_polyarc2(s, chain);
        outlines.push_back(chain);
    }
    template <class Shape> void operator()(const Shape& s) const { kept.push_back(s); }

    typename composite2<T, A>::group_type& kept;
    std::vector<polyarc2<T, A>>& outlines;
};

template <class T, class A, class Nesting>
void alternate_by(const composite2<T, A>& figure, composite2<T, A>& out, Nesting nest) {
    typename composite2<T, A>::group_type kept;
    std::vector<polyarc2<T, A>> outlines;
    boost::apply_visitor(alternate_visitor_1<T, A>(kept, outlines), figure.variant);
    nesting_result levels;
    nest(outlines, levels);
    QX_ASSERT(levels.size() == outlines.size());

    unsigned deepest = 0;
    for (const auto& l : levels)
        deepest = std::max(deepest, l.first);
    kept.reserve(kept.size() + outlines.size());
    for (unsigned depth = 0; !outlines.empty() && depth <= deepest; ++depth) {
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            if (levels[i].first != depth)
                continue;
            polyarc2<T, A> chain(outlines[i]);
            chain.closed = true;
            chain.filled = true;
            chain.negative = depth % 2 == 1;
            kept.push_back(chain);
        }
    }
    out.assign(kept);
}

} // namespace composite2_detail

// The kept figures, then the closed outlines outermost first, dark and clear alternately; an
// outline's depth is the number of others that contain it.
template <class T, class A> void alternate(const composite2<T, A>& figure, composite2<T, A>& out) {
    composite2_detail::alternate_by(
        figure, out, [](const auto& chains, nesting_result& levels) { nesting(chains, levels); });
}

// As alternate, with touching outlines grouped and sharing one depth.
template <class T, class A>
void alternate_grouped(const composite2<T, A>& figure, composite2<T, A>& out) {
    composite2_detail::alternate_by(figure, out, [](const auto& chains, nesting_result& levels) {
        nesting_grouped(chains, levels);
    });
}

} // namespace usrcl::geometric
