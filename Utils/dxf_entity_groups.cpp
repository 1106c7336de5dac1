// The group rules of each entity kind. Every reading first tries the rules the kinds share
// (handle, owner, line type, layer, subclass markers, and per kind some of visibility, colour,
// line weight, line type scale and proxy size), then its own, in a fixed order.

#include "Utils/dxf_entity_groups.h"

#include "Utils/dxf_basis.h"
#include "Utils/dxf_fields.h"
#include "Utils/dxf_reading.h"

namespace cutils {

namespace {

// Which of the optional shared rules a reading has.
enum Shared : unsigned {
    // Each rule has its own bit, so a reading can combine them with |. A code whose bit is left
    // out is refused by shared_rule and goes on to the kind's own table. HATCH depends on this: it
    // leaves out kProxy because its 92 is the path type, not a proxy size.
    kVisibility = 1, // 60
    kColour = 2,     // 62
    kWeight = 4,     // 370
    kProxy = 8,      // 92
};

// Returns true when the group has been taken. It runs before the kind's table and rule, so codes
// 5, 6, 8, 100 and 330 never get that far, and an entry for one of them in a table would have no
// effect. The four optional codes stop here only when their bit is set in shared.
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
    // The first marker fills subclass and any later one goes to subclass2. With AcDbEntity and
    // then AcDbLine, subclass is AcDbEntity and subclass2 is AcDbLine; a third marker would
    // replace AcDbLine.
    case 100:
        (record.subclass.empty() ? record.subclass : record.subclass2) = group.value;
        return true;
    case 60:
        if (!(shared & kVisibility))
            return false;
        // Compared as text, not as a number: anything but exactly "0", an empty value included,
        // makes the entity invisible.
        record.invisible = group.value != "0";
        return true;
    case 62:
        if (!(shared & kColour))
            return false;
        // The colour field is text, so the number is read and then written back in plain decimal
        // form.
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
    // Code 21 gives 21 / 10 = 2, 2 % 10 = 2, less 1 = axis 1. The last digit, which tells one
    // point of an entity from another, drops out, so 10, 11 and 14 are all axis 0.
    return (code / 10) % 10 - 1;
}

double base_of(const TdxfPoint& base, int axis) {
    // Any axis other than 0 or 1 reads z, so callers must first check that the code is a
    // coordinate code.
    return axis == 0 ? base.x : axis == 1 ? base.y : base.z;
}

// Stores a coordinate less the base, straight into the point.
void store_less_base(TdxfPoint& point, int code, const std::string& value, const TdxfPoint& base) {
    // With code 20, value 7.5 and a base y of 2, the axis is 1 and the point's y becomes 5.5. Each
    // group carries one coordinate only, so the other two keep what they had.
    const int axis = axis_of(code);
    const double v = dxf_double(value) - base_of(base, axis);
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = v;
}

// Stores a coordinate less the base through the setters, which mark it.
void mark_less_base(TdxfPoint& point, int code, const std::string& value, const TdxfPoint& base) {
    // The readers that build lists of points ask has_x() whether a point has been started, so they
    // need this form. With a plain store into x the mark would not be set.
    const int axis = axis_of(code);
    const double v = dxf_double(value) - base_of(base, axis);
    // The conditional is used only to pick which setter is called; its result is dropped.
    axis == 0 ? point.set_x(v) : axis == 1 ? point.set_y(v) : point.set_z(v);
}

// Stores a coordinate as read (extrusion, normal and tangent vectors).
void store_as_read(TdxfPoint& point, int code, const std::string& value) {
    // Code 210 gives 10 / 10 - 1 = axis 0, and code 32 gives 32 / 10 - 1 = axis 2, so the
    // three-digit extrusion codes and the two-digit tangent codes share one formula. No base is
    // taken off because a direction does not change when the drawing is moved.
    const int axis = (code % 100) / 10 - 1;
    const double v = dxf_double(value);
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = v;
}

// These three codes are matched exactly; 211 or 240 is not taken as an extrusion.
bool is_extrusion(int code) {
    return code == 210 || code == 220 || code == 230;
}

// A coordinate of codes 10+offset, 20+offset, 30+offset less the base; false for other codes.
bool point_less_base(TdxfPoint& point, const TDXFCodeValueInfo& group, int offset,
                     const TdxfPoint& base) {
    // The offset picks one point of the entity: 0 takes 10, 20 and 30, while 1 takes 11, 21 and
    // 31. A false return leaves the point untouched, so callers can chain several of these with ||
    // and stop at the first that fits.
    if (!is_point_code(group.code, offset))
        return false;
    store_less_base(point, group.code, group.value, base);
    return true;
}

// An extrusion coordinate (codes 210, 220, 230) as read; false for other codes.
bool extrusion(TdxfPoint& point, const TDXFCodeValueInfo& group) {
    // Returning false for other codes lets this stand last in a kind's || chain, where that false
    // sends the group to the trace.
    if (!is_extrusion(group.code))
        return false;
    store_as_read(point, group.code, group.value);
    return true;
}

// Walks the groups through the shared rules, the record's field table and then `rule`; groups
// none of them takes go to the trace.
template <class Record, class Rule>
void read_groups(Record& record, const TDXFGroupList& groups, unsigned shared,
                 const char* unknown_text, std::string& trace, const TdxfFields<Record>& fields,
                 Rule rule) {
    // Groups are handled one at a time in list order, so a rule that gathers points over several
    // groups must keep its half-built point outside the call and store the last one itself once
    // this returns.
    for (const TDXFCodeValueInfo& group : groups) {
        // The || chain stops at the first taker, so the order settles who gets a code: a code in
        // the field table never reaches the rule, and one taken by the shared rules never reaches
        // the table.
        if (shared_rule(record, group, shared) || store_field(fields, record, group) || rule(group))
            continue;
        // An unknown group is only reported. The reading goes on with the next one, and what was
        // already stored in the record stays.
        append_unknown_group(trace, unknown_text, group, "  ");
    }
}

// ARC angles gain one turn when below 0.
double arc_angle(const std::string& value) {
    // -90 becomes 270, while 0 and 360 stay as they are. One turn at most is added, so -450
    // becomes -90. Only the two ARC angles go through here; other kinds read their rotation with
    // plain dxf_double.
    const double degrees = dxf_double(value);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

} // namespace

// The centre is a position and is taken less the base, while the extrusion is a direction and is
// kept as read. The same split holds for CIRCLE and LINE.
void read_entity_groups(TdxfEntityArc& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntityArc;
    // The table is static, so it is built on the first call and shared by all later ones. It holds
    // only member pointers and converters, nothing of a particular record.
    static const TdxfFields<R> fields = {{39, &R::thickness, dxf_double},
                                         {40, &R::radius, dxf_float},
                                         {50, &R::start_angle, arc_angle},
                                         {51, &R::end_angle, arc_angle}};
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in ARC entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    return point_less_base(r.centre, g, 0, base) || extrusion(r.extrusion, g);
                });
}

// Works as for ARC, but without the angles and with line weight taken by the shared rules.
void read_entity_groups(TdxfEntityCircle& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntityCircle;
    static const TdxfFields<R> fields = {{39, &R::thickness, dxf_double},
                                         {40, &R::radius, dxf_float}};
    read_groups(r, groups, kVisibility | kWeight | kColour,
                "  Unknown Tables p->first and data in CIRCLE entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    return point_less_base(r.centre, g, 0, base) || extrusion(r.extrusion, g);
                });
}

// Start uses codes 10, 20, 30 and end uses 11, 21, 31, so the two points can arrive in any order
// or mixed together.
void read_entity_groups(TdxfEntityLine& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntityLine;
    static const TdxfFields<R> fields = {{39, &R::thickness, dxf_double},
                                         {48, &R::line_type_scale, dxf_float},
                                         {370, &R::line_weight, dxf_int}};
    // kWeight is left out because 370 is in this kind's own table. With the bit set, shared_rule
    // would take the group first and the table entry would never be used.
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in LINE entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    return point_less_base(r.start, g, 0, base) ||
                           point_less_base(r.end, g, 1, base) || extrusion(r.extrusion, g);
                });
}

// Vertices arrive as a flat run of groups with no end mark, so a vertex is finished only when the
// next 10 comes or the list ends. For 10=1, 20=2, 42=0.5, 10=3, 20=4, the second 10 stores (1, 2)
// with bulge 0.5, and the step after the walk stores (3, 4), all for a base of zero.
void read_entity_groups(TdxfEntityLwPolyline& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntityLwPolyline;
    static const TdxfFields<R> fields = {{70, &R::flags, dxf_int},
                                         {90, &R::vertex_count, dxf_int},
                                         {38, &R::elevation, dxf_double},
                                         {39, &R::thickness, dxf_double},
                                         {43, &R::width, dxf_float}};
    // The vertex being built. It lives outside the rule because its groups come in separate calls.
    TLWPPoint pending;
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in LWPOLYLINE entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    switch (g.code) {
                    case 10:
                        // On the very first 10 nothing has been started, so nothing is stored. The
                        // reset after a store matters: without it the next vertex would inherit
                        // the bulge of the one before.
                        if (pending.has_x()) {
                            r.points.push_back(pending);
                            pending = TLWPPoint();
                        }
                        mark_less_base(pending, g.code, g.value, base);
                        return true;
                    case 20:
                        mark_less_base(pending, g.code, g.value, base);
                        return true;
                    case 40:
                    case 41:
                        // The widths given per vertex serve only as a fallback for the width of
                        // the whole polyline: the first non-zero 40 or 41 is used while the width
                        // is still 0. Later ones are taken without being kept, so they do not fill
                        // the trace.
                        if (r.width == 0.0f)
                            r.width = dxf_float(g.value);
                        return true;
                    case 42: {
                        const float bulge = dxf_float(g.value);
                        // A bulge of 0 means a straight segment, so it leaves has_bulge unset,
                        // just as if no 42 had been given.
                        if (bulge != 0.0f) {
                            // The bulge goes to the vertex still pending, so a 42 has to follow
                            // the 10 of its own vertex and come before the next 10.
                            pending.bulge = bulge;
                            pending.has_bulge = true;
                        }
                        return true;
                    }
                    default:
                        return extrusion(r.extrusion, g);
                    }
                });
    // No further 10 follows the last vertex, so it is stored here; without this step every
    // polyline would lose its final point. The has_x() test keeps an empty list from producing a
    // vertex.
    if (pending.has_x())
        r.points.push_back(pending);
}

namespace {

// TRACE and SOLID: four corners less base; SOLID marks its fourth corner.
bool corner_rule(TdxfQuadrilateral& r, const TDXFCodeValueInfo& g, const TdxfPoint& base,
                 bool mark_fourth) {
    // The array index equals the code offset, so corner1 takes 10, 20, 30 and corner4 takes 13,
    // 23, 33. Changing the order here would swap corners.
    TdxfPoint* corners[] = {&r.corner1, &r.corner2, &r.corner3, &r.corner4};
    for (int i = 0; i < 4; ++i) {
        if (!is_point_code(g.code, i))
            continue;
        // Marking lets later code tell a fourth corner that was given from one that never came,
        // even when its coordinates are 0.
        if (i == 3 && mark_fourth)
            mark_less_base(*corners[i], g.code, g.value, base);
        else
            store_less_base(*corners[i], g.code, g.value, base);
        return true;
    }
    // No corner matched, so the caller goes on to try the extrusion codes.
    return false;
}

} // namespace

// Passes true to corner_rule so that the fourth corner is marked; TRACE passes false and otherwise
// shares the same corner handling.
void read_entity_groups(TdxfEntitySolid& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntitySolid;
    static const TdxfFields<R> fields = {{39, &R::thickness, dxf_double},
                                         {48, &R::line_type_scale, dxf_float}};
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in SOLID entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    return corner_rule(r, g, base, true) || extrusion(r.extrusion, g);
                });
}

// There is no entry for 48 here, unlike SOLID, so a line type scale on a TRACE ends in the trace
// text.
void read_entity_groups(TdxfEntityTrace& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntityTrace;
    static const TdxfFields<R> fields = {{39, &R::thickness, dxf_double}};
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in TRACE entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    return corner_rule(r, g, base, false) || extrusion(r.extrusion, g);
                });
}

void read_entity_groups(TdxfEntityPoint& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    // An empty table still has to be passed because read_groups asks for one. Only the shared
    // rules and the position apply, so thickness and extrusion groups of a POINT are reported as
    // unknown.
    static const TdxfFields<TdxfEntityPoint> no_fields;
    read_groups(
        r, groups, kVisibility | kColour, "  Unknown Tables p->first and data in POINT entity\n",
        trace, no_fields,
        [&](const TDXFCodeValueInfo& g) { return point_less_base(r.position, g, 0, base); });
}

// The insertion point is taken less the base, while scales, rotation and spacings are relative
// values and go through the table as read.
void read_entity_groups(TdxfEntityInsert& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntityInsert;
    static const TdxfFields<R> fields = {{66, &R::attributes_follow, dxf_is_one},
                                         {2, &R::block_name},
                                         {41, &R::scale_x, dxf_float},
                                         {42, &R::scale_y, dxf_float},
                                         {43, &R::scale_z, dxf_float},
                                         {50, &R::rotation, dxf_double},
                                         {70, &R::column_count, dxf_int},
                                         {71, &R::row_count, dxf_int},
                                         {44, &R::column_spacing, dxf_float},
                                         {45, &R::row_spacing, dxf_float}};
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in INSERT entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    return point_less_base(r.insertion, g, 0, base) || extrusion(r.extrusion, g);
                });
}

// Codes 3 and 1 are kept apart: a 3 goes to text_chunk as it stands, and only the value of a 1 is
// passed through mtext_plain_text into text.
void read_entity_groups(TdxfEntityMText& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntityMText;
    static const TdxfFields<R> fields = {{40, &R::height, dxf_float},
                                         {41, &R::reference_width, dxf_float},
                                         {71, &R::attachment, dxf_int},
                                         {72, &R::direction, dxf_int},
                                         {73, &R::line_spacing_style, dxf_int},
                                         {3, &R::text_chunk},
                                         {7, &R::style},
                                         {42, &R::actual_width, dxf_float},
                                         {43, &R::actual_height, dxf_float},
                                         {44, &R::line_spacing_factor, dxf_float},
                                         {50, &R::rotation, dxf_double}};
    read_groups(r, groups, kVisibility | kColour | kWeight,
                "  Unknown p->first and data in MTEXT entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    if (g.code == 1) {
                        // Cleared first so that nothing from an earlier code 1 group remains in
                        // front of the new text.
                        r.text.clear();
                        mtext_plain_text(g.value, r.text);
                        return true;
                    }
                    return point_less_base(r.insertion, g, 0, base) ||
                           point_less_base(r.x_direction, g, 1, base) || extrusion(r.extrusion, g);
                });
}

// Text comes through the table as read, without the plain-text step MTEXT has. Position and
// align_point are both places in the drawing, so both are taken less the base.
void read_entity_groups(TdxfEntityText& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntityText;
    static const TdxfFields<R> fields = {{39, &R::thickness, dxf_double},
                                         {40, &R::height, dxf_float},
                                         {41, &R::x_scale, dxf_float},
                                         {71, &R::generation_flags, dxf_int},
                                         {72, &R::h_justification, dxf_int},
                                         {73, &R::v_justification, dxf_int},
                                         {1, &R::text},
                                         {7, &R::style},
                                         {50, &R::rotation, dxf_double},
                                         {51, &R::oblique_angle, dxf_double}};
    read_groups(r, groups, kVisibility | kWeight | kColour,
                "  Unknown p->first and data in TEXT entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    return point_less_base(r.position, g, 0, base) ||
                           point_less_base(r.align_point, g, 1, base) || extrusion(r.extrusion, g);
                });
}

namespace {

// A point of a list given one coordinate group at a time: the x group starts the next point
// and hands the finished one to the list.
bool list_point(std::vector<TdxfPoint>& list, TdxfPoint& pending, const TDXFCodeValueInfo& g,
                int offset, const TdxfPoint& base) {
    // Checked before anything else, so a group of another kind cannot close the pending point.
    if (!is_point_code(g.code, offset))
        return false;
    // With offset 1 the opening code is 11. For 11=1, 21=2, 11=5, the second 11 stores (1, 2) and
    // starts a new point with x 5. The caller must store the last point itself, since no later x
    // group will do it.
    if (g.code == 10 + offset && pending.has_x()) {
        list.push_back(pending);
        pending = TdxfPoint();
    }
    mark_less_base(pending, g.code, g.value, base);
    return true;
}

} // namespace

// Control points use offset 0 and fit points offset 1, while the tangents at offsets 2 and 3 are
// directions and are kept as read, with no base taken off.
void read_entity_groups(TdxfEntitySpline& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntitySpline;
    static const TdxfFields<R> fields = {{70, &R::flags, dxf_int},
                                         {71, &R::degree, dxf_int},
                                         {72, &R::knot_count, dxf_int},
                                         {73, &R::control_count, dxf_int},
                                         {74, &R::fit_count, dxf_int},
                                         {42, &R::knot_tolerance, dxf_double},
                                         {43, &R::control_tolerance, dxf_double},
                                         {44, &R::fit_tolerance, dxf_double},
                                         {40, &R::knots, dxf_float},
                                         {41, &R::weights, dxf_float}};
    // Each list has its own pending point, so control and fit groups may be mixed in the file
    // without one closing the other's point.
    TdxfPoint control;
    TdxfPoint fit;
    read_groups(r, groups, kVisibility | kColour,
                "  Unknown Tables p->first and data in SPLINE entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    if (list_point(r.control_points, control, g, 0, base) ||
                        list_point(r.fit_points, fit, g, 1, base) || extrusion(r.normal, g))
                        return true;
                    if (is_point_code(g.code, 2))
                        store_as_read(r.start_tangent, g.code, g.value);
                    else if (is_point_code(g.code, 3))
                        store_as_read(r.end_tangent, g.code, g.value);
                    else
                        return false;
                    return true;
                });
    // Stores the last control point, and below it the last fit point. A spline with no fit points
    // leaves fit without an x, so no stray point at 0 is added.
    if (control.has_x())
        r.control_points.push_back(control);
    if (fit.has_x())
        r.fit_points.push_back(fit);
}

// Visibility is not among the shared rules here, so a 60 is reported as unknown. Codes 70 and 71
// are yes/no values for this kind, unlike the integer flags and degree they hold for SPLINE.
void read_entity_groups(TdxfEntityHatch& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntityHatch;
    static const TdxfFields<R> fields = {{2, &R::pattern_name},
                                         {70, &R::solid_fill, dxf_is_one},
                                         {71, &R::associative, dxf_is_one},
                                         {91, &R::path_count, dxf_int},
                                         {92, &R::path_type, dxf_int},
                                         {93, &R::edge_count, dxf_int},
                                         {75, &R::hatch_style, dxf_int},
                                         {76, &R::pattern_type, dxf_int},
                                         {52, &R::pattern_angle, dxf_double},
                                         {41, &R::pattern_scale, dxf_float},
                                         {72, &R::edge_type, dxf_int},
                                         {97, &R::source_count, dxf_int},
                                         {98, &R::seed_count, dxf_int}};
    read_groups(r, groups, kColour | kWeight, "  Unknown p->first and data in HATCH entity\n",
                trace, fields, [&](const TDXFCodeValueInfo& g) {
                    // Returning true without storing keeps these two codes out of the trace text.
                    if (g.code == 11 || g.code == 21)
                        return true; // taken, and not kept
                    return point_less_base(r.elevation, g, 0, base) || extrusion(r.extrusion, g);
                });
}

// The one reading with kProxy set: a 92 goes to proxy_size, and the clip point count has its own
// code, 91.
void read_entity_groups(TdxfEntityWipeout& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using R = TdxfEntityWipeout;
    static const TdxfFields<R> fields = {
        {90, &R::class_version, dxf_int}, {340, &R::image_def},
        {360, &R::image_def_reactor},     {70, &R::display_flags, dxf_int},
        {71, &R::clip_type, dxf_int},     {280, &R::clipping, dxf_not_zero},
        {281, &R::brightness, dxf_int},   {282, &R::contrast, dxf_int},
        {283, &R::fade, dxf_int},         {91, &R::clip_count, dxf_int}};
    // The clip corner being built, kept across calls and stored when the next 14 arrives or after
    // the walk.
    TdxfPoint clip;
    read_groups(r, groups, kVisibility | kProxy | kWeight | kColour,
                "  Unknown p->first and data in WIPEOUT entity\n", trace, fields,
                [&](const TDXFCodeValueInfo& g) {
                    switch (g.code) {
                    case 14:
                        if (clip.has_x()) {
                            r.clip_points.push_back(clip);
                            clip = TdxfPoint();
                        }
                        // Clip points are stored without taking off the base, unlike the insertion
                        // point. The setter is still needed, since has_x() decides whether the
                        // corner is stored.
                        clip.set_x(dxf_double(g.value));
                        return true;
                    case 24:
                        clip.set_y(dxf_double(g.value));
                        return true;
                    default:
                        return point_less_base(r.insertion, g, 0, base) ||
                               point_less_base(r.u_vector, g, 1, base) ||
                               point_less_base(r.v_vector, g, 2, base) ||
                               point_less_base(r.image_size, g, 3, base);
                    }
                });
    // Stores the last corner, which no later 14 closes. The clip_count read from the file plays no
    // part in this; the list holds the corners that were found.
    if (clip.has_x())
        r.clip_points.push_back(clip);
}

namespace {

// Has its own loop instead of read_groups because the widths must be gathered over several
// records: start_width and end_width belong to the caller and outlive this call.
void read_polyline_record(TdxfEntityPolyline& r, const TDXFGroupList& groups, const TdxfPoint& base,
                          std::string& trace, float& start_width, float& end_width) {
    using R = TdxfEntityPolyline;
    static const TdxfFields<R> fields = {
        {66, &R::vertices_follow, dxf_int}, {70, &R::flags, dxf_int},
        {370, &R::line_weight, dxf_int},    {71, &R::mesh_m, dxf_int},
        {72, &R::mesh_n, dxf_int},          {73, &R::density_m, dxf_int},
        {74, &R::density_n, dxf_int},       {75, &R::surface_type, dxf_int}};
    // Starts at 1 because group 0 is the code 0 group with the record's name, which the caller has
    // already used.
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const TDXFCodeValueInfo& g = groups[i];
        if (g.code == 102) {
            // Only the first non-empty 102 is kept. Later ones are passed over in silence, since
            // the continue skips the trace too.
            if (r.control.empty())
                r.control = g.value;
            continue;
        }
        // 370 is kept away from the shared rules so that the table entry stores it.
        if ((g.code != 370 && shared_rule(r, g, kVisibility | kColour)) ||
            store_field(fields, r, g))
            continue;
        if (g.code == 40) {
            // r.start_width follows the latest value, while start_width holds on to the first
            // non-zero one. For 0, 0.5, 0.25 they end as 0.25 and 0.5, and the caller finally
            // writes 0.5 into the record. End widths work the same way.
            r.start_width = dxf_float(g.value);
            if (start_width == 0.0f)
                start_width = r.start_width;
        } else if (g.code == 41) {
            r.end_width = dxf_float(g.value);
            if (end_width == 0.0f)
                end_width = r.end_width;
        } else if (!point_less_base(r.elevation, g, 0, base) && !extrusion(r.extrusion, g)) {
            append_unknown_group(trace, "  Unknown Tables pp->first and data in POLYLINE entity\n",
                                 g, "  ");
        }
    }
}

// Builds one vertex from one record. Each vertex is a record of its own here, so no pending point
// is needed, and a VERTEX holding nothing but its name still adds a vertex with default values.
void read_vertex_record(TdxfEntityPolyline& r, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace) {
    using V = TdxfVertex;
    static const TdxfFields<V> fields = {
        {40, &V::start_width, dxf_float}, {41, &V::end_width, dxf_float},
        {50, &V::tangent, dxf_double},    {70, &V::flags, dxf_int},
        {370, &V::line_weight, dxf_int},  {71, &V::index1, dxf_int},
        {72, &V::index2, dxf_int},        {73, &V::index3, dxf_int},
        {74, &V::index4, dxf_int}};
    TdxfVertex v;
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const TDXFCodeValueInfo& g = groups[i];
        if ((g.code != 370 && shared_rule(v, g, kVisibility | kColour)) ||
            store_field(fields, v, g))
            continue;
        if (g.code == 42) {
            // Here any 42 sets has_bulge, even with a value of 0, whereas the LWPOLYLINE reading
            // marks only a non-zero bulge.
            v.bulge = dxf_float(g.value);
            v.has_bulge = true;
        } else if (!point_less_base(v.position, g, 0, base)) {
            append_unknown_group(trace, "  Unknown Tables pp->first and data in VERTEX entity\n", g,
                                 "  ");
        }
    }
    // v is not used again, so its strings are moved into the list instead of copied.
    r.vertices.push_back(std::move(v));
}

} // namespace

// Takes a list of records, the POLYLINE and its VERTEX records, each starting with a code 0 group
// that names it. Vertices are appended in file order, and those already in r stay in front.
void read_polyline_groups(TdxfEntityPolyline& r, const TDXFRecordList& groups,
                          const TdxfPoint& base, std::string& trace) {
    // Both start at 0, which stands for "no width found yet" in read_polyline_record.
    float start_width = 0.0f;
    float end_width = 0.0f;
    for (const TDXFGroupList& list : groups) {
        // The empty test must come first, because front() on an empty list is undefined. Records
        // with other names, such as SEQEND, match neither branch below and are skipped without a
        // trace entry.
        if (list.empty() || list.front().code != 0)
            continue;
        if (list.front().value == "POLYLINE")
            read_polyline_record(r, list, base, trace, start_width, end_width);
        else if (list.front().value == "VERTEX")
            read_vertex_record(r, list, base, trace);
    }
    // Written after all the records so that the first non-zero width wins over whatever a later
    // group left in r. If none was found, both widths become 0.
    r.start_width = start_width;
    r.end_width = end_width;
    // Counts the whole vertices list, including any vertices r held before this call.
    trace += "  Total " + std::to_string(r.vertices.size()) +
             " VERTEX entiry(ies) readed and imported in this POLYLINE entity\n";
}

} // namespace cutils
