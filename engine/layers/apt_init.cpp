#include "engine/layers/apt_init.h"

#include "engine/base/status.h"
#include "engine/element/elem_records.h"

#include <cmath>

namespace {

constexpr double kSizeEps = 1e-6;

int32_t init_sizes(apt_t* apt, int32_t type, double a, double b) {
    if (!apt)
        return err_raise(ST_BAD_ARG);
    *apt = apt_t{};
    apt->type = type;
    apt->size[0] = a;
    apt->size[1] = b;
    return 0;
}

} // namespace

int32_t apt_init_round(apt_t* apt, double d) {
    return init_sizes(apt, APT_ROUND, d, 0.0);
}

int32_t apt_init_square(apt_t* apt, double d) {
    return init_sizes(apt, APT_SQUARE, d, 0.0);
}

int32_t apt_init_target(apt_t* apt, double d) {
    return init_sizes(apt, APT_TARGET, d, 0.0);
}

int32_t apt_init_octagon(apt_t* apt, double d) {
    return init_sizes(apt, APT_OCTAGON, d, 0.0);
}

int32_t apt_init_rect(apt_t* apt, double a, double b) {
    return init_sizes(apt, APT_RECTANGLE, a, b);
}

int32_t apt_init_thermal(apt_t* apt, double a, double b) {
    return init_sizes(apt, APT_THERMAL, a, b);
}

int32_t apt_init_donut(apt_t* apt, double a, double b) {
    return init_sizes(apt, APT_DONUT, a, b);
}

int32_t apt_init_oblong(apt_t* apt, double a, double b) {
    return init_sizes(apt, APT_OBLONG, a, b);
}

int32_t apt_init_custom(apt_t* apt, shape_t* shape) {
    const int32_t status = init_sizes(apt, APT_CUSTOM, 0.0, 0.0);
    if (status == 0)
        apt->shape = shape;
    return status;
}

int32_t apt_dim_count(const apt_t* apt) {
    if (!apt)
        return 0;
    switch (apt->type) {
    case APT_ROUND:
    case APT_SQUARE:
    case APT_TARGET:
    case APT_OCTAGON:
    case APT_SQUARE_LINE:
        return 1;
    case APT_RECTANGLE:
    case APT_THERMAL:
    case APT_DONUT:
    case APT_OBLONG:
        return 2;
    default:
        return 0;
    }
}

void apt_set_dim34(apt_t* apt, const pt_t* p) {
    if (!apt || !p)
        return;
    apt->size[3] = p->x;
    apt->size[4] = p->y;
}

pt_t apt_dim34(const apt_t* apt) {
    return apt ? pt_t{apt->size[3], apt->size[4]} : pt_t{};
}

int32_t apt_pair_valid(double a, double b) {
    if (a < kSizeEps || b < kSizeEps)
        return 0;
    return b + kSizeEps < a && a < b * (1.0 + std::sqrt(2.0)) - kSizeEps ? 1 : 0;
}
