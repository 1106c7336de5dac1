#pragma once

// Net from figures: the outlines of tagged figures become net edges carrying the figure's tag;
// shapes without an outline of lines and arcs (circles, polygons, flashes, texts, auxiliary
// marks) are handed back with their tag.

#include "usrcl/geometric2/net2.h"

#include <boost/variant.hpp>

namespace usrcl::geometric {

namespace net2_detail {

template <class T, class I, class A>
class transform_visitor_1 : public boost::static_visitor<void> {
public:
    using Net = net2<T, I, A>;
    using composite_type = typename Net::composite_type;
    using edge_type = typename Net::edge_type;

    transform_visitor_1(const typename Net::data_type& tag, typename Net::edges_type& edges,
                        composite_type& others)
        : tag_(tag), edges_(&edges), others_(&others) {}

    void operator()(const typename composite_type::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
    }

    // Vertices become edges; a gap longer than the merge tolerance between consecutive vertices
    // becomes a line, a shorter one is closed by the net's point merging.
    void operator()(const typename composite_type::polyarc_type& chain) const {
        if (chain.arcs.empty())
            return;
        const T tolerance = Net::point_tolerance();
        const point2<T> first = chain.arcs[0].point0();
        point2<T> cur = first;
        for (std::size_t k = 0; k < chain.arcs.size(); ++k) {
            const arc2<T>& v = chain.arcs[k];
            if (k > 0 && norm(v.point0() - cur) > tolerance) {
                edges_->push_back(edge_type(cur, v.point0(), tag_));
                cur = v.point0();
            }
            if (v.radius != T(0)) {
                edges_->push_back(edge_type(v, tag_));
                cur = v.point1();
            }
        }
        const T gap = norm(cur - first);
        if (chain.closed && gap > tolerance) {
            // Runs from the start to the end, against the other edges; a closing line shorter
            // than 0.01 only bridges a drawing gap and is auxiliary.
            edge_type closing(first, cur, tag_);
            closing.set_aux(gap < T(0.01));
            edges_->push_back(closing);
        }
    }

    template <class Shape> void operator()(const Shape& shape) const {
        others_->push_back(composite_type(shape));
    }

private:
    typename Net::data_type tag_;
    typename Net::edges_type* edges_;
    composite_type* others_;
};

} // namespace net2_detail

template <class T, class I, class A>
void net2<T, I, A>::transform(const figure_list& figures, net2& net, figure_list& others) {
    edges_type edges;
    figure_list rest;
    for (const auto& [figure, tag] : figures) {
        composite_type group;
        boost::apply_visitor(net2_detail::transform_visitor_1<T, I, A>(tag, edges, group),
                             figure.variant);
        if (group.empty())
            continue;
        std::vector<composite_type> leaves;
        group.decompose(leaves);
        for (composite_type& leaf : leaves)
            rest.emplace_back(std::move(leaf), tag);
    }
    net.set_edges(edges);
    others.swap(rest);
}

} // namespace usrcl::geometric
