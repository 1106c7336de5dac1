#pragma once

// The angle between the machine's X and Y axes (OriginCross, 90 for a square machine) found
// from measurements: from the residual step offsets of a travel along X and one along Y, or
// from four holes drilled around a centre (top, bottom, left, right). Also the cross centre of
// the four points and the drill sequence that makes them.

#include <optional>
#include <vector>

namespace tarsis {

struct TStepOffset {
    long x = 0;
    long y = 0;
};

// From the X travel's offset (a, b) and the Y travel's (c, d): none when either is (0, 0) or
// their directions lie less than 0.1 degree apart; otherwise the angle found by bisection
// between 80 and 100 degrees.
std::optional<double> OriginCrossFromDeviations(TStepOffset x_travel, TStepOffset y_travel);
// The deviations' angle difference in degrees (atan2(-b, a) - atan2(-d, c)).
double DeviationAngle(TStepOffset x_travel, TStepOffset y_travel);
// Millimetres off square over a travel of travel_mm, for the deviations' angle difference.
double OffSquare(double deviation_angle_degrees, double travel_mm);

struct TCrossPoint {
    double x = 0;
    double y = 0;
};

// From the four points P1 top, P2 bottom, P3 left, P4 right: the target angle t1 and the
// angle found for it.
struct TFourPointCross {
    double Target = 90;
    double OriginCross = 90;
};
TFourPointCross OriginCrossFromFourPoints(const TCrossPoint points[4]);

// The arms of the four-point cross in millimetres: 50 each, or 90 (X) and 130 (Y) for large
// boards.
struct TCrossArms {
    double X = 50;
    double Y = 50;
};
TCrossArms CrossArms(bool large_board);
// The centre a point (index 0 top, 1 bottom, 2 left, 3 right) makes, and the point the centre
// expects there.
TCrossPoint CentreFromPoint(int index, TCrossPoint point, TCrossArms arms);
TCrossPoint PointFromCentre(int index, TCrossPoint centre, TCrossArms arms);

// The four-hole sequence from the top point: jog moves in millimetres (back and right
// positive) and drills. Each approach ends in the same direction on each axis, which takes up
// the backlash.
struct TPunchStep {
    enum Kind { Back, Front, Left, Right, Drill } What;
    double Distance = 0;
};
std::vector<TPunchStep> FourPointPunchSequence(TCrossArms arms);

} // namespace tarsis
