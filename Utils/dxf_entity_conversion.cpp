// The walk over an entity list and the kinds converted here: INSERT (into its blocks), LINE,
// CIRCLE, ARC, TRACE, SOLID and POINT. Polylines, splines and texts have files of their own.

#include "Utils/dxf_conversion.h"

#include "Utils/dxf_bulge.h"
#include "Utils/dxf_layer_info.h"
#include "Utils/utils_math.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cutils {

namespace dxf_detail {

using usrcl::geometric::arc2;
using usrcl::geometric::dpolyarc2;

namespace {
std::size_t expansion_limit = kMaxExpandedRecords;
} // namespace

std::size_t ExpansionLimit() {
    return expansion_limit;
}

void SetExpansionLimit(std::size_t limit) {
    expansion_limit = limit == 0 ? kMaxExpandedRecords : limit;
}

void refuse_expansion() {
    throw std::runtime_error("The drawing expands to more than " +
                             std::to_string(ExpansionLimit()) +
                             " figures through its blocks; it is not imported.");
}

Conversion::Conversion(const Tdxf_basis& document_, std::vector<TGeometricDatasComposite>& groups,
                       double factor)
    : document(document_), u(factor),
      blocks(index_blocks<const TdxfBlockBasis>(document_.blocks.blocks)), groups_(groups) {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        group_index_[groups_[i].name].push_back(i);
    for (const TdxfLayerBasis& layer : document.tables.layer.records)
        area_flags_[layer.name] = layer.area_conversion; // the last record of a name decides
    for (const TdxfSTyleBasis& style : document.tables.style.records)
        style_factors_[style.name] = style.width_factor;
}

const std::string& Conversion::target_layer(const TDXFEntitiesParam& param,
                                            const TdxfEntityPrim_& record) {
    if (param.layer_name.empty() || param.layer_name == "0")
        return record.layer;
    return param.layer_name;
}

bool Conversion::area_flag(const std::string& layer) const {
    const auto found = area_flags_.find(layer);
    return found == area_flags_.end() ? true : found->second;
}

double Conversion::style_factor(const std::string& style) const {
    if (style.empty())
        return 1.0;
    const auto found = style_factors_.find(style);
    return found == style_factors_.end() ? 1.0 : found->second;
}

void Conversion::add(const std::string& layer, int pen, const TComposite2Prim& figure) {
    if (++added_ > ExpansionLimit())
        refuse_expansion();
    auto found = group_index_.find(layer);
    if (found == group_index_.end()) {
        groups_.emplace_back(layer);
        found = group_index_.emplace(layer, std::vector<std::size_t>{groups_.size() - 1}).first;
    }
    for (const std::size_t index : found->second)
        groups_[index].figures.emplace_back(pen, false, figure);
}

void Conversion::enter_placement() {
    if (++placements_ > ExpansionLimit())
        refuse_expansion();
}

// Scaled before it is turned, as the insertion's own transform is defined (and as the block
// expansion places copies), so mirrored or unevenly scaled insertions that are also turned
// land where drawing programs show them.
point Conversion::full_place(double x, double y, const TDXFEntitiesParam& param) const {
    double rx = 0.0;
    double ry = 0.0;
    calc_rotate_point_deg(x * param.scale_x, y * param.scale_y, param.rotation, rx, ry);
    TDXFEntitiesParam offsets_only = param;
    offsets_only.scale_x = offsets_only.scale_y = 1.0;
    scale_dxf_point(rx, ry, offsets_only, u);
    return point(rx, ry);
}

point Conversion::offset_place(double x, double y, const TDXFEntitiesParam& param) const {
    double rx = 0.0;
    double ry = 0.0;
    calc_rotate_point_deg(x, y, param.rotation, rx, ry);
    return point(u * (param.offset_x + rx), u * (param.offset_y + ry));
}

namespace {

constexpr double kFullTurn = usrcl::math::kTwoPi;

bool mirrored(const TDXFEntitiesParam& param) {
    return (param.scale_x < 0.0) != (param.scale_y < 0.0);
}

void convert_insert(Conversion& c, const TdxfEntityInsert& insert, TDXFEntitiesParam& param) {
    const auto found = c.blocks.find(insert.block_name);
    if (found == c.blocks.end())
        return;
    if (static_cast<int>(c.path.size()) >= kMaxInsertDepth)
        throw std::runtime_error("The blocks of the drawing nest deeper than " +
                                 std::to_string(kMaxInsertDepth) + " levels.");
    for (const TdxfBlockBasis* block : found->second) {
        // A block that inserts itself, directly or through others, is placed once per path.
        if (std::find(c.path.begin(), c.path.end(), block) != c.path.end())
            continue;
        double rotation = insert.rotation + param.rotation;
        if (rotation > 360.0)
            rotation -= 360.0;
        TDXFEntitiesParam nested(insert.insertion.x + param.offset_x,
                                 insert.insertion.y + param.offset_y, rotation,
                                 insert.scale_x * param.scale_x, insert.scale_y * param.scale_y);
        nested.layer_name = insert.layer;
        // The aperture list travels down and back up: a copy per placement was the main cost
        // of drawings with many small INSERTs.
        nested.apertures = std::move(param.apertures);
        c.enter_placement();
        c.path.push_back(block);
        convert_list(c, block->entities, nested);
        c.path.pop_back();
        param.apertures = std::move(nested.apertures);
    }
}

void convert_line(Conversion& c, const TdxfEntityLine& line, const TDXFEntitiesParam& param) {
    const point start = c.full_place(line.start.x, line.start.y, param);
    const point end = c.full_place(line.end.x, line.end.y, param);
    const arc2<double> vertices[] = {plain_vertex(start), plain_vertex(end)};
    c.add(
        Conversion::target_layer(param, line), 0,
        TComposite2Prim(dpolyarc2(std::begin(vertices), std::end(vertices), false, false, false)));
}

void convert_circle(Conversion& c, const TdxfEntityCircle& circle, const TDXFEntitiesParam& param) {
    const point centre = c.full_place(circle.centre.x, circle.centre.y, param);
    const double radius = static_cast<double>(circle.radius) * c.u * radius_scale(param);
    const std::string& layer = Conversion::target_layer(param, circle);
    const bool area = c.area_flag(layer);
    const arc2<double> vertex =
        radius == 0.0 ? plain_vertex(centre) : arc2<double>(centre, radius, 0.0, kFullTurn);
    c.add(layer, area ? -1 : 0, TComposite2Prim(dpolyarc2(vertex, area, area, false)));
}

// The arc's end points are placed as directions from its centre; a mirror turns them over and
// reverses the sweep, so the copy is the mirror image of the arc.
void convert_arc(Conversion& c, const TdxfEntityArc& arc, const TDXFEntitiesParam& param) {
    const point centre = c.full_place(arc.centre.x, arc.centre.y, param);
    double a0 = 0.0;
    double a1 = 0.0;
    arc_record_angles(arc.start_angle, arc.end_angle, a0, a1);
    const double r = arc.radius;
    const double sx = param.scale_x < 0.0 ? -1.0 : 1.0;
    const double sy = param.scale_y < 0.0 ? -1.0 : 1.0;
    double s[2];
    double e[2];
    calc_rotate_point_deg(sx * r * std::cos(a0), sy * r * std::sin(a0), param.rotation, s[0], s[1]);
    calc_rotate_point_deg(sx * r * std::cos(a1), sy * r * std::sin(a1), param.rotation, e[0], e[1]);
    const bool clockwise = (a0 > a1) != mirrored(param);
    double start = 0.0;
    double end = 0.0;
    calc_se_angles(centre.x() + s[0], centre.y() + s[1], centre.x() + e[0], centre.y() + e[1],
                   centre.x(), centre.y(), clockwise, start, end);
    c.add(Conversion::target_layer(param, arc), 0,
          TComposite2Prim(dpolyarc2(arc2<double>(centre, r * c.u * radius_scale(param), start, end),
                                    false, false, false)));
}

void add_closed_outline(Conversion& c, const std::string& layer, const point* corners,
                        std::size_t count) {
    dpolyarc2 outline;
    for (std::size_t i = 0; i < count; ++i)
        outline.arcs.push_back(plain_vertex(corners[i]));
    outline.arcs.push_back(plain_vertex(corners[0]));
    outline.closed = outline.filled = true;
    c.add(layer, -1, TComposite2Prim(std::move(outline)));
}

// The corners are placed with the insertion's scales already; they are not scaled again.
void convert_trace(Conversion& c, const TdxfEntityTrace& trace, const TDXFEntitiesParam& param) {
    const point corners[] = {c.full_place(trace.corner1.x, trace.corner1.y, param),
                             c.full_place(trace.corner2.x, trace.corner2.y, param),
                             c.full_place(trace.corner4.x, trace.corner4.y, param),
                             c.full_place(trace.corner3.x, trace.corner3.y, param)};
    add_closed_outline(c, Conversion::target_layer(param, trace), corners, 4);
}

void convert_solid(Conversion& c, const TdxfEntitySolid& solid, const TDXFEntitiesParam& param) {
    const double ez = solid.extrusion.z;
    const auto place = [&](const TdxfPoint& p) {
        double rx = 0.0;
        double ry = 0.0;
        calc_rotate_point_deg(p.x, p.y, param.rotation, rx, ry);
        return point(c.u * (param.offset_x + ez * rx), c.u * (param.offset_y + ry));
    };
    point corners[4] = {place(solid.corner1), place(solid.corner2), point(), point()};
    std::size_t count = 3;
    if (solid.corner4.has_x()) {
        corners[2] = place(solid.corner4);
        corners[3] = place(solid.corner3);
        count = 4;
    } else {
        corners[2] = place(solid.corner3);
    }
    if (param.scale_x != 1.0 || param.scale_y != 1.0) {
        for (std::size_t i = 1; i < count; ++i)
            corners[i] = point(corners[0].x() + param.scale_x * (corners[i].x() - corners[0].x()),
                               corners[0].y() + param.scale_y * (corners[i].y() - corners[0].y()));
    }
    add_closed_outline(c, Conversion::target_layer(param, solid), corners, count);
}

void convert_point(Conversion& c, const TdxfEntityPoint& record, const TDXFEntitiesParam& param) {
    const point position = c.offset_place(record.position.x, record.position.y, param);
    c.add(Conversion::target_layer(param, record), 1,
          TComposite2Prim(usrcl::geometric::dflush2(position, 0.0, false)));
}

} // namespace

void convert_list(Conversion& c, const TdxfEntityList& entities, TDXFEntitiesParam& param) {
    for (const TdxfEntityPtr& pointer : entities) {
        const TdxfEntityPrim_& record = *pointer;
        if (record.expanded)
            continue;
        switch (record.entity_code) {
        case dxfInsert:
            convert_insert(c, static_cast<const TdxfEntityInsert&>(record), param);
            break;
        case dxfTrace:
            convert_trace(c, static_cast<const TdxfEntityTrace&>(record), param);
            break;
        case dxfLine:
            convert_line(c, static_cast<const TdxfEntityLine&>(record), param);
            break;
        case dxfCircle:
            convert_circle(c, static_cast<const TdxfEntityCircle&>(record), param);
            break;
        case dxfPolyline:
            convert_polyline(c, static_cast<const TdxfEntityPolyline&>(record), param);
            break;
        case dxfLwPolyline:
            convert_lwpolyline(c, static_cast<const TdxfEntityLwPolyline&>(record), param);
            break;
        case dxfSpline:
            convert_spline(c, static_cast<const TdxfEntitySpline&>(record), param);
            break;
        case dxfArc:
            convert_arc(c, static_cast<const TdxfEntityArc&>(record), param);
            break;
        case dxfSolid:
            convert_solid(c, static_cast<const TdxfEntitySolid&>(record), param);
            break;
        case dxfText:
            convert_text(c, static_cast<const TdxfEntityText&>(record), param);
            break;
        case dxfMText:
            convert_mtext(c, static_cast<const TdxfEntityMText&>(record), param);
            break;
        case dxfPoint:
            convert_point(c, static_cast<const TdxfEntityPoint&>(record), param);
            break;
        default:
            break;
        }
    }
}

} // namespace dxf_detail

void ConvertDXFEntities(const Tdxf_basis& document, std::vector<TGeometricDatasComposite>& groups,
                        const TdxfEntityList& entities, const double& factor,
                        TDXFEntitiesParam& param) {
    dxf_detail::Conversion conversion(document, groups, factor);
    dxf_detail::convert_list(conversion, entities, param);
}

} // namespace cutils
