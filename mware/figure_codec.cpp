#include "mware/figure_codec.h"

#include <boost/variant.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace mware {

namespace {

namespace geo = usrcl::geometric;

using point_type = geo::point2<double>;
using arc_type = geo::arc2<double>;
using polyarc_type = figure2::polyarc_type;
using polygon_type = figure2::polygon_type;
using flash_type = figure2::flush_type;
using text_type = figure2::text_type;
using group_type = figure2::group_type;

// The smallest stored sizes, which bound the counts a reader accepts.
constexpr std::size_t point_bytes = 4 + 2 * 8;
constexpr std::size_t vertex_bytes = 4 + point_bytes + 3 * 8;
constexpr std::size_t min_figure_bytes = 4 + 4 + 4; // version, tag, empty group's count

constexpr std::int32_t flash_version = 1;

bool is_aux(const figure2::base_type& f) {
    return boost::get<figure2::aux_type>(&f.variant) != nullptr;
}

// The stored sizes of the fixed records, which the writers gather before appending them.
constexpr std::size_t flags_bytes = 3;
constexpr std::size_t figure_head_bytes = 4 + 4;   // version, tag
constexpr std::size_t sequence_head_bytes = 4 + 4; // version, count
constexpr std::size_t circle_bytes = 4 + point_bytes + 8 + 2;
constexpr std::size_t flash_bytes = 4 + point_bytes + 8 + 1;

template <std::size_t N> body_fields<N>& put_point(body_fields<N>& f, const point_type& p) {
    return f.version(0).real(p.x()).real(p.y());
}

template <std::size_t N>
body_fields<N>& put_circle(body_fields<N>& f, const geo::circle2<double>& c) {
    put_point(f.version(0), c.center).real(c.radius);
    return f.byte(c.filled).byte(c.negative);
}

void write_flags(body_writer& w, bool closed, bool filled, bool negative) {
    w.write_fields(body_fields<flags_bytes>().byte(closed).byte(filled).byte(negative));
}

void write_vertex(body_writer& w, const arc_type& a) {
    body_fields<vertex_bytes> f;
    put_point(f.version(0), a.center).real(a.radius).real(a.angle0()).real(a.angle1());
    w.write_fields(f);
}

// The figure record's version and tag, then a sequence's version and count: a count beyond
// what the file can say fails the writer, as write_count does.
void write_sequence_head(body_writer& w, std::int32_t kind, std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        w.fail();
        return;
    }
    w.write_fields(body_fields<figure_head_bytes + sequence_head_bytes>()
                       .version(0)
                       .int32(kind)
                       .version(0)
                       .int32(static_cast<std::int32_t>(count)));
}

void write_head(body_writer& w, std::int32_t kind) {
    w.write_fields(body_fields<figure_head_bytes>().version(0).int32(kind));
}

// Writes a figure record whole: its version, its tag and its shape.
struct shape_writer : boost::static_visitor<void> {
    explicit shape_writer(body_writer& w) : w(w) {}

    void operator()(const group_type& group) const {
        write_head(w, figure2::group_kind);
        std::size_t stored = 0;
        for (const auto& member : group)
            stored += !is_aux(member);
        w.write_count(stored);
        for (const auto& member : group) {
            if (!is_aux(member))
                write_record(w, static_cast<const figure2&>(member));
        }
    }
    void operator()(const geo::circle2<double>& c) const {
        body_fields<figure_head_bytes + circle_bytes> f;
        w.write_fields(put_circle(f.version(0).int32(figure2::circle_kind), c));
    }
    void operator()(const polyarc_type& chain) const {
        write_sequence_head(w, figure2::polyarc_kind, chain.arcs.size());
        for (const arc_type& a : chain.arcs)
            write_vertex(w, a);
        write_flags(w, chain.closed, chain.filled, chain.negative);
    }
    void operator()(const polygon_type& polygon) const {
        write_sequence_head(w, figure2::polygon_kind, polygon.points.size());
        for (const point_type& p : polygon.points) {
            body_fields<point_bytes> f;
            w.write_fields(put_point(f, p));
        }
        write_flags(w, polygon.closed, polygon.filled, polygon.negative);
    }
    void operator()(const flash_type& flash) const {
        body_fields<figure_head_bytes + flash_bytes> f;
        put_point(f.version(0).int32(figure2::flush_kind).version(flash_version), flash.point);
        w.write_fields(f.real(flash.angle).byte(flash.negative));
    }
    void operator()(const text_type& text) const {
        write_head(w, figure2::text_kind);
        w.write_version(0);
        write_record(w, text.point());
        w.write_text(text.text());
        w.write_double(text.height());
        w.write_double(text.width());
        w.write_int32(text.style());
        w.write_double(text.angle());
        w.write_int32(text.flags());
        w.write_int32(text.valign());
        w.write_int32(text.halign());
        write_record(w, text.align_point());
    }
    void operator()(const figure2::aux_type&) const { w.fail(); }

    body_writer& w;
};

bool read_flags(body_reader& r, bool& closed, bool& filled, bool& negative) {
    return r.read_byte(closed) && r.read_byte(filled) && r.read_byte(negative);
}

bool read_vertex(body_reader& r, arc_type& out) {
    std::int32_t version = 0;
    point_type center;
    double radius = 0, angle0 = 0, angle1 = 0;
    if (!r.read_version(version, 0, 0) || !read_record(r, center) || !r.read_double(radius) ||
        !r.read_double(angle0) || !r.read_double(angle1))
        return false;
    out = arc_type(center, radius, angle0, angle1); // end points recomputed
    return true;
}

// The shapes below are built in place in `out`, which the caller discards on failure: a chain's
// vertices and a polygon's points are read where they stay, never copied.
bool read_polyarc(body_reader& r, figure2& out) {
    std::int32_t version = 0, count = 0;
    if (!r.read_version(version, 0, 0) || !r.read_count(count, vertex_bytes))
        return false;
    out.variant = polyarc_type();
    polyarc_type& chain = boost::get<polyarc_type>(out.variant);
    chain.arcs.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        arc_type vertex;
        if (!read_vertex(r, vertex))
            return false;
        chain.arcs.push_back(vertex);
    }
    return read_flags(r, chain.closed, chain.filled, chain.negative);
}

bool read_polygon(body_reader& r, figure2& out) {
    std::int32_t version = 0, count = 0;
    if (!r.read_version(version, 0, 0) || !r.read_count(count, point_bytes))
        return false;
    out.variant = polygon_type();
    polygon_type& polygon = boost::get<polygon_type>(out.variant);
    polygon.points.resize(static_cast<std::size_t>(count));
    for (point_type& p : polygon.points) {
        if (!read_record(r, p))
            return false;
    }
    return read_flags(r, polygon.closed, polygon.filled, polygon.negative);
}

// Version 0 is the older flash without its angle.
bool read_flash(body_reader& r, figure2& out) {
    std::int32_t version = 0;
    point_type point;
    double angle = 0.0;
    bool negative = false;
    if (!r.read_version(version, 0, flash_version) || !read_record(r, point) ||
        (version == flash_version && !r.read_double(angle)) || !r.read_byte(negative))
        return false;
    out.variant = flash_type(point, angle, negative);
    return true;
}

// The full constructor recomputes the drawing origin; the extra value is not stored.
bool read_text(body_reader& r, figure2& out) {
    std::int32_t version = 0, style = 0, flags = 0, valign = 0, halign = 0;
    point_type point, align_point;
    std::string text;
    double height = 0, width = 0, angle = 0;
    if (!r.read_version(version, 0, 0) || !read_record(r, point) || !r.read_text(text) ||
        !r.read_double(height) || !r.read_double(width) || !r.read_int32(style) ||
        !r.read_double(angle) || !r.read_int32(flags) || !r.read_int32(valign) ||
        !r.read_int32(halign) || !read_record(r, align_point))
        return false;
    out.variant =
        text_type(point, text, height, width, style, angle, flags, valign, halign, align_point, 0);
    return true;
}

// A figure record's head: its version and kind tag, refused beyond the deepest nesting of
// groups a file may hold.
bool read_figure_head(body_reader& r, int depth, std::int32_t& tag) {
    if (depth > max_group_depth) {
        r.fail();
        return false;
    }
    std::int32_t version = 0;
    return r.read_version(version, 0, 0) && r.read_int32(tag);
}

bool read_figure_in_place(body_reader& r, figure2& made, int depth);

bool read_group(body_reader& r, figure2& out, int depth) {
    std::int32_t count = 0;
    if (!r.read_count(count, min_figure_bytes))
        return false;
    out.variant = group_type();
    group_type& members = boost::get<group_type>(out.variant);
    members.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        figure2 member;
        if (!read_figure_in_place(r, member, depth + 1))
            return false;
        members.push_back(std::move(member));
    }
    return true;
}

bool read_figure_in_place(body_reader& r, figure2& made, int depth) {
    std::int32_t tag = 0;
    if (!read_figure_head(r, depth, tag))
        return false;
    bool ok = false;
    switch (tag) {
    case figure2::group_kind:
        ok = read_group(r, made, depth);
        break;
    case figure2::circle_kind: {
        geo::circle2<double> c;
        ok = read_record(r, c);
        if (ok)
            made.variant = c;
        break;
    }
    case figure2::polyarc_kind:
        ok = read_polyarc(r, made);
        break;
    case figure2::polygon_kind:
        ok = read_polygon(r, made);
        break;
    case figure2::flush_kind:
        ok = read_flash(r, made);
        break;
    case figure2::text_kind:
        ok = read_text(r, made);
        break;
    default:
        r.fail();
        return false;
    }
    return ok;
}

// The text record after its version and position: height, width, style, angle, flags, the
// two alignments and the alignment point.
constexpr std::size_t text_tail_bytes = 8 + 8 + 4 + 8 + 4 + 4 + 4 + point_bytes;

bool skip_figure_in_place(body_reader& r, int depth);

bool skip_group(body_reader& r, int depth) {
    std::int32_t count = 0;
    if (!r.read_count(count, min_figure_bytes))
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!skip_figure_in_place(r, depth + 1))
            return false;
    }
    return true;
}

// A chain's or a polygon's sequence of `element_bytes` each, then the three flags.
bool skip_sequence(body_reader& r, std::size_t element_bytes) {
    std::int32_t version = 0, count = 0;
    return r.read_version(version, 0, 0) && r.read_count(count, element_bytes) &&
           r.skip(static_cast<std::size_t>(count) * element_bytes + flags_bytes);
}

bool skip_flash(body_reader& r) {
    std::int32_t version = 0;
    return r.read_version(version, 0, flash_version) &&
           r.skip(point_bytes + (version == flash_version ? 8 : 0) + 1);
}

bool skip_text(body_reader& r) {
    std::int32_t version = 0;
    return r.read_version(version, 0, 0) && r.skip(point_bytes) && r.skip_text() &&
           r.skip(text_tail_bytes);
}

// Steps over what read_figure_in_place reads, refusing what changes where the record ends as it
// does (tags, the versions of the figure and the flash, counts, depth); the values themselves,
// and the versions of records of one size, are checked when the figure is decoded.
bool skip_figure_in_place(body_reader& r, int depth) {
    std::int32_t tag = 0;
    if (!read_figure_head(r, depth, tag))
        return false;
    switch (tag) {
    case figure2::group_kind:
        return skip_group(r, depth);
    case figure2::circle_kind:
        return r.skip(circle_bytes);
    case figure2::polyarc_kind:
        return skip_sequence(r, vertex_bytes);
    case figure2::polygon_kind:
        return skip_sequence(r, point_bytes);
    case figure2::flush_kind:
        return skip_flash(r);
    case figure2::text_kind:
        return skip_text(r);
    default:
        r.fail();
        return false;
    }
}

} // namespace

void write_record(body_writer& w, const geo::point2<double>& p) {
    body_fields<point_bytes> f;
    w.write_fields(put_point(f, p));
}

void write_record(body_writer& w, const geo::rect2<double>& r) {
    w.write_version(0);
    write_record(w, r.corners[0]);
    write_record(w, r.corners[1]);
}

void write_record(body_writer& w, const geo::circle2<double>& c) {
    body_fields<circle_bytes> f;
    w.write_fields(put_circle(f, c));
}

void write_record(body_writer& w, const figure2& figure) {
    if (is_aux(figure)) {
        w.fail();
        return;
    }
    boost::apply_visitor(shape_writer(w), figure.variant);
}

bool read_record(body_reader& r, geo::point2<double>& p) {
    std::int32_t version = 0;
    double x = 0, y = 0;
    if (!r.read_version(version, 0, 0) || !r.read_double(x) || !r.read_double(y))
        return false;
    p = point_type(x, y);
    return true;
}

bool read_record(body_reader& r, geo::rect2<double>& rect) {
    std::int32_t version = 0;
    point_type p0, p1;
    if (!r.read_version(version, 0, 0) || !read_record(r, p0) || !read_record(r, p1))
        return false;
    rect = geo::rect2<double>(p0, p1);
    return true;
}

bool read_record(body_reader& r, geo::circle2<double>& c) {
    std::int32_t version = 0;
    point_type center;
    double radius = 0;
    bool filled = false, negative = false;
    if (!r.read_version(version, 0, 0) || !read_record(r, center) || !r.read_double(radius) ||
        !r.read_byte(filled) || !r.read_byte(negative))
        return false;
    c = geo::circle2<double>(center, radius, filled, negative);
    return true;
}

bool read_record(body_reader& r, figure2& figure) {
    figure2 made;
    if (!read_figure_in_place(r, made, 0))
        return false;
    figure.swap(made);
    return true;
}

bool read_new_record(body_reader& r, figure2& figure) {
    return read_figure_in_place(r, figure, 0);
}

bool skip_figure_record(body_reader& r) {
    return skip_figure_in_place(r, 0);
}

} // namespace mware
