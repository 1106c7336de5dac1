#pragma once

// The drawn figure of the CAD model: one circle, chain, polygon, flash, text or auxiliary mark,
// or a group of figures. The order of the alternatives is fixed (group 0, circle 1 ... aux 6):
// the document file writes which() as the figure's tag, and every visitor lists its operations
// in this order.

#include "usrcl/container/composite.h"
#include "usrcl/geometric2/aux2.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/flush2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/geometric2/polygon2.h"
#include "usrcl/geometric2/text2.h"
#include "usrcl/utility/log_allocator.h"

#include <boost/variant.hpp>

#include <vector>

namespace usrcl::geometric {

template <class T, class A>
using composite2_base =
    container::composite<circle2<T>, polyarc2<T, A>, polygon2<T, A>, flush2<T>, text2<T>, aux2<T>>;

template <class T, class A = utility::log_allocator<T>>
class composite2 : public composite2_base<T, A> {
public:
    using base_type = composite2_base<T, A>;
    using group_type = typename base_type::group_type;
    using circle_type = circle2<T>;
    using polyarc_type = polyarc2<T, A>;
    using polygon_type = polygon2<T, A>;
    using flush_type = flush2<T>;
    using text_type = text2<T>;
    using aux_type = aux2<T>;

    enum kind {
        group_kind,
        circle_kind,
        polyarc_kind,
        polygon_kind,
        flush_kind,
        text_kind,
        aux_kind
    };

    composite2() = default;
    composite2(const base_type& other) : base_type(other) {}
    composite2(const circle_type& s) : base_type(s) {}
    composite2(const polyarc_type& s) : base_type(s) {}
    composite2(const polygon_type& s) : base_type(s) {}
    composite2(const flush_type& s) : base_type(s) {}
    composite2(const text_type& s) : base_type(s) {}
    composite2(const aux_type& s) : base_type(s) {}
    composite2(const group_type& group) : base_type(group) {}

    void swap(base_type& other) { this->variant.swap(other.variant); }

    // True only for a group without members; a figure holding one shape is never empty.
    bool empty() const {
        const group_type* group = boost::get<group_type>(&this->variant);
        return group != nullptr && group->empty();
    }

    // Appends the element to the group; a figure holding one shape becomes the group
    // [old content, element]. A group element is nested, never flattened.
    void push_back(const base_type& element) {
        if (group_type* group = boost::get<group_type>(&this->variant)) {
            group->push_back(element);
            return;
        }
        group_type pair;
        pair.reserve(2);
        pair.push_back(static_cast<const base_type&>(*this));
        pair.push_back(element);
        composite2 made(pair);
        swap(made);
    }

    // Replaces the content by a group holding copies of the given members.
    void assign(const group_type& members) {
        composite2 made(members);
        swap(made);
    }

    bool closed() const;
    bool filled() const;
    bool negative() const;
    void decompose(std::vector<composite2>& out) const;
};

using dcomposite2 = composite2<double>;

template <class T, class A> void swap(composite2<T, A>& a, composite2<T, A>& b) {
    a.swap(b);
}

namespace composite2_detail {

// Answers a flag of the figure's one shape; a group answers false without asking its members.
template <class T, class A> struct closed_visitor : boost::static_visitor<bool> {
    bool operator()(const typename composite2<T, A>::group_type&) const { return false; }
    bool operator()(const circle2<T>&) const { return true; }
    bool operator()(const polyarc2<T, A>& s) const { return s.closed; }
    bool operator()(const polygon2<T, A>& s) const { return s.closed; }
    bool operator()(const flush2<T>&) const { return false; }
    bool operator()(const text2<T>&) const { return false; }
    bool operator()(const aux2<T>&) const { return false; }
};

template <class T, class A> struct filled_visitor : boost::static_visitor<bool> {
    bool operator()(const typename composite2<T, A>::group_type&) const { return false; }
    bool operator()(const circle2<T>& s) const { return s.filled; }
    bool operator()(const polyarc2<T, A>& s) const { return s.filled; }
    bool operator()(const polygon2<T, A>& s) const { return s.filled; }
    bool operator()(const flush2<T>&) const { return false; }
    bool operator()(const text2<T>&) const { return false; }
    bool operator()(const aux2<T>&) const { return false; }
};

template <class T, class A> struct negative_visitor : boost::static_visitor<bool> {
    bool operator()(const typename composite2<T, A>::group_type&) const { return false; }
    bool operator()(const circle2<T>& s) const { return s.negative; }
    bool operator()(const polyarc2<T, A>& s) const { return s.negative; }
    bool operator()(const polygon2<T, A>& s) const { return s.negative; }
    bool operator()(const flush2<T>& s) const { return s.negative; }
    bool operator()(const text2<T>&) const { return false; }
    bool operator()(const aux2<T>&) const { return false; }
};

// Collects every shape of the figure, depth first, as a single-shape figure.
template <class T, class A> struct decompose_visitor : boost::static_visitor<void> {
    explicit decompose_visitor(std::vector<composite2<T, A>>& out) : out(&out) {}

    void operator()(const typename composite2<T, A>::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
    }
    template <class Shape> void operator()(const Shape& shape) const {
        out->push_back(composite2<T, A>(shape));
    }

    std::vector<composite2<T, A>>* out;
};

} // namespace composite2_detail

template <class T, class A> bool composite2<T, A>::closed() const {
    return boost::apply_visitor(composite2_detail::closed_visitor<T, A>(), this->variant);
}

template <class T, class A> bool composite2<T, A>::filled() const {
    return boost::apply_visitor(composite2_detail::filled_visitor<T, A>(), this->variant);
}

template <class T, class A> bool composite2<T, A>::negative() const {
    return boost::apply_visitor(composite2_detail::negative_visitor<T, A>(), this->variant);
}

// The figure's shapes as single-shape figures, depth first; empty groups contribute nothing.
template <class T, class A>
void composite2<T, A>::decompose(std::vector<composite2<T, A>>& out) const {
    std::vector<composite2<T, A>> leaves;
    boost::apply_visitor(composite2_detail::decompose_visitor<T, A>(leaves), this->variant);
    out.swap(leaves);
}

} // namespace usrcl::geometric
