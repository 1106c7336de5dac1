#pragma once

// The entity records of a DXF drawing, one class per entity kind, and the blocks of the BLOCKS
// section. Radii, widths, heights, bulges and scales are single precision as in the format's
// own readers; coordinates are doubles; angles stay in degrees.

#include "Utils/dxf_groups.h"
#include "usrcl/io/utils_geom.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace cutils {

// The kinds of entity record; the numbers are fixed and not consecutive.
enum TdxfEntityCode : std::int32_t {
    dxfVertex = 0,
    dxfArc = 4,
    dxfCircle = 8,
    dxfHatch = 11,
    dxfInsert = 13,
    dxfLine = 15,
    dxfLwPolyline = 16,
    dxfMText = 18,
    dxfPoint = 21,
    dxfPolyline = 22,
    dxfSolid = 26,
    dxfSpline = 27,
    dxfText = 28,
    dxfTrace = 30,
    dxfWipeout = 32,
};

class TdxfEntityPrim_ {
public:
    virtual ~TdxfEntityPrim_() = 0;

    std::string handle;    // 5
    std::string owner;     // 330
    std::string subclass;  // first 100
    std::string layer;     // 8
    std::string line_type; // 6
    std::string colour;    // 62, as decimal text
    std::string subclass2; // later 100
    std::int32_t proxy_size = 0;
    std::int32_t line_weight = 0;
    float line_type_scale = 0.0f;
    bool invisible = false;
    // Set on records that are already represented elsewhere (a flattened INSERT, a copy's
    // source); the conversion skips them.
    bool expanded = false;
    // The record's kind, given by its class's constructor.
    std::int32_t entity_code;

protected:
    explicit TdxfEntityPrim_(std::int32_t code) : entity_code(code) {}
    TdxfEntityPrim_(const TdxfEntityPrim_&) = default;
    TdxfEntityPrim_& operator=(const TdxfEntityPrim_&) = default;
};

using TdxfEntityPtr = std::shared_ptr<TdxfEntityPrim_>;
using TdxfEntityList = std::list<TdxfEntityPtr>;

class TdxfEntityArc : public TdxfEntityPrim_ {
public:
    TdxfEntityArc() : TdxfEntityPrim_(dxfArc) {}
    // Fills the record for export: centre, radius, angles in radians (a clockwise arc's ends
    // change places, as DXF arcs run counter-clockwise).
    void entityarc_in(const std::string& layer_name, double x, double y, double r, double a0,
                      double a1);
    double thickness = 0.0;
    float radius = 0.0f;
    TdxfPoint centre;
    double start_angle = 0.0;
    double end_angle = 0.0;
    TdxfPoint extrusion;
};

class TdxfEntityCircle : public TdxfEntityPrim_ {
public:
    TdxfEntityCircle() : TdxfEntityPrim_(dxfCircle) {}
    void entitycircle_in(const std::string& layer_name, double x, double y, double r);
    double thickness = 0.0;
    float radius = 0.0f;
    TdxfPoint centre;
    TdxfPoint extrusion;
};

class TdxfEntityLine : public TdxfEntityPrim_ {
public:
    TdxfEntityLine() : TdxfEntityPrim_(dxfLine) {}
    void entityline_in(const std::string& layer_name, double x1, double y1, double x2, double y2);
    double thickness = 0.0;
    TdxfPoint start;
    TdxfPoint end;
    TdxfPoint extrusion;
};

class TdxfEntityPoint : public TdxfEntityPrim_ {
public:
    TdxfEntityPoint() : TdxfEntityPrim_(dxfPoint) {}
    void entitypoint_in(const std::string& layer_name, double x, double y);
    TdxfPoint position;
    double thickness = 0.0;
    TdxfPoint extrusion;
    double x_axis_angle = 0.0;
};

// SOLID and TRACE share their members; the fourth SOLID corner counts as given when its x is
// marked.
class TdxfQuadrilateral : public TdxfEntityPrim_ {
public:
    TdxfPoint corner1, corner2, corner3, corner4;
    double thickness = 0.0;
    TdxfPoint extrusion;

protected:
    using TdxfEntityPrim_::TdxfEntityPrim_;
};

class TdxfEntitySolid : public TdxfQuadrilateral {
public:
    TdxfEntitySolid() : TdxfQuadrilateral(dxfSolid) {}
};

class TdxfEntityTrace : public TdxfQuadrilateral {
public:
    TdxfEntityTrace() : TdxfQuadrilateral(dxfTrace) {}
};

// One LWPOLYLINE vertex; the bulge leads to the next vertex.
struct TLWPPoint : TdxfPoint {
    float start_width = 0.0f;
    float end_width = 0.0f;
    float bulge = 0.0f;
    bool has_bulge = false;
};

class TdxfEntityLwPolyline : public TdxfEntityPrim_ {
public:
    TdxfEntityLwPolyline() : TdxfEntityPrim_(dxfLwPolyline) {}
    std::int32_t flags = 0;
    std::int32_t vertex_count = 0;
    float width = 0.0f;
    double elevation = 0.0;
    double thickness = 0.0;
    std::list<TLWPPoint> points;
    TdxfPoint extrusion;
};

class TdxfEntityMText : public TdxfEntityPrim_ {
public:
    TdxfEntityMText() : TdxfEntityPrim_(dxfMText) {}
    TdxfPoint insertion;
    float height = 0.0f;
    float reference_width = 0.0f;
    std::int32_t attachment = 1;
    std::int32_t direction = 1;
    std::int32_t line_spacing_style = 0;
    std::string text; // formatting codes removed
    std::string text_chunk;
    std::string style;
    TdxfPoint extrusion;
    TdxfPoint x_direction;
    float actual_width = 0.0f;
    float actual_height = 0.0f;
    float line_spacing_factor = 0.0f;
    double rotation = 0.0;
};

class TdxfEntityText : public TdxfEntityPrim_ {
public:
    TdxfEntityText() : TdxfEntityPrim_(dxfText) {}
    void entitytext_in(const std::string& layer_name, double x, double y, double text_height,
                       const std::string& value, double text_rotation,
                       const std::string& style_name, std::int32_t generation,
                       std::int32_t horizontal, double ax, double ay, std::int32_t vertical);
    double thickness = 0.0;
    TdxfPoint position;
    float height = 0.0f;
    std::string text;
    double rotation = 0.0;
    float x_scale = 1.0f;
    double oblique_angle = 0.0;
    std::string style = "STANDARD";
    std::int32_t generation_flags = 0;
    std::int32_t h_justification = 0;
    TdxfPoint align_point;
    TdxfPoint extrusion;
    std::int32_t v_justification = 0;
};

class TdxfEntityInsert : public TdxfEntityPrim_ {
public:
    TdxfEntityInsert() : TdxfEntityPrim_(dxfInsert) {}
    bool attributes_follow = false;
    std::string block_name;
    TdxfPoint insertion;
    float scale_x = 1.0f, scale_y = 1.0f, scale_z = 1.0f;
    double rotation = 0.0;
    std::int32_t column_count = 1;
    std::int32_t row_count = 1;
    float column_spacing = 0.0f;
    float row_spacing = 0.0f;
    TdxfPoint extrusion;
};

class TdxfEntitySpline : public TdxfEntityPrim_ {
public:
    TdxfEntitySpline() : TdxfEntityPrim_(dxfSpline) {}
    TdxfPoint normal;
    std::int32_t flags = 0;
    std::int32_t degree = 0;
    std::int32_t knot_count = 0;
    std::int32_t control_count = 0;
    std::int32_t fit_count = 0;
    double knot_tolerance = 0.0;
    double control_tolerance = 0.0;
    double fit_tolerance = 0.0;
    TdxfPoint start_tangent;
    TdxfPoint end_tangent;
    std::vector<TdxfPoint> control_points;
    std::vector<float> knots;
    std::vector<float> weights;
    std::vector<TdxfPoint> fit_points;
};

// One pattern line of a hatch: angle, base point, offset and dashes.
struct TdxfEntityPatternData {
    double angle = 0.0;
    double base_x = 0.0, base_y = 0.0;
    double offset_x = 0.0, offset_y = 0.0;
    std::int32_t dash_count = 0;
    std::list<float> dash_lengths;
};

class TdxfEntityHatch : public TdxfEntityPrim_ {
public:
    TdxfEntityHatch() : TdxfEntityPrim_(dxfHatch) {}
    TdxfPoint elevation;
    TdxfPoint extrusion;
    std::string pattern_name;
    bool solid_fill = false;
    bool associative = false;
    std::int32_t path_count = 0;
    std::int32_t path_type = 0;
    std::int32_t edge_count = 0;
    std::int32_t edge_type = 0;
    TdxfEntityList boundary;
    std::int32_t hatch_style = 0;
    std::int32_t pattern_type = 0;
    double pattern_angle = 0.0;
    float pattern_scale = 0.0f;
    std::list<TdxfEntityPatternData> pattern_lines;
    std::int32_t source_count = 0;
    std::int32_t seed_count = 0;
    std::list<TdxfPoint> seed_points;
};

class TdxfEntityWipeout : public TdxfEntityPrim_ {
public:
    TdxfEntityWipeout() : TdxfEntityPrim_(dxfWipeout) {}
    std::int32_t class_version = 0;
    TdxfPoint insertion, u_vector, v_vector, image_size;
    std::string image_def;
    std::int32_t display_flags = 0;
    bool clipping = false;
    std::int32_t brightness = 50;
    std::int32_t contrast = 50;
    std::int32_t fade = 0;
    std::string image_def_reactor;
    std::int32_t clip_type = 1;
    std::int32_t clip_count = 0;
    std::list<TdxfPoint> clip_points;
};

class TdxfVertex : public TdxfEntityPrim_ {
public:
    TdxfVertex() : TdxfEntityPrim_(dxfVertex) {}
    TdxfPoint position;
    float start_width = 0.0f;
    float end_width = 0.0f;
    float bulge = 0.0f;
    bool has_bulge = false; // a group 42 was read, also one of 0
    std::int32_t flags = 0;
    double tangent = 0.0;
    std::int32_t index1 = 0, index2 = 0, index3 = 0, index4 = 0;
    bool drop_mark = false;
};

class TdxfEntityPolyline : public TdxfEntityPrim_ {
public:
    TdxfEntityPolyline() : TdxfEntityPrim_(dxfPolyline) {}
    // Fills the record and its VERTEX list from a path whose arc vertices become bulges.
    void entitypolyline_in(const std::string& layer_name, const TutilsPath& path);
    TdxfPoint elevation;
    double thickness = 0.0;
    std::int32_t vertices_follow = 0;
    std::int32_t flags = 0;
    std::string control; // the first group 102
    float start_width = 0.0f;
    float end_width = 0.0f;
    std::int32_t mesh_m = 0, mesh_n = 0, density_m = 0, density_n = 0;
    std::int32_t surface_type = 0;
    TdxfPoint extrusion;
    std::list<TdxfVertex> vertices;
};

// One block of the BLOCKS section; `flags` is 1 and the base point (0, 0, 0) until its BLOCK
// record says otherwise.
struct TdxfBlockBasis {
    std::string handle;
    std::string owner;
    std::string layer;
    std::int32_t colour = 0;
    std::int32_t space = 0;
    std::string subclass;
    std::string subclass2;
    std::string name;
    std::int32_t flags = 1;
    TdxfPoint base_point = start_base_point();
    std::string name2;
    std::string xref_path;
    TdxfEntityList entities;

private:
    static TdxfPoint start_base_point() {
        TdxfPoint point;
        point.z = 0.0;
        return point;
    }
};

// A heap copy of a record of any kind, of the same class (a deep copy).
TdxfEntityPtr clone_dxf_entity(const TdxfEntityPrim_& record);

} // namespace cutils
