// SPLINE records into chains. A spline with a consistent knot vector is evaluated (de Boor,
// with its weights when it is rational) and flattened until no chord departs from the curve by
// more than the drawing's tolerance; when the curve is a circular arc within that tolerance
// (the seven-point cubic arcs drawing programs write) it becomes one arc. A spline whose knots
// do not fit its control points keeps its control polygon.

#include "Utils/dxf_conversion.h"

#include "Utils/geom_nearest.h"
#include "Utils/utils_math.h"
#include "usrcl/math/pi.h"

#include <cmath>

namespace cutils::dxf_detail {

namespace {

using usrcl::geometric::arc2;
using usrcl::geometric::dpolyarc2;

constexpr double kFullTurn = usrcl::math::kTwoPi;
constexpr int kMaxDepth = 14;

class BSpline {
public:
    BSpline(const std::vector<point>& controls, const TdxfEntitySpline& record)
        : controls_(controls), degree_(record.degree),
          knots_(record.knots.begin(), record.knots.end()),
          weights_(record.weights.begin(), record.weights.end()) {}

    // Degree at least 1, n + degree + 1 non-decreasing knots, no weight or one positive weight
    // per control point, and a parameter range that is not empty.
    bool valid() const {
        const std::size_t n = controls_.size();
        if (degree_ < 1 || degree_ > 25 || n < static_cast<std::size_t>(degree_) + 1 ||
            knots_.size() != n + static_cast<std::size_t>(degree_) + 1)
            return false;
        for (std::size_t i = 1; i < knots_.size(); ++i) {
            if (!(knots_[i] >= knots_[i - 1]))
                return false;
        }
        if (!weights_.empty()) {
            if (weights_.size() != n)
                return false;
            for (double w : weights_) {
                if (!(w > 0.0) || !std::isfinite(w))
                    return false;
            }
        }
        return low() < high();
    }

    double low() const { return knots_[static_cast<std::size_t>(degree_)]; }
    double high() const { return knots_[controls_.size()]; }
    // The distinct knots of the parameter range, in order.
    std::vector<double> breaks() const {
        std::vector<double> out;
        for (std::size_t i = static_cast<std::size_t>(degree_); i <= controls_.size(); ++i) {
            if (out.empty() || knots_[i] > out.back())
                out.push_back(knots_[i]);
        }
        return out;
    }

    point at(double t) const {
        const std::size_t p = static_cast<std::size_t>(degree_);
        std::size_t span = p;
        while (span + 1 < controls_.size() && knots_[span + 1] <= t)
            ++span;
        double x[26], y[26], w[26];
        for (std::size_t j = 0; j <= p; ++j) {
            const std::size_t i = span - p + j;
            const double weight = weights_.empty() ? 1.0 : weights_[i];
            x[j] = controls_[i].x() * weight;
            y[j] = controls_[i].y() * weight;
            w[j] = weight;
        }
        for (std::size_t r = 1; r <= p; ++r) {
            for (std::size_t j = p; j >= r; --j) {
                const std::size_t i = span - p + j;
                const double denominator = knots_[i + p - r + 1] - knots_[i];
                const double a = denominator > 0.0 ? (t - knots_[i]) / denominator : 0.0;
                x[j] = (1.0 - a) * x[j - 1] + a * x[j];
                y[j] = (1.0 - a) * y[j - 1] + a * y[j];
                w[j] = (1.0 - a) * w[j - 1] + a * w[j];
            }
        }
        return point(x[p] / w[p], y[p] / w[p]);
    }

private:
    const std::vector<point>& controls_;
    int degree_;
    std::vector<double> knots_;
    std::vector<double> weights_;
};

double chord_distance(const point& a, const point& b, const point& p) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::fabs((p.x() - a.x()) * dy - (p.y() - a.y()) * dx) / length;
}

// Halves the parameter interval until the curve's points at a quarter, half and three
// quarters lie within the tolerance of the chord.
void flatten(const BSpline& curve, double t0, const point& p0, double t1, const point& p1,
             double tolerance, int depth, std::vector<point>& out) {
    const double tm = (t0 + t1) / 2.0;
    const point pm = curve.at(tm);
    const bool flat =
        depth >= kMaxDepth || (chord_distance(p0, p1, pm) <= tolerance &&
                               chord_distance(p0, p1, curve.at((t0 + tm) / 2.0)) <= tolerance &&
                               chord_distance(p0, p1, curve.at((tm + t1) / 2.0)) <= tolerance);
    if (flat) {
        out.push_back(p1);
        return;
    }
    flatten(curve, t0, p0, tm, pm, tolerance, depth + 1, out);
    flatten(curve, tm, pm, t1, p1, tolerance, depth + 1, out);
}

std::vector<point> curve_points(const BSpline& curve, double tolerance) {
    const std::vector<double> breaks = curve.breaks();
    std::vector<point> out{curve.at(breaks.front())};
    for (std::size_t i = 1; i < breaks.size(); ++i) {
        const point p0 = out.back();
        flatten(curve, breaks[i - 1], p0, breaks[i], curve.at(breaks[i]), tolerance, 0, out);
    }
    return out;
}

// The arc through the first, middle and last point when every point lies on it within the
// tolerance; its vertex goes to `vertex`.
bool fits_arc(const point& p0, const point& p3, const point& p6, const std::vector<point>* points,
              double tolerance, arc2<double>& vertex, bool& full) {
    double cx = 0.0, cy = 0.0, r = 0.0;
    if (!geom_get_circle_3points(p0.x(), p0.y(), p3.x(), p3.y(), p6.x(), p6.y(), cx, cy, r))
        return false;
    if (points != nullptr) {
        for (const point& p : *points) {
            if (std::fabs(std::hypot(p.x() - cx, p.y() - cy) - r) > tolerance)
                return false;
        }
    }
    const double a0 = std::atan2(p0.y() - cy, p0.x() - cx);
    const double d1 = std::atan2(p3.y() - cy, p3.x() - cx) - a0;
    const double d2 = std::atan2(p6.y() - cy, p6.x() - cx) - a0;
    const bool ccw = (d1 > 0.0 && d2 <= 0.0) || (d1 > 0.0 && d2 > 0.0 && d1 < d2) ||
                     (d1 <= 0.0 && d2 <= 0.0 && d1 < d2);
    double start = 0.0, end = 0.0;
    calc_se_angles(p0.x(), p0.y(), p6.x(), p6.y(), cx, cy, !ccw, start, end);
    vertex = arc2<double>(point(cx, cy), r, start, end);
    full = start == 0.0 && end == kFullTurn;
    return true;
}

} // namespace

void convert_spline(Conversion& c, const TdxfEntitySpline& record, const TDXFEntitiesParam& param) {
    std::vector<point> controls;
    controls.reserve(record.control_points.size());
    for (const TdxfPoint& p : record.control_points)
        controls.push_back(c.offset_place(p.x, p.y, param));
    if (controls.empty()) {
        // A spline given by fit points alone: the curve passes through them.
        for (const TdxfPoint& p : record.fit_points)
            controls.push_back(c.offset_place(p.x, p.y, param));
        if (controls.empty())
            return;
    }

    dpolyarc2 chain;
    bool closed = false;
    const BSpline curve(controls, record);
    const bool evaluated = !record.control_points.empty() && curve.valid();
    const std::vector<point> points =
        evaluated ? curve_points(curve, c.document.tolerance * std::fabs(c.u)) : controls;
    const bool seven_point_cubic =
        record.degree == 3 && record.control_count == 7 && controls.size() == 7;
    arc2<double> arc_vertex;
    bool full = false;
    if (seven_point_cubic &&
        fits_arc(controls[0], controls[3], controls[6], evaluated ? &points : nullptr,
                 c.document.tolerance * std::fabs(c.u), arc_vertex, full)) {
        chain.arcs.push_back(arc_vertex);
        closed = full || is_same_point(controls[0].x(), controls[0].y(), controls[6].x(),
                                       controls[6].y(), c.document.tolerance);
    } else {
        for (const point& p : points)
            chain.arcs.push_back(plain_vertex(p));
        point first = points.front();
        point last = points.back();
        if ((record.flags & 1) && (last.x() != first.x() || last.y() != first.y())) {
            chain.arcs.push_back(plain_vertex(first));
            last = first;
        }
        closed = is_same_point(first.x(), first.y(), last.x(), last.y(), c.document.tolerance);
    }
    chain.closed = chain.filled = closed;
    c.add(Conversion::target_layer(param, record), -1, TComposite2Prim(std::move(chain)));
}

} // namespace cutils::dxf_detail
