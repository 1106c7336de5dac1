#pragma once

// Random aperture lists for checking the indexed lookups and the indexed merge against the plain
// walks along the list: few D codes (so that they clash and repeat), few base sizes with offsets
// just inside and just outside apt_compare's 1e-6, custom apertures by a few shape names (and
// none), quarter-turned rectangles, and now and then a size that is no number or infinite.

#include "engine/layers/apt_list.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

class random_apts_t {
public:
    explicit random_apts_t(uint32_t seed) : rng_(seed) {}

    // One aperture; its names point at static texts (the list copies them on put).
    apt_t next() {
        static const int32_t kTypes[] = {APT_ROUND,      APT_RECTANGLE, APT_THERMAL, APT_CUSTOM,
                                         APT_SYS_CUSTOM, APT_NONE,      APT_OBLONG,  4711};
        static const char* const kShapes[] = {"A", "B", "", nullptr};
        apt_t apt{};
        apt.type = kTypes[pick(8)];
        apt.shape_name = const_cast<char*>(kShapes[pick(4)]);
        for (double& s : apt.size)
            s = size();
        apt.angle = pick(4) == 0 ? 1.5707963267948966 : 0.0;
        return apt;
    }
    int32_t dcode() { return 8 + pick(20); }
    int32_t pick(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng_); }

    // Fills `list` with `count` apertures under random D codes.
    void fill(apt_list_t* list, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            const apt_t apt = next();
            apt_list_put(list, dcode(), &apt, nullptr);
        }
    }

private:
    double size() {
        static const double kOffsets[] = {0,      0.4e-6, 0.9e-6, 0.999e-6, 1e-6,  1.001e-6,
                                          1.1e-6, 1.9e-6, 2.1e-6, -0.6e-6,  -1e-6, -1.2e-6};
        const int32_t special = pick(60);
        if (special == 0)
            return std::numeric_limits<double>::quiet_NaN();
        if (special == 1)
            return std::numeric_limits<double>::infinity();
        return 0.1 * (1 + pick(3)) + kOffsets[pick(12)];
    }

    std::mt19937 rng_;
};
