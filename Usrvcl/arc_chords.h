#pragma once

// The chord ends of an arc as the outline drawings trace it: the points at angles a0 + i * step
// for i from 0 below n, each placed by ToPixel exactly as from its own cosine and sine, made
// faster by turning each point from the one before wherever that gives the same pixel.

#include <cmath>

#include "Usrvcl/composite2_drawing.h"
#include "Usrvcl/view_geometry.h"
#include "platform/vcl/types.h"
#include "usrcl/geometric2/arc2.h"

namespace Usrvcl::Usrgeoms3 {

namespace arc_chords_detail {

// Chord ends are turned from the one before instead of taken from their own angle, a cosine
// and a sine each, which cost more than the rest of tracing an outline: the turned point is
// made afresh from its angle every kTurnedRun points, so that rounding cannot pile up. Where
// the turned point's pixel coordinate lies within kPixelGuard of half way between two pixels
// (where that rounding could move it to the other), it is placed from its own angle, so the
// pixels are always those of placing every point from its angle. Beyond kMaxTurnedPixels of
// radius or kMaxTurnedAngle of angle the rounding could reach the guard: every point is then
// placed from its angle.
constexpr int kTurnedRun = 16;
constexpr double kPixelGuard = 1e-6;
constexpr double kMaxTurnedPixels = 1e6;
constexpr double kMaxTurnedAngle = 1e3;
constexpr double kMaxTurnedCoordinate = 1e8;

// Whether v rounds to the same pixel as every value within kPixelGuard of it.
inline bool clear_of_half(double v) {
    const double f = v + 0.5 - std::floor(v + 0.5);
    return std::fabs(v) < kMaxTurnedCoordinate && f > kPixelGuard && f < 1 - kPixelGuard;
}

} // namespace arc_chords_detail

// Hands each chord end to point (any callable taking a TPoint), in order. A template so that
// a drawing's callback is called directly, a few hundred thousand times a frame.
template <class Point>
void TraceArcChordsTo(const trsm2& t, const usrcl::geometric::arc2<double>& arc, double a0,
                      double step, int n, Point&& point) {
    using namespace arc_chords_detail;
    const auto at = [&arc](double c, double s) {
        return point2(arc.center.x() + arc.radius * c, arc.center.y() + arc.radius * s);
    };
    const double a_end = a0 + n * step;
    const bool turn = std::fabs(t.s.x() * arc.radius) < kMaxTurnedPixels &&
                      std::fabs(t.s.y() * arc.radius) < kMaxTurnedPixels &&
                      std::fabs(a0) < kMaxTurnedAngle && std::fabs(a_end) < kMaxTurnedAngle;
    const double turn_cos = std::cos(step), turn_sin = std::sin(step);
    double c = 0, s = 0;
    for (int i = 0; i < n; ++i) {
        const double a = a0 + i * step;
        if (!turn || i % kTurnedRun == 0) {
            c = std::cos(a);
            s = std::sin(a);
            point(ToPixel(t, at(c, s)));
            continue;
        }
        const double turned = c * turn_cos - s * turn_sin;
        s = s * turn_cos + c * turn_sin;
        c = turned;
        const point2 v = t.m * at(c, s);
        point(clear_of_half(v.x()) && clear_of_half(v.y())
                  ? NearestPixel(v)
                  : ToPixel(t, at(std::cos(a), std::sin(a))));
    }
}

} // namespace Usrvcl::Usrgeoms3
