#pragma once

// The area a round pen covers when drawn along a segment: a rectangle with optional half-disc
// ends. The outline is built once, on construction.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/math/constants.h"

namespace usrcl::geometric {

template <class T, class A = utility::log_allocator<T>> class oval2 {
public:
    // `radius` is half the stroke width.
    oval2(const line2<T>& axis, T radius, bool filled, bool negative, bool rounded_start,
          bool rounded_end)
        : axis(axis), radius(radius), filled(filled), negative(negative),
          rounded_start(rounded_start), rounded_end(rounded_end) {
        build();
    }
    oval2(const point2<T>& p0, const point2<T>& p1, T radius, bool filled, bool negative,
          bool rounded_start, bool rounded_end)
        : oval2(line2<T>(p0, p1), radius, filled, negative, rounded_start, rounded_end) {}

    const polyarc2<T, A>& polyarc() const { return outline_; }

    const line2<T> axis;
    const T radius;
    const bool filled;
    const bool negative;
    const bool rounded_start;
    const bool rounded_end;

private:
    using arcs_type = typename polyarc2<T, A>::arcs_type;

    // A rounded end is its half circle; a straight end the two corners of that half circle.
    static void add_end(arcs_type& v, const arc2<T>& cap, bool rounded) {
        if (rounded) {
            v.push_back(cap);
        } else {
            v.push_back(corner(cap.point0()));
            v.push_back(corner(cap.point1()));
        }
    }

    // Counter-clockwise from the far side of point0, or clockwise from point1's end for a
    // negative stroke; the long sides are the chain's straight joins between the ends.
    void build() {
        const point2<T>& p0 = axis.point0();
        const point2<T>& p1 = axis.point1();
        T a = T(0);
        angle(p0 - p1, a); // a stays 0 for a zero-length axis
        const T h = math::pi<T> / T(2);
        const T t = T(3) * math::pi<T> / T(2);

        arcs_type v;
        v.reserve(4);
        if (!negative) {
            add_end(v, arc2<T>(p0, radius, a - h, a + h), rounded_start);
            add_end(v, arc2<T>(p1, radius, a + h, a + t), rounded_end);
        } else {
            add_end(v, arc2<T>(p1, radius, a - h, a - t), rounded_end);
            add_end(v, arc2<T>(p0, radius, a + h, a - h), rounded_start);
        }
        outline_.assign(v, true, filled, negative);
    }

    polyarc2<T, A> outline_;
};

using doval2 = oval2<double>;

} // namespace usrcl::geometric
