#pragma once

// The suite's one pi and full turn in double: every file that needs one names these.

#include "usrcl/math/constants.h"

namespace usrcl::math {

inline constexpr double kPi = pi<double>;
inline constexpr double kTwoPi = two_pi<double>;

} // namespace usrcl::math
