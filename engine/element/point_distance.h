#pragma once

// Distance between two points with the guard the engine applies everywhere: when one axis
// difference is below 1e-10 the result is exactly the other difference, so axis-parallel
// distances carry no rounding from the square root.

double pt_dist(double x1, double y1, double x2, double y2);
double pt_dist2(double x1, double y1, double x2, double y2);
