/*
 * Tries the four pairings of the two segments' side lines and sorts each crossing by where it
 * falls on both lines. Inside both it is the inner corner; outside both, and at the expected
 * angle, it is the mitre point. The patch needs one of each.
 */
#include "Utils/mitre_patch.h"

#include "Utils/exchange_crossings.h"
#include "Utils/utils_math.h"

namespace cutils {

using usrcl::geometric::dpoint2;

namespace {

constexpr double kAngleTolerance = 0.01;

dpoint2 end_toward(const TutilsLine& line, double t) {
    const TutilsVertex& v = line.points[t >= 0.0 ? 1 : 0];
    return dpoint2(v.x, v.y);
}

// The angle at x from a to b, or from b to a, agrees with the corner.
bool matches_corner(const dpoint2& x, const dpoint2& a, const dpoint2& b, double corner) {
    double angle = 0.0;
    if (calc_vector_angle(x.x(), x.y(), a.x(), a.y(), b.x(), b.y(), angle) &&
        is_same_value(angle, corner, kAngleTolerance))
        return true;
    return calc_vector_angle(x.x(), x.y(), b.x(), b.y(), a.x(), a.y(), angle) &&
           is_same_value(angle, corner, kAngleTolerance);
}

} // namespace

void make_mitre_patch(const TutilsLine& prev_lower, const TutilsLine& prev_upper,
                      const TutilsLine& next_lower, const TutilsLine& next_upper,
                      const double& corner, int& index,
                      usrcl::geometric::dpolyarc2::arcs_type& patch, double& mitre_x,
                      double& mitre_y, double& inner_x, double& inner_y) {
    const TutilsLine* pairs[4][2] = {{&prev_lower, &next_lower},
                                     {&prev_upper, &next_upper},
                                     {&prev_upper, &next_lower},
                                     {&prev_lower, &next_upper}};
    bool has_inner = false, has_mitre = false;
    dpoint2 inner, mitre, ea, eb;
    for (int k = 0; k < 4; ++k) {
        const TutilsLine& a = *pairs[k][0];
        const TutilsLine& b = *pairs[k][1];
        double x = 0, y = 0, u = 0, v = 0;
        if (!line_line_cross(a, b, x, y, u, v))
            continue;
        const dpoint2 crossing(x, y);
        if (is_unit_parameter(u) && is_unit_parameter(v)) {
            has_inner = true;
            inner = crossing;
            inner_x = x;
            inner_y = y;
        } else if (!is_unit_parameter(u) && !is_unit_parameter(v)) {
            const dpoint2 end_a = end_toward(a, u);
            const dpoint2 end_b = end_toward(b, v);
            if (matches_corner(crossing, end_a, end_b, corner)) {
                has_mitre = true;
                mitre = crossing;
                ea = end_a;
                eb = end_b;
                // A later pair that also matches replaces the earlier one.
                index = k;
                mitre_x = x;
                mitre_y = y;
            }
        }
    }
    // Index and points already written stay written even when no patch is appended.
    if (!has_inner || !has_mitre)
        return;
    // The order runs round the outline; in the example above (9, 1), (10, -1), (11, -1), (11, 0).
    for (const dpoint2& p : {inner, ea, mitre, eb})
        patch.push_back(usrcl::geometric::corner(p));
}

} // namespace cutils
