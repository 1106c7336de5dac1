#include "engine/element/apt_record.h"

#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double kSizeEps = 1e-6;
using usrcl::math::kPi;
constexpr size_t kTextSize = 512;

struct type_row_t {
    int32_t code;
    const char* name;
    int32_t sizes;
};

constexpr type_row_t kTypes[] = {
    {0, "none", 0},         {1, "round", 1},      {2, "square", 1},       {3, "rectangle", 2},
    {4, "target", 1},       {5, "thermal", 3},    {6, "donut", 2},        {7, "octagon", 1},
    {8, "oblong", 2},       {9, "custom", 0},     {10, "s_donut", 2},     {11, "octagon2", 3},
    {12, "diamond", 2},     {13, "h_hexagon", 3}, {14, "v_hexagon", 3},   {15, "butterfly", 1},
    {16, "s_butterfly", 1}, {17, "triangle", 2},  {18, "half_oblong", 2}, {19, "ellipes", 2},
    {20, "sys_custom", 0},  {21, "no_shape", 2},  {22, "square_line", 2}, {1000, "laser_on", 0},
    {1001, "laser_off", 0},
};

const type_row_t* type_row(int32_t type) {
    for (const type_row_t& row : kTypes)
        if (row.code == type)
            return &row;
    return nullptr;
}

bool compares_by_shape(int32_t type) {
    return type == APT_CUSTOM || type == APT_SYS_CUSTOM;
}

// The spoke angle of a thermal as shown to the user: its first spoke measured from the
// diagonal, in [-135, 45) + 45 folded below 90 degrees.
double thermal_degrees(double angle) {
    double d = angle * 180.0 / kPi;
    d = std::fmod(d, 360.0); // far angles come near at once; the loops below finish the job
    while (d < -180.0)
        d += 360.0;
    while (d >= 180.0)
        d -= 360.0;
    d += 45.0;
    if (d >= 89.999999)
        d -= 90.0;
    return d;
}

// The largest or smallest of the used sizes; 0 when the type uses none.
template <typename Pick> double size_extreme(const apt_t* apt, Pick pick) {
    const int32_t n = apt_size_count(apt);
    double m = n > 0 ? apt->size[0] : 0.0;
    for (int32_t i = 1; i < n; ++i)
        m = pick(m, apt->size[i]);
    return m;
}

} // namespace

void apt_init(apt_t* apt) {
    if (apt)
        *apt = apt_t{};
}

void apt_free(apt_t* apt) {
    if (!apt)
        return;
    mem_release(apt->name);
    mem_release(apt->shape_name);
    apt->name = nullptr;
    apt->shape_name = nullptr;
}

void apt_set(int32_t type, int32_t aux, const double* size, double angle, const char* name,
             const char* shape_name, shape_t* shape, apt_t* out) {
    if (!out)
        return;
    apt_init(out);
    out->type = type;
    out->aux = aux;
    if (size)
        std::memcpy(out->size, size, sizeof out->size);
    out->angle = angle;
    out->name = str_dup(name);
    out->shape_name = str_dup(shape_name);
    out->shape = shape;
}

const char* apt_type_name_of(int32_t type) {
    const type_row_t* row = type_row(type);
    return row ? row->name : "?";
}

const char* apt_type_name(const apt_t* apt) {
    thread_local char text[kTextSize];
    if (!apt)
        return nullptr;
    (void)str_copy(text, sizeof text, apt_type_name_of(apt->type)); // type names fit the text
    return text;
}

int32_t apt_type_size_count(int32_t type) {
    const type_row_t* row = type_row(type);
    return row ? row->sizes : 0;
}

int32_t apt_size_count(const apt_t* apt) {
    return apt ? apt_type_size_count(apt->type) : 0;
}

const char* apt_length_text(double length, int32_t unit) {
    switch (unit) {
    case APT_UNIT_INCH:
        return txt_real(length / 25.4);
    case APT_UNIT_MIL:
        return txt_real(length / 25.4 * 1000.0);
    case APT_UNIT_CM:
        return txt_real(length / 10.0);
    case APT_UNIT_UM:
        return txt_real(length * 1000.0);
    case APT_UNIT_NM:
        return txt_real(length * 1000.0 * 1000.0);
    default:
        return txt_real(length);
    }
}

const char* apt_describe(const apt_t* apt) {
    return apt_describe_unit(apt, APT_UNIT_MM);
}

const char* apt_describe_unit(const apt_t* apt, int32_t unit) {
    thread_local char text[kTextSize];
    if (!apt)
        return nullptr;
    char first[128] = "";
    char second[128] = "";
    char third[128] = "";
    if (apt->type == APT_CUSTOM) {
        (void)str_copy(first, sizeof first, str_nonnull(apt->shape_name)); // cut to the column
    } else {
        const int32_t n = apt_size_count(apt);
        if (n >= 1)
            // cut to the column
            (void)str_copy(first, sizeof first, apt_length_text(apt->size[0], unit));
        if (n >= 2)
            std::snprintf(second, sizeof second, "/%s", apt_length_text(apt->size[1], unit));
        if (n >= 3 && apt->type == APT_THERMAL)
            std::snprintf(third, sizeof third, "(%s)", txt_real(thermal_degrees(apt->angle)));
        else if (n >= 3)
            std::snprintf(third, sizeof third, "/%s", apt_length_text(apt->size[2], unit));
    }
    std::snprintf(text, sizeof text, "%s:%s%s%s", apt_type_name_of(apt->type), first, second,
                  third);
    return text;
}

int apt_compare(const apt_t* a, const apt_t* b) {
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    if (a->type != b->type)
        return a->type < b->type ? -1 : 1;
    if (compares_by_shape(a->type)) {
        const int c = str_cmp(a->shape_name, b->shape_name);
        return (c > 0) - (c < 0);
    }
    const int32_t n = apt_size_count(a);
    for (int32_t i = 0; i < n && i < 3; ++i)
        if (std::fabs(a->size[i] - b->size[i]) >= kSizeEps)
            return a->size[i] < b->size[i] ? -1 : 1;
    return 0;
}

double apt_max_size(const apt_t* apt) {
    return size_extreme(apt, [](double a, double b) { return std::fmax(a, b); });
}

double apt_min_size(const apt_t* apt) {
    return size_extreme(apt, [](double a, double b) { return std::fmin(a, b); });
}

void apt_grow(const apt_t* apt, double distance, apt_t* out) {
    if (!out)
        return;
    if (!apt) {
        apt_init(out);
        out->type = APT_ROUND;
        out->size[0] = 2.0 * distance;
        return;
    }
    *out = *apt;
    const int32_t n = apt_size_count(apt);
    for (int32_t i = 0; i < n && i < 3; ++i)
        out->size[i] += 2.0 * distance;
}
