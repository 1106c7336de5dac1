#pragma once

// The direction of an offset as vec_angle gives it, kept for the next offset should it be the
// same. A grown region's join ends at the pen's radius from its vertex along the edge after it,
// and the next join begins at that radius from the next vertex along the same edge's normal:
// where the two vertices lie in one binade the two offsets are the same double, bit for bit,
// and the arc tangent, the join's dearest step, is the one found before. A direction on or
// beside an axis takes no arc tangent and is not kept.

#include "engine/element/angles.h"

#include <cmath>
#include <cstdint>
#include <cstring>

class direction_memo_t {
  public:
    // vec_angle(dx, dy, out), its status included.
    int32_t direction(double dx, double dy, double* out) {
        if (!(std::fabs(dx) >= angle_rule::AXIS_TOL && std::fabs(dy) >= angle_rule::AXIS_TOL))
            return angle_rule::direction(dx, dy, out); // on an axis, failing or NaN
        uint64_t x = 0, y = 0;
        std::memcpy(&x, &dx, sizeof x);
        std::memcpy(&y, &dy, sizeof y);
        if (kept_ && x == x_ && y == y_) {
            *out = angle_;
            return 0;
        }
        const int32_t st = angle_rule::direction(dx, dy, out); // off the axes: never fails
        x_ = x;
        y_ = y;
        angle_ = *out;
        kept_ = true;
        return st;
    }

  private:
    uint64_t x_ = 0, y_ = 0; // the kept offset's bits
    double angle_ = 0.0;
    bool kept_ = false;
};
