/*
 * Computes how far the machine's axes are from square, either from two measured travels or from
 * four drilled points. Both ways search the axis angle between 80 and 100 degrees by halving, with
 * a small model of what a skewed machine would show. The arm functions and the punch sequence
 * supply the pattern of the four points: 0 top, 1 bottom, 2 left, 3 right.
 */
#include "CAM/origin_cross.h"
#include "usrcl/math/pi.h"

#include <cmath>

namespace tarsis {

namespace {

using usrcl::math::kPi;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

double degrees(double radians) {
    return radians * 180.0 / kPi;
}

// The angle between the two travels as a machine of axis angle theta would see them.
double travel_angle(double theta, TStepOffset x_travel, TStepOffset y_travel) {
    const double skew = radians(90.0 - theta);
    auto direction = [&](TStepOffset d) {
        const double r = d.x / std::cos(skew);
        const double x0 = d.y - std::sin(skew) * r;
        return std::atan2(-x0, r);
    };
    return degrees(direction(x_travel) - direction(y_travel));
}

// The angle a 100 mm square of axis angle theta shows between its sides.
double square_angle(double theta) {
    const double skew = radians(90.0 - theta);
    const double r = 100.0 / std::cos(skew);
    const double x = -std::sin(skew) * r;
    return 90.0 + degrees(std::atan2(x, r));
}

} // namespace

double DeviationAngle(TStepOffset x_travel, TStepOffset y_travel) {
    return degrees(std::atan2(-double(x_travel.y), double(x_travel.x)) -
                   std::atan2(-double(y_travel.y), double(y_travel.x)));
}

// A travel of (0, 0) has no direction, and travels less than 0.1 degree apart are nearly parallel;
// neither gives a cross.
std::optional<double> OriginCrossFromDeviations(TStepOffset x_travel, TStepOffset y_travel) {
    if ((x_travel.x == 0 && x_travel.y == 0) || (y_travel.x == 0 && y_travel.y == 0))
        return std::nullopt;
    if (std::fabs(DeviationAngle(x_travel, y_travel)) < 0.1)
        return std::nullopt;
    double lo = 80, hi = 100;
    while (hi - lo >= 1e-6) {
        // travel_angle falls as the axis angle grows, so a mean above 90 raises lo. For the square
        // travels (100, 0) and (0, 100) the ends give about 99.85 and 80.15, the mean is 90 and
        // the result is 90.
        const double mean =
            (travel_angle(lo, x_travel, y_travel) + travel_angle(hi, x_travel, y_travel)) / 2;
        if (mean > 89.999999 && mean < 90.000001)
            break;
        if (mean > 90)
            lo = (lo + hi) / 2;
        else
            hi = (lo + hi) / 2;
    }
    return (lo + hi) / 2;
}

// 90 degrees gives 0; 91 degrees over 100 mm gives tan(1°) * 100, about 1.75 mm.
double OffSquare(double deviation_angle_degrees, double travel_mm) {
    return std::tan(radians(deviation_angle_degrees) - kPi / 2) * travel_mm;
}

TFourPointCross OriginCrossFromFourPoints(const TCrossPoint p[4]) {
    const double b12 = degrees(std::atan2(p[1].y - p[0].y, p[1].x - p[0].x));
    const double b34 = degrees(std::atan2(p[3].y - p[2].y, p[3].x - p[2].x));
    TFourPointCross cross;
    cross.Target = ((b34 - b12) - 90) * 0.5 + 90;
    double lo = 80, hi = 100;
    while (std::fabs(hi - lo) > 0.0001) {
        const double m = (lo + hi) / 2;
        const double f = square_angle(m);
        if (std::fabs(f - cross.Target) < 0.0001)
            break;
        // square_angle rises with the axis angle, the reverse of travel_angle, so here a value
        // that is too small raises lo.
        if (f < cross.Target)
            lo = m;
        else
            hi = m;
    }
    cross.OriginCross = (lo + hi) / 2;
    return cross;
}

TCrossArms CrossArms(bool large_board) {
    return large_board ? TCrossArms{90, 130} : TCrossArms{50, 50};
}

TCrossPoint CentreFromPoint(int index, TCrossPoint p, TCrossArms arms) {
    switch (index) {
    case 0:
        return {p.x, p.y - arms.Y};
    case 1:
        return {p.x, p.y + arms.Y};
    case 2:
        return {p.x + arms.X, p.y};
    default:
        return {p.x - arms.X, p.y};
    }
}

// Undoes CentreFromPoint for the same index and arms: centre (0, 0), index 0 and arms of 50 give
// (0, 50), which leads back to (0, 0).
TCrossPoint PointFromCentre(int index, TCrossPoint c, TCrossArms arms) {
    switch (index) {
    case 0:
        return {c.x, c.y + arms.Y};
    case 1:
        return {c.x, c.y - arms.Y};
    case 2:
        return {c.x - arms.X, c.y};
    default:
        return {c.x + arms.X, c.y};
    }
}

// Starts over the top point and ends there, as the moves add up to zero. Top and bottom are both
// reached by a Front move, left and right by a Right move; the extra 10 out and back keeps it so.
std::vector<TPunchStep> FourPointPunchSequence(TCrossArms arms) {
    using S = TPunchStep;
    return {
        {S::Back, 10},          {S::Front, 10},    {S::Drill, 0}, // top
        {S::Front, 2 * arms.Y}, {S::Drill, 0},                    // bottom
        {S::Back, arms.Y + 10}, {S::Front, 10},                   // centre
        {S::Left, arms.X + 10}, {S::Right, 10},    {S::Drill, 0}, // left
        {S::Right, 2 * arms.X}, {S::Drill, 0},                    // right
        {S::Left, arms.X},      {S::Back, arms.Y},                // centre, top again
    };
}

} // namespace tarsis
