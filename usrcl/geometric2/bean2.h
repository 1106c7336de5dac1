#pragma once

// The area a round pen covers when drawn along an arc: an annular sector about the arc's centre
// with optional half-disc ends. The outline is built once, on construction.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/math/constants.h"

#include <utility>

namespace usrcl::geometric {

template <class T, class A = utility::log_allocator<T>> class bean2 {
public:
    // `arc` must be a real arc (radius above 0); `radius` is half the stroke width.
    bean2(const arc2<T>& arc, T radius, bool filled, bool negative, bool rounded_start,
          bool rounded_end)
        : arc(arc), radius(radius), filled(filled), negative(negative),
          rounded_start(rounded_start), rounded_end(rounded_end) {
        build();
    }

    const polyarc2<T, A>& polyarc() const { return outline_; }

    const arc2<T> arc;
    const T radius;
    const bool filled;
    const bool negative;
    const bool rounded_start;
    const bool rounded_end;

private:
    // The outer side runs counter-clockwise, the inner side back; a missing cap leaves the
    // straight join of the chain between the two sides. A negative stroke starts its loop at
    // the inner side.
    void build() {
        const T pi = math::pi<T>;
        const point2<T>& c = arc.center;
        const T r = arc.radius;
        T a0 = arc.angle0(), a1 = arc.angle1();
        point2<T> p0 = arc.point0(), p1 = arc.point1();
        bool round0 = rounded_start, round1 = rounded_end;
        if (a0 >= a1) {
            std::swap(a0, a1);
            std::swap(p0, p1);
            std::swap(round0, round1);
        }
        const arc2<T> outer(c, r + radius, a0, a1);
        const arc2<T> end_cap(p1, radius, a1, a1 + pi);
        const arc2<T> inner(c, r - radius, a1, a0);
        const arc2<T> start_cap(p0, radius, a0 - pi, a0);

        typename polyarc2<T, A>::arcs_type v;
        v.reserve(4);
        if (!negative) {
            v.push_back(outer);
            if (round1)
                v.push_back(end_cap);
            v.push_back(inner);
            if (round0)
                v.push_back(start_cap);
        } else {
            v.push_back(inner);
            if (round0)
                v.push_back(start_cap);
            v.push_back(outer);
            if (round1)
                v.push_back(end_cap);
        }
        outline_.assign(v, true, filled, negative);
    }

    polyarc2<T, A> outline_;
};

using dbean2 = bean2<double>;

} // namespace usrcl::geometric
