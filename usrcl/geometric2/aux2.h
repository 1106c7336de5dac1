#pragma once

// An auxiliary figure: a payload of the application (a point mark), owned by value and
// optionally anchored at a point.

#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"

#include "platform/assertion.h"

#include <boost/any.hpp>

namespace usrcl::geometric {

template <class T> class aux2 {
public:
    // No payload and no anchor.
    aux2() {}
    aux2(const boost::any& payload, const point2<T>& point)
        : payload_(payload), point_(point), point_ok_(true) {}

    const boost::any& payload() const { return payload_; }
    boost::any& payload() { return payload_; }

    // The anchor; only a mark that has one may be asked.
    const point2<T>& point() const {
        QX_ASSERT(point_ok_);
        return point_;
    }
    point2<T>& point() {
        QX_ASSERT(point_ok_);
        return point_;
    }
    bool& point_ok() { return point_ok_; }
    bool point_ok() const { return point_ok_; }

    // The payload as a P, or null when it holds another type or nothing.
    template <class P> const P* payload_as() const { return boost::any_cast<P>(&payload_); }

private:
    boost::any payload_;
    point2<T> point_;
    bool point_ok_ = false;
};

using daux2 = aux2<double>;

// The point-sized box at the anchor; false for a mark without anchor.
template <class T> bool rect_hull(const aux2<T>& aux, rect2<T>& out) {
    if (!aux.point_ok())
        return false;
    out = rect2<T>(aux.point(), aux.point());
    return true;
}

} // namespace usrcl::geometric
