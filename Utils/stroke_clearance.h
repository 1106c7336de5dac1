#pragma once

// Clearance of elements drawn with a width, for the narrow-path check of tool paths: whether
// two straight strokes come closer than their half widths allow, the trimming of the offending
// stroke where it enters the other's clearance band, and whether two concentric arc strokes
// share angles and come too close in radius.
//
// A stroke is a TutilsLine (segment, or arc with centre in points[0] and angles in points[1])
// with a width; the clearance of two strokes is the sum of their half widths.

#include "usrcl/io/utils_geom.h"

namespace cutils {

// Results of check_line_clearance.
constexpr int kStrokesClear = 0;
constexpr int kStrokesIdentical = 1;
constexpr int kStrokeStartTooClose = 4; // B trimmed, its end part kept
constexpr int kStrokeEndTooClose = 5;   // B trimmed, its start part kept

// Results of check_concentric_arcs_gap.
constexpr int kArcsClear = 0;
constexpr int kArcsTooClose = 3;

// Results of trim_line_at_offset.
constexpr int kTrimmed = 0;
constexpr int kNotTrimmed = 1;

// The common angle range of two concentric arc vertices (counter-clockwise form): a full circle
// (0 and 2 pi) yields the other arc's angles as stored. False when they share no angle; the
// start may have been written by then.
bool geom_arcs_common_range(const TutilsVertex& a, const TutilsVertex& b, double& start,
                            double& end);
// The same for two arc lines.
bool geom_line_arcs_common_range(const TutilsLine& a, const TutilsLine& b, double& start,
                                 double& end);

// kArcsTooClose when the arcs share their centre (within 0.0001), share angles and their
// radii differ by less than the half widths (beyond the tolerance).
int check_concentric_arcs_gap(const TutilsLine& a, const double& width_a, const TutilsLine& b,
                              const double& width_b, const double& tolerance);

// Cuts the target where it crosses the band of half-width sum around the reference (the left
// copy tried first): keeps its start part, or its end part. out is written only when trimmed.
int trim_line_at_offset(const TutilsLine& reference, const double& width_reference,
                        const TutilsLine& target, const double& width_target, bool keep_start,
                        TutilsLine& out);

// Whether B's start (tested first) or end comes within the half-width sum of A, and B trimmed
// where it enters A's band, keeping the part away from the offending end.
int check_line_clearance(const TutilsLine& a, const double& width_a, const TutilsLine& b,
                         const double& width_b, TutilsLine& out);

} // namespace cutils
