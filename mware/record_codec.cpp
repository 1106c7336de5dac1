#include "mware/record_codec.h"

#include <string>
#include <type_traits>
#include <vector>

namespace mware {

namespace {

using cutils::TAperture;
using cutils::TGBMacroAperture;
using cutils::TGerber274Param;
using cutils::TMacroPolygon;
using cutils::TPolygonPoint;

constexpr std::int32_t pattern_prop_version = 1;

// The smallest stored sizes, which bound the counts a reader accepts.
constexpr std::size_t layer_prop_bytes = 4 + 4 + 13 * 4 + 2;
constexpr std::size_t aperture_bytes = 4 + 4 + 4 + 8 + 4 + 3 * 8 + 4 + 3 * 4;
constexpr std::size_t macro_polygon_bytes = 4 + 1 + 4;
constexpr std::size_t polygon_point_bytes = 4 + 5 * 8;
constexpr std::size_t macro_aperture_bytes = 4 + 4 + 4 + 4;

// The stored form of one member, chosen by its type.
void write_value(body_writer& w, bool value) {
    w.write_byte(value);
}
void write_value(body_writer& w, char value) {
    w.write_char(value);
}
void write_value(body_writer& w, std::int32_t value) {
    w.write_int32(value);
}
void write_value(body_writer& w, double value) {
    w.write_double(value);
}
void write_value(body_writer& w, const std::string& text) {
    w.write_text(text);
}
template <class Record> void write_value(body_writer& w, const Record& record) {
    write_record(w, record);
}
template <class T> void write_value(body_writer& w, const std::vector<T>& items) {
    w.write_count(items.size());
    for (const T& item : items)
        write_value(w, item);
}

bool read_value(body_reader& r, bool& value) {
    return r.read_byte(value);
}
bool read_value(body_reader& r, char& value) {
    return r.read_char(value);
}
bool read_value(body_reader& r, std::int32_t& value) {
    return r.read_int32(value);
}
bool read_value(body_reader& r, double& value) {
    return r.read_double(value);
}
bool read_value(body_reader& r, std::string& text) {
    return r.read_text(text);
}
template <class Record> bool read_value(body_reader& r, Record& record) {
    return read_record(r, record);
}

// The smallest stored size of an element, which bounds the counts a reader accepts.
template <class T> constexpr std::size_t min_stored_bytes() {
    if constexpr (std::is_same_v<T, double>)
        return 8;
    else if constexpr (std::is_same_v<T, std::string>)
        return 4;
    else if constexpr (std::is_same_v<T, Prop_Layer>)
        return layer_prop_bytes;
    else if constexpr (std::is_same_v<T, TAperture>)
        return aperture_bytes;
    else if constexpr (std::is_same_v<T, TMacroPolygon<double>>)
        return macro_polygon_bytes;
    else if constexpr (std::is_same_v<T, TPolygonPoint<double>>)
        return polygon_point_bytes;
    else {
        static_assert(std::is_same_v<T, TGBMacroAperture>, "a stored sequence without a size");
        return macro_aperture_bytes;
    }
}

// A count, then the elements into a new vector that replaces the target only when all were read.
template <class T> bool read_value(body_reader& r, std::vector<T>& target) {
    std::int32_t count = 0;
    if (!r.read_count(count, min_stored_bytes<T>()))
        return false;
    std::vector<T> items(static_cast<std::size_t>(count));
    for (T& item : items) {
        if (!read_value(r, item))
            return false;
    }
    target.swap(items);
    return true;
}

// Writes the record's version word and the members that `fields` lists, in its order.
template <class Record, class Fields>
void write_fields(body_writer& w, const Record& record, Fields fields) {
    w.write_version(0);
    fields(record, [&w](const auto& member) { write_value(w, member); });
}

// Reads the version word and the members that `fields` lists into a new record, which replaces
// the target only when all were read.
template <class Record, class Fields>
bool read_fields(body_reader& r, Record& target, Fields fields) {
    std::int32_t version = 0;
    if (!r.read_version(version, 0, 0))
        return false;
    Record read;
    bool ok = true;
    fields(read, [&r, &ok](auto& member) { ok = ok && read_value(r, member); });
    if (!ok)
        return false;
    target = std::move(read);
    return true;
}

// Counters are stored one lower than held; the arithmetic wraps rather than overflows.
std::int32_t shifted(std::int32_t value, std::int32_t by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(by));
}

bool is_shifted_kind(std::int32_t kind) {
    return static_cast<std::uint32_t>(kind) >= 5u;
}

} // namespace

std::int32_t stored_layer_kind(std::int32_t kind) {
    return is_shifted_kind(kind) ? shifted(kind, -1) : kind;
}

std::int32_t layer_kind_from_stored(std::int32_t stored) {
    return is_shifted_kind(stored) ? shifted(stored, 1) : stored;
}

// Pens ---------------------------------------------------------------------------------------

const auto pen_fields = [](auto& p, auto&& f) { f(p.reserved_a), f(p.reserved_b); };

void write_record(body_writer& w, const Prop_Pen& prop) {
    write_fields(w, prop, pen_fields);
}

bool read_record(body_reader& r, Prop_Pen& prop) {
    return read_fields(r, prop, pen_fields);
}

// Patterns -----------------------------------------------------------------------------------

void write_record(body_writer& w, const Prop_Pattern& prop) {
    w.write_fields(body_fields<4 + 4 + 2 + 2 + 4>()
                       .version(pattern_prop_version)
                       .uint32(prop.id)
                       .uint16(prop.group_no)
                       .uint16(prop.paste_no)
                       .uint32(prop.state));
}

// Version 0 held the group and placement numbers in 32 bits; their low 16 bits are kept.
bool read_record(body_reader& r, Prop_Pattern& prop) {
    std::int32_t version = 0;
    Prop_Pattern read;
    if (!r.read_version(version, 0, pattern_prop_version) || !r.read_uint32(read.id))
        return false;
    if (version == pattern_prop_version) {
        if (!r.read_uint16(read.group_no) || !r.read_uint16(read.paste_no))
            return false;
    } else {
        std::uint32_t group_no = 0, paste_no = 0;
        if (!r.read_uint32(group_no) || !r.read_uint32(paste_no))
            return false;
        read.group_no = static_cast<std::uint16_t>(group_no & 0xFFFF);
        read.paste_no = static_cast<std::uint16_t>(paste_no & 0xFFFF);
    }
    if (!r.read_uint32(read.state))
        return false;
    read.state &= ~std::uint32_t(psElementMarks);
    prop = std::move(read);
    return true;
}

// Layers -------------------------------------------------------------------------------------

void write_record(body_writer& w, const Prop_Layer& prop) {
    w.write_version(0);
    w.write_text(prop.name);
    w.write_int32(prop.handle);
    w.write_int32(shifted(prop.last_pattern_id, -1));
    w.write_int32(shifted(prop.next_group_no, -1));
    w.write_byte(prop.visible);
    w.write_byte(prop.on_top);
    w.write_int32(prop.line_color);
    w.write_int32(prop.fill_color);
    w.write_int32(prop.clear_color);
    w.write_int32(prop.reserved_code);
    w.write_int32(prop.draw_style);
    w.write_int32(stored_layer_kind(prop.layer_type));
    w.write_int32(stored_layer_kind(prop.layer_type2));
    w.write_int32(0); // numbering mark: kinds are stored without the kind 5
    w.write_int32(prop.pattern_count);
    w.write_int32(prop.element_count);
}

bool read_record(body_reader& r, Prop_Layer& prop) {
    std::int32_t version = 0, last_id = 0, next_group = 0, draw_style = 0, kind = 0, kind2 = 0,
                 mark = 0;
    Prop_Layer read;
    if (!r.read_version(version, 0, 0) || !r.read_text(read.name) || !r.read_int32(read.handle) ||
        !r.read_int32(last_id) || !r.read_int32(next_group) || !r.read_byte(read.visible) ||
        !r.read_byte(read.on_top) || !r.read_int32(read.line_color) ||
        !r.read_int32(read.fill_color) || !r.read_int32(read.clear_color) ||
        !r.read_int32(read.reserved_code) || !r.read_int32(draw_style) || !r.read_int32(kind) ||
        !r.read_int32(kind2) || !r.read_int32(mark) || !r.read_int32(read.pattern_count) ||
        !r.read_int32(read.element_count))
        return false;
    read.last_pattern_id = shifted(last_id, 1);
    read.next_group_no = shifted(next_group, 1);
    read.draw_style = static_cast<std::int8_t>(static_cast<std::uint8_t>(draw_style & 0xFF));
    read.layer_type = kind;
    read.layer_type2 = kind2;
    read.layer_type3 = mark;
    if (mark == 0 && is_shifted_kind(kind)) {
        read.layer_type = layer_kind_from_stored(kind);
        read.layer_type3 = 5;
    }
    if (mark == 0)
        read.layer_type2 = layer_kind_from_stored(kind2);
    read.live_pattern_count = read.pattern_count;
    prop = std::move(read);
    return true;
}

// Boards -------------------------------------------------------------------------------------

void write_record(body_writer& w, const Prop_Board& prop) {
    w.write_version(0);
    w.write_text(prop.name);
    w.write_int32(prop.handle);
    w.write_int32(prop.board_type);
    w.write_byte(prop.reserved_flag);
    std::size_t stored = 0;
    for (const Prop_Layer& layer : prop.layer_props)
        stored += is_stored_layer(layer);
    w.write_count(stored);
    for (const Prop_Layer& layer : prop.layer_props) {
        if (is_stored_layer(layer))
            write_record(w, layer);
    }
    write_record(w, prop.gerber_param);
    write_value(w, prop.apertures);
    write_value(w, prop.macro_apertures);
    w.write_int32(prop.pattern_total);
    w.write_int32(prop.element_total);
}

bool read_record(body_reader& r, Prop_Board& prop) {
    std::int32_t version = 0;
    Prop_Board read;
    if (!r.read_version(version, 0, 0) || !r.read_text(read.name) || !r.read_int32(read.handle) ||
        !r.read_int32(read.board_type) || !r.read_byte(read.reserved_flag) ||
        !read_value(r, read.layer_props) || !read_record(r, read.gerber_param) ||
        !read_value(r, read.apertures) || !read_value(r, read.macro_apertures) ||
        !r.read_int32(read.pattern_total) || !r.read_int32(read.element_total))
        return false;
    prop = std::move(read);
    return true;
}

// Gerber format ------------------------------------------------------------------------------

// Every member but the include files, in the stored order.
const auto gerber_fields = [](auto& p, auto&& f) {
    f(p.as_given), f(p.axis_a), f(p.axis_b);
    f(p.fs_given), f(p.zero_omission), f(p.absolute);
    f(p.n_digits), f(p.g_digits), f(p.d_digits), f(p.m_digits);
    f(p.x_int_digits), f(p.x_dec_digits), f(p.y_int_digits), f(p.y_dec_digits);
    f(p.mo_given), f(p.inch);
    f(p.ij_given), f(p.ij_a), f(p.ij_b);
    f(p.image_name);
    f(p.io_given), f(p.io_x), f(p.io_y);
    f(p.ip_given), f(p.positive);
    f(p.ir_given), f(p.image_rotation);
    f(p.knockout);
    f(p.mi_given), f(p.mirror_x), f(p.mirror_y);
    f(p.of_given), f(p.offset_x), f(p.offset_y);
    f(p.sf_given), f(p.scale_x), f(p.scale_y);
    f(p.plotter_film);
    f(p.sr_given), f(p.sr_x), f(p.sr_y), f(p.sr_i), f(p.sr_j);
    f(p.reserved_text), f(p.title);
    f(p.ad_given), f(p.reserved_flag_a), f(p.reserved_flag_b);
};

void write_record(body_writer& w, const TGerber274Param& param) {
    write_fields(w, param, gerber_fields);
}

bool read_record(body_reader& r, TGerber274Param& param) {
    return read_fields(r, param, gerber_fields);
}

// Apertures ----------------------------------------------------------------------------------

const auto aperture_fields = [](auto& a, auto&& f) {
    f(a.number), f(a.kind), f(a.size1), f(a.vertices), f(a.size2), f(a.hole1), f(a.hole2);
    f(a.macro_name), f(a.variables), f(a.parameters), f(a.polygons);
};

void write_record(body_writer& w, const TAperture& aperture) {
    write_fields(w, aperture, aperture_fields);
}

bool read_record(body_reader& r, TAperture& aperture) {
    return read_fields(r, aperture, aperture_fields);
}

const auto macro_polygon_fields = [](auto& m, auto&& f) { f(m.exposure), f(m.points); };

void write_record(body_writer& w, const TMacroPolygon<double>& polygon) {
    write_fields(w, polygon, macro_polygon_fields);
}

bool read_record(body_reader& r, TMacroPolygon<double>& polygon) {
    return read_fields(r, polygon, macro_polygon_fields);
}

const auto polygon_point_fields = [](auto& p, auto&& f) {
    f(p.x), f(p.y), f(p.radius), f(p.start_angle), f(p.end_angle);
};

void write_record(body_writer& w, const TPolygonPoint<double>& point) {
    write_fields(w, point, polygon_point_fields);
}

bool read_record(body_reader& r, TPolygonPoint<double>& point) {
    return read_fields(r, point, polygon_point_fields);
}

const auto macro_aperture_fields = [](auto& m, auto&& f) { f(m.word), f(m.name), f(m.lines); };

void write_record(body_writer& w, const TGBMacroAperture& macro) {
    write_fields(w, macro, macro_aperture_fields);
}

bool read_record(body_reader& r, TGBMacroAperture& macro) {
    return read_fields(r, macro, macro_aperture_fields);
}

} // namespace mware
