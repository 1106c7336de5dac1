#pragma once

// The closed-region form of a figure: its segments, the vertices joining them, the closed
// chains built from them and the contours grouping vertices. Every pattern of the CAD model
// answers one (closure()); nothing fills it yet, so all patterns share one empty form instead
// of each carrying its own.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/utility/log_allocator.h"

#include <memory>
#include <vector>

namespace usrcl::geometric {

template <class T, class A = utility::log_allocator<T>> class closure2 {
public:
    struct segment_type {
        edge2<T> segment;
    };
    struct edge_type {
        segment_type segment;
    };
    struct vertex_type {
        int nprev_ = -1;
        int nnext_ = -1;
    };
    struct polyarc_type {
        polyarc2<T, A> polyarc;
    };
    struct contour_type {
        std::vector<int> vertices;
    };

    template <class U>
    using vector_of = std::vector<U, typename std::allocator_traits<A>::template rebind_alloc<U>>;

    void swap(closure2& other) {
        edges_.swap(other.edges_);
        vertices_.swap(other.vertices_);
        polyarcs_.swap(other.polyarcs_);
        contours_.swap(other.contours_);
    }

    bool empty() const {
        return edges_.empty() && vertices_.empty() && polyarcs_.empty() && contours_.empty();
    }

private:
    vector_of<edge_type> edges_;
    vector_of<vertex_type> vertices_;
    vector_of<polyarc_type> polyarcs_;
    vector_of<contour_type> contours_;
};

using dclosure2 = closure2<double>;

} // namespace usrcl::geometric
