// The group rules of each entity kind. Every reading first tries the rules the kinds share
// (handle, owner, line type, layer, subclass markers, and per kind some of visibility, colour,
// line weight, line type scale and proxy size), then its own, in a fixed order.

#include "Utils/dxf_entity_groups.h"

#include "Utils/dxf_basis.h"
#include "Utils/dxf_reading.h"

namespace cutils {

namespace {

// Which of the optional shared rules a reading has.
enum Shared : unsigned {
    kVisibility = 1, // 60
    kColour = 2,     // 62
    kWeight = 4,     // 370
    kProxy = 8,      // 92
};

bool shared_rule(TdxfEntityPrim_& record, const TDXFCodeValueInfo& group, unsigned shared) {
    switch (group.code) {
    case 5:
        record.handle = group.value;
        return true;
    case 330:
        record.owner = group.value;
        return true;
    case 6:
        record.line_type = group.value;
        return true;
    case 8:
        record.layer = group.value;
        return true;
    case 100:
        (record.subclass.empty() ? record.subclass : record.subclass2) = group.value;
        return true;
    case 60:
        if (!(shared & kVisibility))
            return false;
        record.invisible = group.value != "0";
        return true;
    case 62:
        if (!(shared & kColour))
            return false;
        record.colour = std::to_string(dxf_int(group.value));
        return true;
    case 370:
        if (!(shared & kWeight))
            return false;
        record.line_weight = dxf_int(group.value);
        return true;
    case 92:
        if (!(shared & kProxy))
            return false;
        record.proxy_size = dxf_int(group.value);
        return true;
    default:
        return false;
    }
}

// The axis of a coordinate code: 0 for 10-19, 1 for 20-29, 2 for 30-39.
int axis_of(int code) {
    return (code / 10) % 10 - 1;
}

double base_of(const TdxfPoint& base, int axis) {
    return axis == 0 ? base.x : axis == 1 ? base.y : base.z;
}

// Stores a coordinate less the base, straight into the point.
void store_less_base(TdxfPoint& point, int code, const std::string& value, const TdxfPoint& base) {
    const int axis = axis_of(code);
    const double v = dxf_double(value) - base_of(base, axis);
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = v;
}

// Stores a coordinate less the base through the setters, which mark it.
void mark_less_base(TdxfPoint& point, int code, const std::string& value, const TdxfPoint& base) {
    const int axis = axis_of(code);
    const double v = dxf_double(value) - base_of(base, axis);
    axis == 0 ? point.set_x(v) : axis == 1 ? point.set_y(v) : point.set_z(v);
}

// Stores a coordinate as read (extrusion, normal and tangent vectors).
void store_as_read(TdxfPoint& point, int code, const std::string& value) {
    const int axis = (code % 100) / 10 - 1;
    const double v = dxf_double(value);
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = v;
}

// Codes 10+offset, 20+offset, 30+offset.
bool is_point_code(int code, int offset) {
    return code == 10 + offset || code == 20 + offset || code == 30 + offset;
}
bool is_extrusion(int code) {
    return code == 210 || code == 220 || code == 230;
}

template <class Record, class Rule>
void read_groups(Record& record, const TDXFGroupList& groups, unsigned shared,
                 const char* unknown_text, std::string& trace, Rule rule) {
    for (const TDXFCodeValueInfo& group : groups) {
        if (shared_rule(record, group, shared) || rule(group))
            continue;
        append_unknown_group(trace, unknown_text, group, "  ");
    }
}

// ARC angles gain one turn when below 0.
double arc_angle(const std::string& value) {
    const double degrees = dxf_double(value);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

} // namespace

void read_entity_groups(TdxfEntityArc& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in ARC entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    if (g.code == 39)
                        r.thickness = dxf_double(g.value);
                    else if (g.code == 40)
                        r.radius = dxf_float(g.value);
                    else if (is_point_code(g.code, 0))
                        store_less_base(r.centre, g.code, g.value, base);
                    else if (g.code == 50)
                        r.start_angle = arc_angle(g.value);
                    else if (g.code == 51)
                        r.end_angle = arc_angle(g.value);
                    else if (is_extrusion(g.code))
                        store_as_read(r.extrusion, g.code, g.value);
                    else
                        return false;
                    return true;
                });
}

void read_entity_groups(TdxfEntityCircle& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    read_groups(r, groups, kVisibility | kWeight | kColour,
                "  Unknown Tables p->first and data in CIRCLE entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    if (g.code == 39)
                        r.thickness = dxf_double(g.value);
                    else if (g.code == 40)
                        r.radius = dxf_float(g.value);
                    else if (is_point_code(g.code, 0))
                        store_less_base(r.centre, g.code, g.value, base);
                    else if (is_extrusion(g.code))
                        store_as_read(r.extrusion, g.code, g.value);
                    else
                        return false;
                    return true;
                });
}

void read_entity_groups(TdxfEntityLine& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in LINE entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    if (is_point_code(g.code, 0))
                        store_less_base(r.start, g.code, g.value, base);
                    else if (is_point_code(g.code, 1))
                        store_less_base(r.end, g.code, g.value, base);
                    else if (g.code == 39)
                        r.thickness = dxf_double(g.value);
                    else if (g.code == 48)
                        r.line_type_scale = dxf_float(g.value);
                    else if (g.code == 370)
                        r.line_weight = dxf_int(g.value);
                    else if (is_extrusion(g.code))
                        store_as_read(r.extrusion, g.code, g.value);
                    else
                        return false;
                    return true;
                });
}

void read_entity_groups(TdxfEntityLwPolyline& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    TLWPPoint pending;
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in LWPOLYLINE entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    switch (g.code) {
                    case 70:
                        r.flags = dxf_int(g.value);
                        return true;
                    case 90:
                        r.vertex_count = dxf_int(g.value);
                        return true;
                    case 10:
                        if (pending.has_x()) {
                            r.points.push_back(pending);
                            pending = TLWPPoint();
                        }
                        mark_less_base(pending, g.code, g.value, base);
                        return true;
                    case 20:
                        mark_less_base(pending, g.code, g.value, base);
                        return true;
                    case 38:
                        r.elevation = dxf_double(g.value);
                        return true;
                    case 39:
                        r.thickness = dxf_double(g.value);
                        return true;
                    case 43:
                        r.width = dxf_float(g.value);
                        return true;
                    case 40:
                    case 41:
                        if (r.width == 0.0f)
                            r.width = dxf_float(g.value);
                        return true;
                    case 42: {
                        const float bulge = dxf_float(g.value);
                        if (bulge != 0.0f) {
                            pending.bulge = bulge;
                            pending.has_bulge = true;
                        }
                        return true;
                    }
                    default:
                        if (!is_extrusion(g.code))
                            return false;
                        store_as_read(r.extrusion, g.code, g.value);
                        return true;
                    }
                });
    if (pending.has_x())
        r.points.push_back(pending);
}

namespace {

// TRACE and SOLID: four corners less base; SOLID marks its fourth corner.
bool corner_rule(TdxfQuadrilateral& r, const TDXFCodeValueInfo& g, const TdxfPoint& base,
                 bool mark_fourth) {
    TdxfPoint* corners[] = {&r.corner1, &r.corner2, &r.corner3, &r.corner4};
    for (int i = 0; i < 4; ++i) {
        if (!is_point_code(g.code, i))
            continue;
        if (i == 3 && mark_fourth)
            mark_less_base(*corners[i], g.code, g.value, base);
        else
            store_less_base(*corners[i], g.code, g.value, base);
        return true;
    }
    return false;
}

} // namespace

void read_entity_groups(TdxfEntitySolid& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in SOLID entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    if (corner_rule(r, g, base, true))
                        return true;
                    if (g.code == 39)
                        r.thickness = dxf_double(g.value);
                    else if (g.code == 48)
                        r.line_type_scale = dxf_float(g.value);
                    else if (is_extrusion(g.code))
                        store_as_read(r.extrusion, g.code, g.value);
                    else
                        return false;
                    return true;
                });
}

void read_entity_groups(TdxfEntityTrace& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in TRACE entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    if (g.code == 39) {
                        r.thickness = dxf_double(g.value);
                        return true;
                    }
                    if (corner_rule(r, g, base, false))
                        return true;
                    if (!is_extrusion(g.code))
                        return false;
                    store_as_read(r.extrusion, g.code, g.value);
                    return true;
                });
}

void read_entity_groups(TdxfEntityPoint& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in POINT entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    if (!is_point_code(g.code, 0))
                        return false;
                    store_less_base(r.position, g.code, g.value, base);
                    return true;
                });
}

void read_entity_groups(TdxfEntityInsert& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in INSERT entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    switch (g.code) {
                    case 66:
                        r.attributes_follow = g.value == "1";
                        return true;
                    case 2:
                        r.block_name = g.value;
                        return true;
                    case 41:
                        r.scale_x = dxf_float(g.value);
                        return true;
                    case 42:
                        r.scale_y = dxf_float(g.value);
                        return true;
                    case 43:
                        r.scale_z = dxf_float(g.value);
                        return true;
                    case 50:
                        r.rotation = dxf_double(g.value);
                        return true;
                    case 70:
                        r.column_count = dxf_int(g.value);
                        return true;
                    case 71:
                        r.row_count = dxf_int(g.value);
                        return true;
                    case 44:
                        r.column_spacing = dxf_float(g.value);
                        return true;
                    case 45:
                        r.row_spacing = dxf_float(g.value);
                        return true;
                    default:
                        if (is_point_code(g.code, 0))
                            store_less_base(r.insertion, g.code, g.value, base);
                        else if (is_extrusion(g.code))
                            store_as_read(r.extrusion, g.code, g.value);
                        else
                            return false;
                        return true;
                    }
                });
}

void read_entity_groups(TdxfEntityMText& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    read_groups(r, groups, kVisibility | kColour | kWeight,
                "  Unknown p->first and data in MTEXT entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    switch (g.code) {
                    case 40:
                        r.height = dxf_float(g.value);
                        return true;
                    case 41:
                        r.reference_width = dxf_float(g.value);
                        return true;
                    case 71:
                        r.attachment = dxf_int(g.value);
                        return true;
                    case 72:
                        r.direction = dxf_int(g.value);
                        return true;
                    case 73:
                        r.line_spacing_style = dxf_int(g.value);
                        return true;
                    case 1:
                        r.text.clear();
                        mtext_plain_text(g.value, r.text);
                        return true;
                    case 3:
                        r.text_chunk = g.value;
                        return true;
                    case 7:
                        r.style = g.value;
                        return true;
                    case 42:
                        r.actual_width = dxf_float(g.value);
                        return true;
                    case 43:
                        r.actual_height = dxf_float(g.value);
                        return true;
                    case 44:
                        r.line_spacing_factor = dxf_float(g.value);
                        return true;
                    case 50:
                        r.rotation = dxf_double(g.value);
                        return true;
                    default:
                        if (is_point_code(g.code, 0))
                            store_less_base(r.insertion, g.code, g.value, base);
                        else if (is_point_code(g.code, 1))
                            store_less_base(r.x_direction, g.code, g.value, base);
                        else if (is_extrusion(g.code))
                            store_as_read(r.extrusion, g.code, g.value);
                        else
                            return false;
                        return true;
                    }
                });
}

void read_entity_groups(TdxfEntityText& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    read_groups(r, groups, kVisibility | kWeight | kColour,
                "  Unknown p->first and data in TEXT entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    switch (g.code) {
                    case 39:
                        r.thickness = dxf_double(g.value);
                        return true;
                    case 40:
                        r.height = dxf_float(g.value);
                        return true;
                    case 41:
                        r.x_scale = dxf_float(g.value);
                        return true;
                    case 71:
                        r.generation_flags = dxf_int(g.value);
                        return true;
                    case 72:
                        r.h_justification = dxf_int(g.value);
                        return true;
                    case 73:
                        r.v_justification = dxf_int(g.value);
                        return true;
                    case 1:
                        r.text = g.value;
                        return true;
                    case 7:
                        r.style = g.value;
                        return true;
                    case 50:
                        r.rotation = dxf_double(g.value);
                        return true;
                    case 51:
                        r.oblique_angle = dxf_double(g.value);
                        return true;
                    default:
                        if (is_point_code(g.code, 0))
                            store_less_base(r.position, g.code, g.value, base);
                        else if (is_point_code(g.code, 1))
                            store_less_base(r.align_point, g.code, g.value, base);
                        else if (is_extrusion(g.code))
                            store_as_read(r.extrusion, g.code, g.value);
                        else
                            return false;
                        return true;
                    }
                });
}

void read_entity_groups(TdxfEntitySpline& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    TdxfPoint control;
    TdxfPoint fit;
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in SPLINE entity\n", trace,
                [&](const TDXFCodeValueInfo& g) {
                    switch (g.code) {
                    case 70:
                        r.flags = dxf_int(g.value);
                        return true;
                    case 71:
                        r.degree = dxf_int(g.value);
                        return true;
                    case 72:
                        r.knot_count = dxf_int(g.value);
                        return true;
                    case 73:
                        r.control_count = dxf_int(g.value);
                        return true;
                    case 74:
                        r.fit_count = dxf_int(g.value);
                        return true;
                    case 10:
                        if (control.has_x()) {
                            r.control_points.push_back(control);
                            control = TdxfPoint();
                        }
                        mark_less_base(control, g.code, g.value, base);
                        return true;
                    case 20:
                    case 30:
                        mark_less_base(control, g.code, g.value, base);
                        return true;
                    case 11:
                        if (fit.has_x()) {
                            r.fit_points.push_back(fit);
                            fit = TdxfPoint();
                        }
                        mark_less_base(fit, g.code, g.value, base);
                        return true;
                    case 21:
                    case 31:
                        mark_less_base(fit, g.code, g.value, base);
                        return true;
                    case 42:
                        r.knot_tolerance = dxf_double(g.value);
                        return true;
                    case 43:
                        r.control_tolerance = dxf_double(g.value);
                        return true;
                    case 44:
                        r.fit_tolerance = dxf_double(g.value);
                        return true;
                    case 40:
                        r.knots.push_back(dxf_float(g.value));
                        return true;
                    case 41:
                        r.weights.push_back(dxf_float(g.value));
                        return true;
                    default:
                        if (is_extrusion(g.code))
                            store_as_read(r.normal, g.code, g.value);
                        else if (is_point_code(g.code, 2))
                            store_as_read(r.start_tangent, g.code, g.value);
                        else if (is_point_code(g.code, 3))
                            store_as_read(r.end_tangent, g.code, g.value);
                        else
                            return false;
                        return true;
                    }
                });
    if (control.has_x())
        r.control_points.push_back(control);
    if (fit.has_x())
        r.fit_points.push_back(fit);
}

void read_entity_groups(TdxfEntityHatch& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    read_groups(r, groups, kColour | kWeight, "  Unknown p->first and data in HATCH entity\n",
                trace, [&](const TDXFCodeValueInfo& g) {
                    switch (g.code) {
                    case 2:
                        r.pattern_name = g.value;
                        return true;
                    case 70:
                        r.solid_fill = g.value == "1";
                        return true;
                    case 71:
                        r.associative = g.value == "1";
                        return true;
                    case 91:
                        r.path_count = dxf_int(g.value);
                        return true;
                    case 92:
                        r.path_type = dxf_int(g.value);
                        return true;
                    case 93:
                        r.edge_count = dxf_int(g.value);
                        return true;
                    case 75:
                        r.hatch_style = dxf_int(g.value);
                        return true;
                    case 76:
                        r.pattern_type = dxf_int(g.value);
                        return true;
                    case 52:
                        r.pattern_angle = dxf_double(g.value);
                        return true;
                    case 41:
                        r.pattern_scale = dxf_float(g.value);
                        return true;
                    case 72:
                        r.edge_type = dxf_int(g.value);
                        return true;
                    case 97:
                        r.source_count = dxf_int(g.value);
                        return true;
                    case 98:
                        r.seed_count = dxf_int(g.value);
                        return true;
                    case 11:
                    case 21:
                        return true;
                    default:
                        if (is_point_code(g.code, 0))
                            store_less_base(r.elevation, g.code, g.value, base);
                        else if (is_extrusion(g.code))
                            store_as_read(r.extrusion, g.code, g.value);
                        else
                            return false;
                        return true;
                    }
                });
}

void read_entity_groups(TdxfEntityWipeout& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    TdxfPoint clip;
    read_groups(
        r, groups, kVisibility | kProxy | kWeight | kColour,
        "  Unknown p->first and data in WIPEOUT entity\n", trace, [&](const TDXFCodeValueInfo& g) {
            switch (g.code) {
            case 90:
                r.class_version = dxf_int(g.value);
                return true;
            case 340:
                r.image_def = g.value;
                return true;
            case 360:
                r.image_def_reactor = g.value;
                return true;
            case 70:
                r.display_flags = dxf_int(g.value);
                return true;
            case 71:
                r.clip_type = dxf_int(g.value);
                return true;
            case 280:
                r.clipping = g.value != "0";
                return true;
            case 281:
                r.brightness = dxf_int(g.value);
                return true;
            case 282:
                r.contrast = dxf_int(g.value);
                return true;
            case 283:
                r.fade = dxf_int(g.value);
                return true;
            case 91:
                r.clip_count = dxf_int(g.value);
                return true;
            case 14:
                if (clip.has_x()) {
                    r.clip_points.push_back(clip);
                    clip = TdxfPoint();
                }
                clip.set_x(dxf_double(g.value));
                return true;
            case 24:
                clip.set_y(dxf_double(g.value));
                return true;
            default: {
                TdxfPoint* points[] = {&r.insertion, &r.u_vector, &r.v_vector, &r.image_size};
                for (int i = 0; i < 4; ++i) {
                    if (is_point_code(g.code, i)) {
                        store_less_base(*points[i], g.code, g.value, base);
                        return true;
                    }
                }
                return false;
            }
            }
        });
    if (clip.has_x())
        r.clip_points.push_back(clip);
}

namespace {

void read_polyline_record(TdxfEntityPolyline& r, const TDXFGroupList& groups, const TdxfPoint& base,
                          std::string& trace, float& start_width, float& end_width) {
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const TDXFCodeValueInfo& g = groups[i];
        if (g.code == 102) {
            if (r.control.empty())
                r.control = g.value;
            continue;
        }
        if (g.code != 370 && shared_rule(r, g, kVisibility | kColour))
            continue;
        switch (g.code) {
        case 66:
            r.vertices_follow = dxf_int(g.value);
            continue;
        case 70:
            r.flags = dxf_int(g.value);
            continue;
        case 370:
            r.line_weight = dxf_int(g.value);
            continue;
        case 40:
            r.start_width = dxf_float(g.value);
            if (start_width == 0.0f)
                start_width = r.start_width;
            continue;
        case 41:
            r.end_width = dxf_float(g.value);
            if (end_width == 0.0f)
                end_width = r.end_width;
            continue;
        case 71:
            r.mesh_m = dxf_int(g.value);
            continue;
        case 72:
            r.mesh_n = dxf_int(g.value);
            continue;
        case 73:
            r.density_m = dxf_int(g.value);
            continue;
        case 74:
            r.density_n = dxf_int(g.value);
            continue;
        case 75:
            r.surface_type = dxf_int(g.value);
            continue;
        default:
            break;
        }
        if (is_point_code(g.code, 0))
            store_less_base(r.elevation, g.code, g.value, base);
        else if (is_extrusion(g.code))
            store_as_read(r.extrusion, g.code, g.value);
        else
            append_unknown_group(trace, "  Unknown Tables pp->first and data in POLYLINE entity\n",
                                 g, "  ");
    }
}

void read_vertex_record(TdxfEntityPolyline& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    TdxfVertex v;
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const TDXFCodeValueInfo& g = groups[i];
        if (g.code != 370 && shared_rule(v, g, kVisibility | kColour))
            continue;
        switch (g.code) {
        case 40:
            v.start_width = dxf_float(g.value);
            continue;
        case 41:
            v.end_width = dxf_float(g.value);
            continue;
        case 42:
            v.bulge = dxf_float(g.value);
            v.has_bulge = true;
            continue;
        case 50:
            v.tangent = dxf_double(g.value);
            continue;
        case 70:
            v.flags = dxf_int(g.value);
            continue;
        case 370:
            v.line_weight = dxf_int(g.value);
            continue;
        case 71:
            v.index1 = dxf_int(g.value);
            continue;
        case 72:
            v.index2 = dxf_int(g.value);
            continue;
        case 73:
            v.index3 = dxf_int(g.value);
            continue;
        case 74:
            v.index4 = dxf_int(g.value);
            continue;
        default:
            break;
        }
        if (is_point_code(g.code, 0))
            store_less_base(v.position, g.code, g.value, base);
        else
            append_unknown_group(trace, "  Unknown Tables pp->first and data in VERTEX entity\n", g,
                                 "  ");
    }
    r.vertices.push_back(std::move(v));
}

} // namespace

void read_polyline_groups(TdxfEntityPolyline& r, const TDXFRecordList& groups,
                          const TdxfPoint& base, std::string& trace) {
    float start_width = 0.0f;
    float end_width = 0.0f;
    for (const TDXFGroupList& list : groups) {
        if (list.empty() || list.front().code != 0)
            continue;
        if (list.front().value == "POLYLINE")
            read_polyline_record(r, list, base, trace, start_width, end_width);
        else if (list.front().value == "VERTEX")
            read_vertex_record(r, list, base, trace);
    }
    r.start_width = start_width;
    r.end_width = end_width;
    trace += "  Total " + std::to_string(r.vertices.size()) +
             " VERTEX entiry(ies) readed and imported in this POLYLINE entity\n";
}

} // namespace cutils
