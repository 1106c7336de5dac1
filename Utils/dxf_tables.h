#pragma once

// The CLASSES section and the nine tables of the TABLES section of a DXF drawing. Every table
// record keeps its handle (5), owner (330), first and later subclass markers (100) and name (2)
// besides the values of its own kind.

#include "Utils/dxf_groups.h"

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace cutils {

struct TdxfClasses {
    std::string record_name;      // 1
    std::string class_name;       // 2
    std::string application;      // 3
    std::int32_t proxy_flags = 0; // 90
    std::int32_t was_proxy = 0;   // 280
    std::int32_t is_entity = 0;   // 281
};

struct TdxfAppidBasis {
    std::string handle, owner, subclass, subclass2, name;
    std::int32_t flags = 0;
    // Every group the APPID rules do not know, in file order.
    std::vector<std::pair<std::int32_t, std::string>> extra_pairs;
};

struct TdxfBlockRecordBasis {
    std::string handle, owner;
    std::string layout; // 340
    std::string subclass, subclass2, name;
};

struct TdxfDimstyleBasis {
    static constexpr int kValueCount = 373;
    std::string handle, owner, subclass, subclass2, name;
    std::string flags; // 70, kept as text
    // Element n holds the value of group code n.
    std::vector<std::string> values = std::vector<std::string>(kValueCount);
};

struct TdxfLayerBasis {
    std::string handle, owner, subclass, subclass2, name;
    std::int32_t flags = 1;
    std::int32_t colour = 0;
    std::string line_type;
    bool plot = true;
    std::int32_t line_weight = 0;
    std::string plot_style;
    // Not a group of the file: set from the user's choice per layer; closed shapes of the
    // layer become filled areas when set, outlines when clear.
    bool area_conversion = true;
};

struct TdxfLTypeBasis {
    std::string handle, owner, subclass, subclass2, name;
    std::int32_t flags = 0;
    std::string description;
    std::int32_t alignment = 65; // the character A
    std::int32_t element_count = 0;
    float pattern_length = 0.0f;
    std::list<float> dash_lengths;
    std::list<std::int32_t> element_types;
    std::list<std::int32_t> shape_numbers;
    std::string style;
    float scale = 0.0f;
    bool rotation_absolute = true; // set by no group
    double rotation = 0.0;         // set by no group
    float x_offset = 0.0f;
    float y_offset = 0.0f;
    std::list<std::string> texts;
};

struct TdxfSTyleBasis {
    std::string handle, owner, name, subclass, subclass2;
    std::int32_t flags = 1;
    float fixed_height = 0.0f;
    float width_factor = 0.0f;
    double oblique_angle = 0.0;
    std::int32_t generation_flags = 2;
    float last_height = 0.0f;
    std::string font_file;
    std::string big_font_file;
    std::string code6;
};

struct TdxfUCSBasis {
    std::string handle, owner, subclass, subclass2, name;
    TdxfPoint origin;       // 10, 20, 30
    TdxfPoint x_axis;       // 11, 21, 31
    TdxfPoint y_axis;       // 12, 22, 32
    std::int32_t flags = 0; // 70
    std::int32_t ortho = 0; // 79
    double elevation = 0.0; // 146
};

struct TdxfVIEWBasis {
    std::string handle, owner, subclass, subclass2, name;
    std::int32_t flags = 0;
    float height = 0.0f;
    TdxfPoint centre;
    float width = 0.0f;
    TdxfPoint direction;
    TdxfPoint target;
    float lens_length = 0.0f;
    float front_clip = 0.0f;
    float back_clip = 0.0f;
    double twist = 0.0;
    std::int32_t view_mode = 0;
};

struct TdxfVPortBasis {
    std::string handle, owner, name, subclass, subclass2;
    std::int32_t flags = 0;
    TdxfPoint lower_left, upper_right, centre, snap_base, snap_spacing, grid_spacing, direction,
        target;
    float height = 0.0f, aspect = 0.0f, lens_length = 0.0f, front_clip = 0.0f, back_clip = 0.0f;
    double snap_rotation = 0.0, twist = 0.0;
    std::int32_t view_mode = 0, circle_zoom = 0, fast_zoom = 0, ucs_icon = 0;
    bool snap_on = true;
    bool grid_on = true;
    std::int32_t snap_style = 0, snap_isopair = 0, code280 = 0;
    bool code65 = false;
    TdxfPoint ucs_origin, ucs_x_axis, ucs_y_axis;
    std::int32_t ortho_type = 0;
    double elevation = 0.0;
    std::string named_ucs;
    std::string base_ucs;
};

// One table: the handle and owner of its TABLE record and its records in file order.
template <class Record> struct TdxfTable {
    std::string handle;
    std::string owner;
    std::vector<Record> records;
};

using TdxfAppid = TdxfTable<TdxfAppidBasis>;
using TdxfBlockRecord = TdxfTable<TdxfBlockRecordBasis>;
using TdxfDimstyle = TdxfTable<TdxfDimstyleBasis>;
using TdxfLayer = TdxfTable<TdxfLayerBasis>;
using TdxfLType = TdxfTable<TdxfLTypeBasis>;
using TdxfSTyle = TdxfTable<TdxfSTyleBasis>;
using TdxfUCS = TdxfTable<TdxfUCSBasis>;
using TdxfVIEW = TdxfTable<TdxfVIEWBasis>;
using TdxfVPort = TdxfTable<TdxfVPortBasis>;

struct Tdxftable {
    TdxfAppid appid;
    TdxfBlockRecord block_record;
    TdxfDimstyle dimstyle;
    TdxfLayer layer;
    TdxfLType ltype;
    TdxfSTyle style;
    TdxfUCS ucs;
    TdxfVIEW view;
    TdxfVPort vport;

    // Each reads one record of its table (its own first group included) and appends it.
    void appid_in(const TDXFGroupList& record, std::string& trace);
    void block_record_in(const TDXFGroupList& record, std::string& trace);
    void dimstyle_in(const TDXFGroupList& record, std::string& trace);
    void layer_in(const TDXFGroupList& record, std::string& trace);
    void ltype_in(const TDXFGroupList& record, std::string& trace);
    void style_in(const TDXFGroupList& record, std::string& trace);
    void ucs_in(const TDXFGroupList& record, std::string& trace);
    void view_in(const TDXFGroupList& record, std::string& trace);
    void vport_in(const TDXFGroupList& record, std::string& trace);

    void clear();
};

} // namespace cutils
