#pragma once

// The tangent constructions of the tangent commands, over the host's geometry helpers. Both
// accept circle figures only: a path of exactly one vertex, its x and y the centre and its
// radius the circle's (an arc counts as its full circle).

#include "app/host_api/host_api.h"

namespace auxdev {

bool IsCircleFigure(const cutils::TutilsPath& path);

// The tangent from P to the circle whose touching point lies nearer to D, the point where the
// user pressed the mouse on the circle (a tie takes the clockwise one). False when the path is
// no circle or P is not outside it.
bool TangentFromPoint(double px, double py, double dx, double dy, const cutils::TutilsPath& circle,
                      TPointList& line);

// The two outer tangents of two circles, each from the larger circle to the other: the first
// on the right of the direction from the larger centre to the other, the second on its left.
// False unless there are two circles with different centres, neither inside the other.
bool OuterTangents(const std::vector<cutils::TutilsPath>& circles,
                   std::vector<TPointList>& lines);

} // namespace auxdev
