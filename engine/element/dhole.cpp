#include "engine/element/dhole.h"

#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/angles.h"
#include "engine/element/apt_record.h"
#include "engine/element/length_units.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double kSame = 1e-6;

bool near(double a, double b) {
    return std::fabs(a - b) < kSame;
}

// The size text's units are the engine's length units 1 to 3 (inch, mil, cm); any other mode is
// mm, as the record is.
bool is_size_unit(int32_t unit) {
    return unit >= DHOLE_UNIT_INCH && unit <= DHOLE_UNIT_CM;
}

double mm_to_unit(double v, int32_t unit) {
    double out = v;
    if (is_size_unit(unit))
        (void)mm_to_lunit(unit, v, &out); // the unit is checked just above
    return out;
}

double unit_to_mm(double v, int32_t unit) {
    double out = v;
    if (is_size_unit(unit))
        (void)lunit_to_mm(unit, v, &out); // the unit is checked just above
    return out;
}

// A whole text that is one finite number, blanks around it allowed.
bool read_number(std::string text, double* out) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    if (!txt_is_number(text.c_str()))
        return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

std::string item_of(const std::string& text, size_t index) {
    size_t begin = 0;
    for (size_t i = 0; i < index; ++i) {
        begin = text.find(':', begin);
        if (begin == std::string::npos)
            return {};
        ++begin;
    }
    return text.substr(begin, text.find(':', begin) - begin);
}

// The slot part "width x length :[angle:] end" of a lower-case text.
bool parse_slot(const std::string& text, int32_t unit, dhole_t* out) {
    size_t items = 1;
    for (char c : text)
        items += c == ':';
    const std::string sizes = item_of(text, 0);
    const size_t x = sizes.find('x');
    if (x == std::string::npos)
        return false;
    double width = 0.0;
    double length = 0.0;
    double degrees = 0.0;
    if (!read_number(sizes.substr(0, x), &width) || !read_number(sizes.substr(x + 1), &length))
        return false;
    if (items > 2 && !read_number(item_of(text, 1), &degrees))
        return false;
    const std::string end = item_of(text, items > 2 ? 2 : 1);
    out->kind = !end.empty() && end[0] == 'r' ? DHOLE_SLOT_ROUND : DHOLE_SLOT_SQUARE;
    out->angle = degrees * K_PI / 180.0;
    out->size_x = unit_to_mm(width, unit);
    out->size_y = unit_to_mm(length, unit);
    return true;
}

} // namespace

void dhole_init(dhole_t* hole) {
    if (hole == nullptr)
        return;
    *hole = dhole_t{0,       DHOLE_ROUND,   1, 0.0,           0.0,          0.0,
                    nullptr, DHOLE_NOT_SET, 1, DHOLE_NOT_SET, DHOLE_NOT_SET};
}

int32_t dhole_set(int32_t word0, int32_t kind, int32_t count_a, double size_x, double size_y,
                  double angle, const char* text, double value_b, int32_t count_c, double value_d,
                  double value_e, dhole_t* hole) {
    if (hole == nullptr)
        return err_raise(ST_BAD_ARG);
    dhole_init(hole);
    char* copy = nullptr;
    if (text != nullptr && *text != '\0' && (copy = str_dup(text)) == nullptr)
        return err_raise(ST_NO_MEMORY);
    *hole = dhole_t{word0, kind,    count_a, size_x,  size_y, angle,
                    copy,  value_b, count_c, value_d, value_e};
    return ST_OK;
}

void dhole_term(dhole_t* hole) {
    if (hole == nullptr)
        return;
    mem_release(hole->text);
    hole->text = nullptr;
}

int32_t dhole_compare(const dhole_t* a, const dhole_t* b) {
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : 1;
    const bool same =
        a->kind == b->kind && a->count_a == b->count_a && a->count_c == b->count_c &&
        near(a->size_x, b->size_x) && near(a->value_b, b->value_b) &&
        near(a->value_d, b->value_d) && near(a->value_e, b->value_e) &&
        (a->kind == DHOLE_ROUND || (near(a->size_y, b->size_y) && near(a->angle, b->angle)));
    return same ? 0 : 1;
}

int32_t dhole_from_apt(const apt_t* apt, dhole_t* out) {
    if (apt == nullptr || out == nullptr)
        return err_raise(ST_BAD_ARG);
    dhole_init(out);
    if (apt->type != APT_RECTANGLE && apt->type != APT_OBLONG) {
        out->size_x = apt->size[0];
        return ST_OK;
    }
    out->kind = DHOLE_SLOT_ROUND;
    if (apt->size[1] - apt->size[0] > kSame) {
        out->size_x = apt->size[0];
        out->size_y = apt->size[1];
        out->angle = K_PI / 2.0;
    } else {
        out->size_x = apt->size[1];
        out->size_y = apt->size[0];
    }
    return ST_OK;
}

int32_t dhole_to_apt(const dhole_t* hole, apt_t* out) {
    if (out == nullptr)
        return err_raise(ST_BAD_ARG);
    *out = apt_t{};
    if (hole == nullptr)
        return ST_OK;
    char name[64];
    std::snprintf(name, sizeof name, "%.6f", hole->angle * 180.0 / K_PI);
    out->name = str_dup(name);
    if (out->name == nullptr)
        return err_raise(ST_NO_MEMORY);
    switch (hole->kind) {
    case DHOLE_ROUND:
        out->type = APT_ROUND;
        out->size[0] = hole->size_x;
        break;
    case DHOLE_SLOT_ROUND:
    case DHOLE_SLOT_SQUARE:
        out->type = hole->kind == DHOLE_SLOT_ROUND ? APT_OBLONG : APT_RECTANGLE;
        out->size[0] = hole->size_x;
        out->size[1] = hole->size_y;
        break;
    default:
        break;
    }
    return ST_OK;
}

int32_t dhole_size_text(const dhole_t* hole, int32_t unit, char* buffer) {
    if (hole == nullptr || buffer == nullptr)
        return err_raise(ST_BAD_ARG);
    const double x = mm_to_unit(hole->size_x, unit);
    if (hole->kind == DHOLE_ROUND) {
        std::snprintf(buffer, DHOLE_TEXT_SIZE, "%.4f", x);
        str_trim_zeros(buffer);
        return ST_OK;
    }
    const char* end = hole->kind == DHOLE_SLOT_ROUND ? "r" : "s";
    // txt_real writes into a scratch ring, so both sizes can be taken before printing.
    const char* width = txt_real(x);
    const char* length = txt_real(mm_to_unit(hole->size_y, unit));
    if (std::fabs(hole->angle) >= kSame)
        std::snprintf(buffer, DHOLE_TEXT_SIZE, "%sx%s:%s:%s", width, length,
                      txt_real6_int(hole->angle * 180.0 / K_PI), end);
    else
        std::snprintf(buffer, DHOLE_TEXT_SIZE, "%sx%s:%s", width, length, end);
    return ST_OK;
}

int32_t dhole_size_parse(dhole_t* hole, int32_t unit, const char* text) {
    if (hole == nullptr || text == nullptr)
        return err_raise(ST_BAD_ARG);
    std::string lower(text);
    (void)str_lower(lower.data()); // a string's data is never null
    dhole_t read = *hole;
    if (lower.find(':') != std::string::npos) {
        if (!parse_slot(lower, unit, &read))
            return err_raise(ST_RANGE);
    } else {
        double size = 0.0;
        if (!read_number(lower, &size))
            return err_raise(ST_RANGE);
        read.kind = DHOLE_ROUND;
        read.angle = 0.0;
        read.size_x = unit_to_mm(size, unit);
        read.size_y = 0.0;
    }
    // A number that reads may still be too large once converted from inches.
    if (!std::isfinite(read.size_x) || !std::isfinite(read.size_y))
        return err_raise(ST_RANGE);
    *hole = read;
    return ST_OK;
}
