// Building DXF entity records from CAD figures. A chain of one edge becomes a LINE or an ARC;
// longer chains become a POLYLINE whose arcs are bulges: the sagitta over half the chord, signed
// by the arc's direction, with the arc's side of the chord found by crossing the arc with the
// line from the chord's middle to the centre.

#include "Utils/dxf_export.h"

#include "Utils/geom_arcs.h"
#include "Utils/utils_math.h"
#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <stdexcept>

namespace cutils {

namespace {

// Angles in this code are radians. Besides shifting arc angles into range, this value is compared
// exactly in add_chain to recognise a whole circle.
constexpr double kFullTurn = usrcl::math::kTwoPi;

void set_common(TdxfEntityPrim_& record, const std::string& layer, const char* line_type) {
    record.layer = layer;
    record.line_type = line_type;
    record.colour = "0";
}

TdxfPoint plane_point(double x, double y) {
    return TdxfPoint::planar(x, y);
}

} // namespace

void TdxfEntityLine::entityline_in(const std::string& layer_name, double x1, double y1, double x2,
                                   double y2) {
    set_common(*this, layer_name, "CONTINUOUS");
    start = plane_point(x1, y1);
    end = plane_point(x2, y2);
}

// The order of the angles carries the direction: a1 above a0 is counter-clockwise, anything else
// takes the clockwise branch. The stored end may be smaller than the stored start, which DXF reads
// as an arc passing through 0 degrees. From -pi/2 to pi/2, a0 becomes 3pi/2 and the record holds
// 270 to 90; the clockwise arc from pi/2 to 0 is stored as 0 to 90.
void TdxfEntityArc::entityarc_in(const std::string& layer_name, double x, double y, double r,
                                 double a0, double a1) {
    set_common(*this, layer_name, "CONTINUOUS");
    centre = plane_point(x, y);
    radius = static_cast<float>(r);
    thickness = 0.0;
    if (a1 > a0) {
        // At most one turn is added or taken away, so angles further out stay out of range. An end
        // of exactly 2 pi is kept, which leaves a circle from 0 to 2 pi at 0 to 360 degrees
        // instead of collapsing it to 0 to 0.
        if (a0 < 0.0)
            a0 += kFullTurn;
        if (a1 > kFullTurn)
            a1 -= kFullTurn;
    } else {
        // A DXF arc always runs counter-clockwise: the clockwise arc's ends change places.
        if (a0 < 0.0)
            a0 += kFullTurn;
        if (a1 < 0.0)
            a1 += kFullTurn;
        std::swap(a0, a1);
    }
    start_angle = a0 * (1.0 / usrcl::math::kPi) * 180.0;
    end_angle = a1 * (1.0 / usrcl::math::kPi) * 180.0;
}

void TdxfEntityCircle::entitycircle_in(const std::string& layer_name, double x, double y,
                                       double r) {
    set_common(*this, layer_name, "CONTINUOUS");
    centre = plane_point(x, y);
    radius = static_cast<float>(r);
}

void TdxfEntityPoint::entitypoint_in(const std::string& layer_name, double x, double y) {
    set_common(*this, layer_name, "");
    position = plane_point(x, y);
}

// The rotation is stored as it comes, without the conversion from radians that entityarc_in makes,
// so the caller has to pass it in the unit the record keeps.
void TdxfEntityText::entitytext_in(const std::string& layer_name, double x, double y,
                                   double text_height, const std::string& value,
                                   double text_rotation, const std::string& style_name,
                                   std::int32_t generation, std::int32_t horizontal, double ax,
                                   double ay, std::int32_t vertical) {
    set_common(*this, layer_name, "");
    position = plane_point(x, y);
    height = static_cast<float>(text_height);
    text = value;
    rotation = text_rotation;
    style = style_name;
    generation_flags = generation;
    h_justification = horizontal;
    align_point = plane_point(ax, ay);
    v_justification = vertical;
    thickness = 0.0;
}

namespace {

TdxfVertex corner_vertex(double x, double y) {
    TdxfVertex vertex;
    vertex.position = TdxfPoint::planar(x, y);
    return vertex;
}

// The has_bulge mark matters beyond the bulge itself: the duplicate pass at the end of
// entitypolyline_in looks at marked vertices and leaves plain corners alone.
TdxfVertex bulge_vertex(double x, double y, double bulge) {
    TdxfVertex vertex = corner_vertex(x, y);
    vertex.bulge = static_cast<float>(bulge);
    vertex.has_bulge = true;
    return vertex;
}

// The bulge of the arc from s to e about c: the sagitta over half the chord, signed by the
// arc's direction.
double arc_bulge(double cx, double cy, double r, double a0, double a1, double sx, double sy,
                 double ex, double ey) {
    // The result divides by this half chord, so the arc's ends must differ; entitypolyline_in
    // deals with coinciding ends before it calls.
    const double h = calc_distance(sx, sy, ex, ey) * 0.5;
    double mx = 0.0;
    double my = 0.0;
    geom_get_mid_point(sx, sy, ex, ey, mx, my);
    // With d positive the sagitta is r + d, right for an arc longer than a half circle; the test
    // below negates d for the shorter arc, whose sagitta is r - d.
    double d = calc_distance(mx, my, cx, cy);
    using namespace usrcl::geometric;
    double u1 = 0.0, u2 = 0.0, t1 = 0.0, t2 = 0.0;
    const arc2<double> arc(point2<double>(cx, cy), r, a0, a1);
    // When no crossing is reported, d keeps its sign. For a half circle the chord's middle is the
    // centre, so d is 0 and the sign makes no difference. The exception below leaves through
    // MakeDXFEntities, with the records of earlier figures already in the document.
    if (intersect_arc_line_params(
            arc, line2<double>(point2<double>(mx, my), point2<double>(cx, cy)), u1, u2, t1, t2)) {
        if (u1 >= 0.0 && u1 <= 1.0)
            d = -d; // the arc passes on the middle's side: at most a half circle
        else if (!(u2 >= 0.0 && u2 <= 1.0))
            throw std::runtime_error("TdxfEntityPolyline::entitypolyline_in()");
    }
    // This equals the tangent of a quarter of the arc's angle, which is how DXF defines a bulge.
    // With radius 1, a quarter circle has h = d = 0.7071 and gives (1 - 0.7071) / 0.7071 = 0.414;
    // the remaining three quarters give (1 + 0.7071) / 0.7071 = 2.414; a half circle gives 1.
    const double magnitude = (r + d) / h;
    return a0 < a1 ? magnitude : -magnitude;
}

} // namespace

// A path vertex of radius 0 is a corner at x, y; otherwise x, y is an arc's centre. The arc gives
// a bulge vertex at its start and a plain corner at its end, because a DXF bulge bends the segment
// that leaves its vertex. Vertices already in the record are discarded, and an empty path leaves
// layer and flags set with no vertices.
void TdxfEntityPolyline::entitypolyline_in(const std::string& layer_name, const TutilsPath& path) {
    set_common(*this, layer_name, "CONTINUOUS");
    flags = path.closed ? 1 : 0;
    vertices.clear();
    if (path.vertices.empty())
        return;
    // These are the first path vertex's own coordinates, so for an arc its centre. They are kept
    // for the test after the loop against the last arc's end.
    const double p0x = path.vertices.front().x;
    const double p0y = path.vertices.front().y;
    double lx = 0.0, ly = 0.0;
    bool after_arc = false;
    bool any_arc = false;
    for (const TutilsVertex& v : path.vertices) {
        if (v.radius == 0.0) {
            vertices.push_back(corner_vertex(v.x, v.y));
            after_arc = false;
            continue;
        }
        double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
        calc_arc_point(v.radius, v.x, v.y, v.start_angle, sx, sy);
        calc_arc_point(v.radius, v.x, v.y, v.end_angle, ex, ey);
        if (calc_distance(sx, sy, ex, ey) == 0.0) {
            // A whole circle has no chord: two half circles through the opposite point.
            const double direction = v.start_angle < v.end_angle ? 1.0 : -1.0;
            double ox = 0.0, oy = 0.0;
            // Half a turn onward is the same point in either direction, so only the sign of the
            // bulges depends on it. A counter-clockwise circle of radius 1 about the origin,
            // starting at angle 0, gives (1, 0) and (-1, 0), both with bulge 1.
            calc_arc_point(v.radius, v.x, v.y, v.start_angle + usrcl::math::kPi, ox, oy);
            vertices.push_back(bulge_vertex(sx, sy, direction));
            vertices.push_back(bulge_vertex(ox, oy, direction));
        } else {
            vertices.push_back(bulge_vertex(
                sx, sy, arc_bulge(v.x, v.y, v.radius, v.start_angle, v.end_angle, sx, sy, ex, ey)));
        }
        vertices.push_back(corner_vertex(ex, ey));
        lx = ex;
        ly = ey;
        // after_arc tells whether the latest path vertex was an arc, any_arc whether there has
        // been one at all; lx and ly keep the latest arc's end across later corners.
        after_arc = any_arc = true;
    }
    // Take corners (0, 0) and (10, 0), an arc from (10, 0) back to (0, 0) and the closing corner
    // (0, 0) that add_chain appends: the arc's end and the closing corner coincide, and one of
    // them goes.
    if (any_arc && !after_arc && p0x == lx && p0y == ly)
        vertices.pop_back(); // the closing corner repeats the arc's end
    if (after_arc)
        vertices.push_back(corner_vertex(lx, ly));
    // A bulge vertex that repeats the previous bulge vertex's point is dropped.
    const TdxfVertex* previous = nullptr;
    // Corners are passed over, so two bulge vertices count as neighbours even with corners between
    // them. previous stays on the vertex that is kept, which reduces a run of repeats to its
    // first. Vertices are only marked here, since erasing the current one would break the loop's
    // iterator.
    for (TdxfVertex& vertex : vertices) {
        if (!vertex.has_bulge)
            continue;
        if (previous != nullptr && vertex.position.x == previous->position.x &&
            vertex.position.y == previous->position.y)
            vertex.drop_mark = true;
        else
            previous = &vertex;
    }
    vertices.remove_if([](const TdxfVertex& vertex) { return vertex.drop_mark; });
}

namespace {

// The number of edges chooses the kind of record. For a single edge the closed flag plays no part.
void add_chain(Tdxf_basis& document, const std::string& layer,
               const TComposite2Prim::chain_type& chain, bool closed) {
    usrcl::geometric::dedge_list edges;
    usrcl::geometric::edges(chain, 0.001, edges);
    if (edges.empty())
        return; // nothing to draw: no vertex, or corners on one point
    if (edges.size() == 1) {
        if (const auto* line = boost::get<usrcl::geometric::line2<double>>(&edges.front())) {
            const auto a = line->point0();
            const auto b = line->point1();
            if (is_same_point(a.x(), a.y(), b.x(), b.y(), 0.0))
                return;
            TdxfEntityLine record;
            record.entityline_in(layer, a.x(), a.y(), b.x(), b.y());
            document.entities.add_entity(record);
        } else {
            const auto& arc = boost::get<usrcl::geometric::arc2<double>>(edges.front());
            if (arc.radius == 0.0)
                return;
            TdxfEntityArc record;
            record.entityarc_in(layer, arc.center.x(), arc.center.y(), arc.radius, arc.angle0(),
                                arc.angle1());
            document.entities.add_entity(record);
        }
        return;
    }
    TutilsPath path;
    path.closed = closed;
    // The path is built from the chain's own vertices, not from the edges, which served only to
    // choose the record. A corner keeps its position in center and has radius 0, the form
    // entitypolyline_in expects.
    for (const auto& v : chain.arcs)
        path.vertices.emplace_back(v.center.x(), v.center.y(), v.angle0(), v.angle1(), v.radius,
                                   false);
    // Besides setting the closed flag, a closed path is led back to its starting point by an
    // explicit corner. A lone partial arc needs two, its end and its start, to draw the chord: a
    // half circle from (1, 0) to (-1, 0) is followed by the corners (-1, 0) and (1, 0).
    if (closed && !chain.arcs.empty()) {
        const auto& first = chain.arcs.front();
        if (chain.arcs.size() == 1) {
            const bool whole = (first.angle0() == 0.0 && first.angle1() == kFullTurn) ||
                               (first.angle0() == kFullTurn && first.angle1() == 0.0);
            if (!whole) {
                path.vertices.emplace_back(first.point1().x(), first.point1().y(), 0.0, 0.0, 0.0,
                                           false);
                path.vertices.emplace_back(first.point0().x(), first.point0().y(), 0.0, 0.0, 0.0,
                                           false);
            }
        } else {
            const auto start = first.radius == 0.0 ? first.center : first.point0();
            path.vertices.emplace_back(start.x(), start.y(), 0.0, 0.0, 0.0, false);
        }
    }
    TdxfEntityPolyline record;
    record.entitypolyline_in(layer, path);
    document.entities.add_entity(record);
}

} // namespace

void MakeDXFEntities(Tdxf_basis& document, const std::vector<TGeometricDatasComposite>& groups,
                     const std::vector<std::string>& font_names) {
    for (const TGeometricDatasComposite& group : groups) {
        for (const TComposite2Triple& item : group.figures) {
            const TComposite2Prim& figure = item.third;
            switch (figure.kind()) {
            case TComposite2Prim::kFlash: {
                TdxfEntityPoint record;
                record.entitypoint_in(group.name, figure.flash().point.x(),
                                      figure.flash().point.y());
                document.entities.add_entity(record);
                break;
            }
            case TComposite2Prim::kCircle: {
                const auto& circle = figure.circle();
                // A circle without a positive radius is kept as a POINT at its centre, like a
                // flash, rather than lost.
                if (circle.radius > 0.0) {
                    TdxfEntityCircle record;
                    record.entitycircle_in(group.name, circle.center.x(), circle.center.y(),
                                           circle.radius);
                    document.entities.add_entity(record);
                } else {
                    TdxfEntityPoint record;
                    record.entitypoint_in(group.name, circle.center.x(), circle.center.y());
                    document.entities.add_entity(record);
                }
                break;
            }
            case TComposite2Prim::kChain:
                add_chain(document, group.name, figure.chain(), item.second);
                break;
            case TComposite2Prim::kText: {
                const auto& text = figure.text();
                const std::int32_t style = text.style();
                // The style is used as an index into font_names below, so a text whose style has
                // no entry is left out without an error and the loop goes on with the next figure.
                if (style < 0 || static_cast<std::size_t>(style) >= font_names.size())
                    break;
                TdxfEntityText record;
                record.entitytext_in(
                    group.name, text.point().x(), text.point().y(), text.height(), text.text(),
                    text.angle(), font_names[static_cast<std::size_t>(style)], text.flags(),
                    text.halign(), text.align_point().x(), text.align_point().y(), text.valign());
                document.entities.add_entity(record);
                break;
            }
            default:
                break;
            }
        }
    }
}

} // namespace cutils
