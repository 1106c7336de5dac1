#pragma once

// A board's aperture table of round tools: one circle per diameter (millimetres), numbered from
// D10 on, as the tests' boards give their pens.

#include "Utils/aperture.h"

#include <vector>

namespace testing_support {

inline std::vector<cutils::TAperture> circle_apertures(const std::vector<double>& diameters) {
    std::vector<cutils::TAperture> apertures;
    for (std::size_t i = 0; i < diameters.size(); ++i) {
        cutils::TAperture aperture;
        aperture.number = static_cast<int>(10 + i);
        aperture.kind = cutils::apCircle;
        aperture.size1 = diameters[i];
        apertures.push_back(aperture);
    }
    return apertures;
}

} // namespace testing_support
