#pragma once

// A figure as exchange paths: one TutilsPath per shape, appended to the caller's list. Every
// vertex is completed with its box, so box pre-filters see circles and arcs whole.

#include "usrcl/geometric2/composite2.h"
#include "usrcl/io/utils_geom.h"

#include <boost/variant.hpp>

#include <vector>

namespace mware {

template <class T, class A>
class get_geoms_composite2_visitor : public boost::static_visitor<bool> {
public:
    using figure = usrcl::geometric::composite2<T, A>;

    explicit get_geoms_composite2_visitor(std::vector<cutils::TutilsPath>& out) : out_(&out) {}

    // Members in order, depth first; their answers are ignored.
    bool operator()(const typename figure::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
        return true;
    }

    bool operator()(const usrcl::geometric::circle2<T>& c) const {
        cutils::TutilsPath& path = add_path();
        path.positive = !c.negative;
        path.filled = c.filled;
        cutils::TutilsVertex& v = add_vertex(path, c.center.x(), c.center.y());
        v.radius = c.radius;
        const T r = std::fabs(c.radius);
        v.min_x = v.x - r;
        v.min_y = v.y - r;
        v.max_x = v.x + r;
        v.max_y = v.y + r;
        path.kind = 17;
        return true;
    }

    bool operator()(const typename figure::polyarc_type& chain) const {
        cutils::TutilsPath& path = add_path();
        path.closed = chain.closed;
        path.filled = chain.filled;
        path.positive = !chain.negative;
        for (const auto& arc : chain) {
            cutils::TutilsVertex& v = add_vertex(path, arc.center.x(), arc.center.y());
            if (arc.radius != T(0)) {
                v.radius = arc.radius;
                v.start_angle = arc.angle0();
                v.end_angle = arc.angle1();
                v.arc = true;
                v.CalcRect();
            }
            path.kind = !chain.filled ? 5 : chain.negative ? 15 : 12;
        }
        return true;
    }

    // An empty polygon gives no path and false.
    bool operator()(const typename figure::polygon_type& polygon) const {
        if (polygon.empty())
            return false;
        cutils::TutilsPath& path = add_path();
        path.closed = polygon.closed;
        path.filled = polygon.filled;
        path.positive = !polygon.negative;
        path.kind = 5;
        for (const auto& p : polygon.points)
            add_vertex(path, p.x(), p.y());
        return true;
    }

    bool operator()(const usrcl::geometric::flush2<T>& flash) const {
        cutils::TutilsPath& path = add_path();
        path.positive = !flash.negative;
        add_vertex(path, flash.point.x(), flash.point.y()).start_angle = flash.angle;
        path.kind = 2;
        return true;
    }

    // Position, (height, width) and (angle in degrees, 0); the text object stays empty.
    bool operator()(const usrcl::geometric::text2<T>& text) const {
        cutils::TutilsPath& path = add_path();
        add_vertex(path, text.point().x(), text.point().y());
        add_vertex(path, text.height(), text.width());
        add_vertex(path, text.angle(), 0);
        path.kind = 18;
        return true;
    }

    // Auxiliary marks are not geometry: nothing, and false.
    bool operator()(const usrcl::geometric::aux2<T>&) const { return false; }

private:
    cutils::TutilsPath& add_path() const {
        out_->emplace_back();
        return out_->back();
    }
    static cutils::TutilsVertex& add_vertex(cutils::TutilsPath& path, double x, double y) {
        path.vertices.push_back(cutils::TutilsVertex(x, y, false));
        return path.vertices.back();
    }

    std::vector<cutils::TutilsPath>* out_;
};

// Appends the figure's paths to `out`; false when the figure itself is an empty polygon or an
// auxiliary mark, which callers skip.
template <class T, class A>
bool get_geoms(const usrcl::geometric::composite2<T, A>& figure,
               std::vector<cutils::TutilsPath>& out) {
    return boost::apply_visitor(get_geoms_composite2_visitor<T, A>(out), figure.variant);
}

} // namespace mware
