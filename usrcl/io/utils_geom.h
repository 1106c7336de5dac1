#pragma once

// The exchange records through which geometry leaves the CAD model for the CAM code, the tool
// paths and the plug-ins: vertices, lines and paths with their CAD attributes, and the text
// attributes of text paths. Plug-ins are built against these same declarations, so every record
// keeps one layout on both sides; a record handed over on the heap is freed by its receiver
// through Release().
//
// Lengths and angles come from the geometry templates (calc_distance, calc_arc_length,
// calc_se_angles).

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/arc_angles.h"
#include "usrcl/geometric2/point_distance.h"
#include "usrcl/math/constants.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace cutils {

class TutilsVertexPrim {
public:
    virtual ~TutilsVertexPrim() = default;
    virtual void Release() = 0;
};

class TutilsLinePrim {
public:
    virtual ~TutilsLinePrim() = default;
    virtual void Release() = 0;
};

class TutilsPathPrim {
public:
    virtual ~TutilsPathPrim() = default;
    virtual void Release() = 0;
};

class TTextObjectPrimitive {
public:
    virtual ~TTextObjectPrimitive() = default;
    virtual void Release() = 0;
};

// One path vertex: a corner point, or an arc about (x, y). Its box is computed on construction
// and by CalcRect; members assigned later do not refresh it.
class TutilsVertex : public TutilsVertexPrim {
public:
    // The corner at the origin, its box the point itself, as CalcRect gives it (all zero).
    TutilsVertex() = default;
    // A corner: its box is its point, as CalcRect gives it (whose sum with the zero radius
    // turns a negative zero positive), written without the general case's tests.
    TutilsVertex(double x, double y)
        : x(x), y(y), min_x(x + 0.0), min_y(y + 0.0), max_x(x + 0.0), max_y(y + 0.0) {}
    TutilsVertex(double x, double y, bool arc)
        : x(x), y(y), arc(arc), min_x(x + 0.0), min_y(y + 0.0), max_x(x + 0.0), max_y(y + 0.0) {}
    TutilsVertex(double x, double y, double start_angle, double end_angle, double radius, bool arc)
        : x(x), y(y), start_angle(start_angle), end_angle(end_angle), radius(radius), arc(arc) {
        CalcRect();
    }
    // An arc vertex.
    TutilsVertex(double x, double y, double radius, double start_angle, double end_angle)
        : x(x), y(y), start_angle(start_angle), end_angle(end_angle), radius(radius), arc(true) {
        CalcRect();
    }
    // The arc about the centre from the start point to the end point in the given sense. Throws
    // std::runtime_error when either point lies on the centre.
    TutilsVertex(double center_x, double center_y, double radius, bool clockwise, double start_x,
                 double start_y, double end_x, double end_y)
        : x(center_x), y(center_y), radius(radius), arc(true) {
        usrcl::geometric::calc_se_angles(start_x, start_y, end_x, end_y, center_x, center_y,
                                         clockwise, start_angle, end_angle);
        CalcRect();
    }

    void Release() override { delete this; }

    // The box of the arc (its end points, widened at the quadrant angles it sweeps), of the
    // whole circle for the angle pairs (0, 2 pi) and (2 pi, 0), of the point for a corner.
    void CalcRect() {
        const double full = 6.283185307179586;
        if ((start_angle == 0 && end_angle == full) || (start_angle == full && end_angle == 0)) {
            set_box(x - radius, y - radius, x + radius, y + radius);
            return;
        }
        // Most vertices are corners: radius zero and one angle twice, which sweeps no axis
        // direction (from a start of at least 0, normalising cannot carry it to a whole turn).
        // Their box is their point as the general case below gives it; adding the zero
        // product changes a coordinate only when that is itself zero (its sign), so only then
        // are the cosine and sine taken.
        // The angle of nearly all of them is 0 (of either sign), whose cosine is 1 and whose
        // sine is the angle itself, exactly.
        if (radius == 0 && start_angle == end_angle && start_angle >= 0 &&
            std::isfinite(start_angle)) {
            const bool zero_angle = start_angle == 0;
            const double px = x != 0 ? x : x + radius * (zero_angle ? 1.0 : std::cos(start_angle));
            const double py =
                y != 0 ? y : y + radius * (zero_angle ? start_angle : std::sin(start_angle));
            set_box(px, py, px, py);
            return;
        }
        const double p0x = x + radius * std::cos(start_angle);
        const double p0y = y + radius * std::sin(start_angle);
        const double p1x = x + radius * std::cos(end_angle);
        const double p1y = y + radius * std::sin(end_angle);
        set_box(std::min(p0x, p1x), std::min(p0y, p1y), std::max(p0x, p1x), std::max(p0y, p1y));
        const double quadrants[4] = {0, usrcl::math::kPi / 2, usrcl::math::kPi,
                                     3 * usrcl::math::kPi / 2};
        const double ex[4] = {x + radius, x, x - radius, x};
        const double ey[4] = {y, y + radius, y, y - radius};
        const std::array<bool, 4> swept = usrcl::geometric::directions_in_range(
            start_angle, end_angle,
            std::array<double, 4>{quadrants[0], quadrants[1], quadrants[2], quadrants[3]});
        for (int i = 0; i < 4; ++i) {
            if (swept[static_cast<std::size_t>(i)])
                set_box(std::min(min_x, ex[i]), std::min(min_y, ey[i]), std::max(max_x, ex[i]),
                        std::max(max_y, ey[i]));
        }
    }

    double x = 0;
    double y = 0;
    double start_angle = 0;
    double end_angle = 0;
    double radius = 0;
    bool arc = false;
    std::int32_t tag = -1;
    double min_x = 0;
    double min_y = 0;
    double max_x = 0;
    double max_y = 0;

private:
    void set_box(double x0, double y0, double x1, double y1) {
        min_x = x0;
        min_y = y0;
        max_x = x1;
        max_y = y1;
    }
};

class TutilsPath;

// One segment with its box and length. A straight segment holds its end points in `points`; an
// arc segment holds its centre in points[0] and its start and end angles in points[1].x and
// points[1].y. The box of an arc segment is that of its whole circle.
class TutilsLine : public TutilsLinePrim {
public:
    TutilsLine() = default;
    TutilsLine(double x1, double y1, double x2, double y2) : TutilsLine(x1, y1, x2, y2, 0, 0) {}
    // (The straight segments are made in their members at once: a layer's searches make
    // millions of them.)
    TutilsLine(double x1, double y1, double x2, double y2, double margin_x, double margin_y)
        : points{TutilsVertex(x1, y1), TutilsVertex(x2, y2)},
          corners{TutilsVertex(std::min(x1, x2) - margin_x, std::min(y1, y2) - margin_y),
                  TutilsVertex(std::max(x1, x2) + margin_x, std::max(y1, y2) + margin_y)},
          margin_x(margin_x), margin_y(margin_y),
          length(usrcl::geometric::calc_distance(x1, y1, x2, y2)) {}
    // A straight segment keeping the two whole vertices.
    TutilsLine(const TutilsVertex& a, const TutilsVertex& b)
        : points{a, b}, corners{TutilsVertex(std::min(a.x, b.x), std::min(a.y, b.y)),
                                TutilsVertex(std::max(a.x, b.x), std::max(a.y, b.y))},
          length(usrcl::geometric::calc_distance(a.x, a.y, b.x, b.y)) {}
    TutilsLine(double center_x, double center_y, double start_angle, double end_angle,
               double radius)
        : TutilsLine(center_x, center_y, start_angle, end_angle, radius, 0, 0) {}
    // Margins are stored but not applied to the box of an arc segment.
    TutilsLine(double center_x, double center_y, double start_angle, double end_angle,
               double radius, double margin_x, double margin_y)
        : radius(radius), margin_x(margin_x), margin_y(margin_y) {
        points[0] = TutilsVertex(center_x, center_y);
        points[1] = TutilsVertex(start_angle, end_angle);
        corners[0] = TutilsVertex(center_x - radius, center_y - radius);
        corners[1] = TutilsVertex(center_x + radius, center_y + radius);
        if (!usrcl::geometric::calc_arc_length(radius, start_angle, end_angle, length))
            length = 0;
    }
    explicit TutilsLine(const TutilsVertex& arc)
        : TutilsLine(arc.x, arc.y, arc.start_angle, arc.end_angle, arc.radius) {}
    // The straight segment through the first two vertices of the path; all zero for a path with
    // fewer.
    explicit TutilsLine(const TutilsPath& path);

    void Release() override { delete this; }

    TutilsVertex& operator[](int i) { return points[checked(i)]; }
    const TutilsVertex& operator[](int i) const { return points[checked(i)]; }
    TutilsVertex& RectCorner(int i) { return corners[checked(i)]; }
    const TutilsVertex& RectCorner(int i) const { return corners[checked(i)]; }
    TutilsVertex& StartVertex() { return points[0]; }
    TutilsVertex& EndVertex() { return points[1]; }

    TutilsVertex points[2];
    TutilsVertex corners[2];
    double radius = 0;
    double margin_x = 0;
    double margin_y = 0;
    double length = 0;

private:
    static int checked(int i) {
        if (i < 0 || i > 1)
            throw std::runtime_error(
                "TutilsLine : elligal array parameters - index < 0 or index > 2");
        return i;
    }
};

// The text attributes of a text path. Each copy owns its own text buffer.
class TTextObjectL : public TTextObjectPrimitive {
public:
    TTextObjectL() = default;
    TTextObjectL(const TTextObjectL& other) { copy_from(other); }
    TTextObjectL& operator=(const TTextObjectL& other) {
        if (this != &other) {
            free_text();
            copy_from(other);
        }
        return *this;
    }
    ~TTextObjectL() override { free_text(); }

    void Release() override { delete this; }

    // An empty text leaves the object as it is.
    void SetText(const std::string& s) {
        if (s.empty())
            return;
        char* buffer = new char[s.size() + 1];
        std::memcpy(buffer, s.c_str(), s.size() + 1);
        free_text();
        text = buffer;
        owns_text = true;
    }
    std::string GetText() const { return text ? std::string(text) : std::string(); }

    double x = 0;
    double y = 0;
    double height = 0;
    double width = 0;
    std::int32_t style = 0;
    double angle = 0; // degrees
    std::int32_t flags = 0;
    std::int32_t valign = 0;
    std::int32_t halign = 0;
    double align_x = 0;
    double align_y = 0;
    char* text = nullptr;
    bool owns_text = false;

private:
    void free_text() {
        if (owns_text)
            delete[] text;
        text = nullptr;
        owns_text = false;
    }
    void copy_from(const TTextObjectL& o) {
        x = o.x;
        y = o.y;
        height = o.height;
        width = o.width;
        style = o.style;
        angle = o.angle;
        flags = o.flags;
        valign = o.valign;
        halign = o.halign;
        align_x = o.align_x;
        align_y = o.align_y;
        SetText(o.GetText());
    }
};

// One figure as a vertex list with its CAD attributes; `kind` tells how to read the vertices
// (2 flash, 4 straight element, 5 polyline or polygon, 12 / 15 filled chain dark / clear,
// 16 arc element, 17 circle, 18 text).
class TutilsPath : public TutilsPathPrim {
public:
    TutilsPath() = default;
    TutilsPath(bool positive, const std::vector<TutilsVertex>& vertices)
        : positive(positive), vertices(vertices) {}
    // A path from a vertex list alone is clear, open and unfilled.
    explicit TutilsPath(const std::vector<TutilsVertex>& vertices)
        : positive(false), vertices(vertices) {}
    TutilsPath(bool positive, bool closed, bool filled, const std::vector<TutilsVertex>& vertices)
        : positive(positive), closed(closed), filled(filled), vertices(vertices) {}

    void Release() override { delete this; }

    std::int32_t pen_index = -1;
    std::int32_t story = 0;
    bool positive = true;
    bool closed = false;
    bool filled = false;
    bool option = true;
    std::int32_t reserved = 0;
    std::int32_t kind = -1;
    std::int32_t pattern_handle = 0;
    std::int32_t board_handle = 0;
    std::int32_t layer_handle = 0;
    std::vector<TutilsVertex> vertices;
    std::vector<double> values;
    TTextObjectL text_object;
};

inline TutilsLine::TutilsLine(const TutilsPath& path) {
    if (path.vertices.size() >= 2)
        *this = TutilsLine(path.vertices[0].x, path.vertices[0].y, path.vertices[1].x,
                           path.vertices[1].y);
}

template <class A, class B, class C> class TutilsTriple {
public:
    TutilsTriple() = default;
    TutilsTriple(const A& a, const B& b, const C& c) : first(a), second(b) { third = c; }
    A first{};
    B second{};
    C third{};
};

// What the host hands plug-ins: the pattern's pen index (-1 none), its closed bit, its path.
using TGeomStructure1 = TutilsTriple<int, bool, TutilsPath>;

// A rectangle as the first corner's x and y, then the second corner's.
struct TutilsDRect {
    TutilsDRect() = default;
    TutilsDRect(double x1, double y1, double x2, double y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Whether the vertex's box and the line's box are apart or merely touch (within 0.001); two
// equal boxes are not apart. Used to skip arcs whose box cannot meet a query box.
inline bool IsRectApart(const TutilsVertex& v, const TutilsLine& line) {
    auto same = [](double a, double b) { return a == b || std::fabs(a - b) < 0.001; };
    const TutilsVertex& c0 = line.corners[0];
    const TutilsVertex& c1 = line.corners[1];
    if (same(v.min_x, c0.x) && same(v.max_x, c1.x) && same(v.min_y, c0.y) && same(v.max_y, c1.y))
        return false;
    if (c1.x < v.min_x || c0.x > v.max_x || c1.y < v.min_y || c0.y > v.max_y)
        return true;
    return same(c0.x, v.max_x) || same(c1.x, v.min_x) || same(c0.y, v.max_y) || same(c1.y, v.min_y);
}

// The box of the paths of one or two vertices (flashes, circles, straight elements) as a
// straight line from its minimum to its maximum corner; false (out untouched) for no paths.
inline bool PathsRect(const std::vector<TutilsPath>& paths, TutilsLine& out) {
    if (paths.empty())
        return false;
    double x0 = 0, y0 = 0;
    for (const TutilsPath& p : paths) {
        if (!p.vertices.empty()) {
            x0 = p.vertices[0].x;
            y0 = p.vertices[0].y;
            break;
        }
    }
    double x1 = x0, y1 = y0;
    for (const TutilsPath& p : paths) {
        if (p.vertices.size() != 1 && p.vertices.size() != 2)
            continue;
        for (const TutilsVertex& v : p.vertices) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
    }
    out = TutilsLine(x0, y0, x1, y1);
    return true;
}

} // namespace cutils
