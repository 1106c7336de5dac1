#pragma once

// Point-in-outline and element-in-outline tests by ray casting. An outline is a closed chain
// (polyarc2) or a list of edge paths (one vertex: an arc; two vertices: a segment). A
// horizontal ray through the point collects its crossings with the edges, and the parity of the
// crossings left of the point decides.
//
// Crossings follow the half-open rule: an edge counts where it passes from on-or-below the ray
// to above it, so a vertex on the ray counts once where the outline passes through it and not
// at all where the outline only touches the ray there. Points on a bottom edge therefore count
// as inside, points on a top edge as outside.

#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/io/utils_geom.h"

#include <list>
#include <utility>
#include <vector>

namespace cutils {

// Edge paths of an outline by reference: the ones a search found near a point or segment.
using TutilsPathRefs = std::vector<const TutilsPath*>;

constexpr int kPointInside = 1;
constexpr int kPointOutside = 2;

// Results of check_element_in_paths.
constexpr int kElementCrosses = 0;
constexpr int kElementInside = 1;
constexpr int kElementOutside = 2;
constexpr int kElementInsideFlagged = 3;

// Drops every element whose x and y both lie within 0.001 of the element before it in the
// input order (not of the last one kept).
void merge_close_points(std::list<std::pair<double, double>>& points);

int is_point_in_polyarc(const usrcl::geometric::dpolyarc2& outline, const double& px,
                        const double& py);

// extent: points[0].x the outline's minimum x, points[1].x its maximum x; the ray runs from 1
// left of the one to 1 right of the other.
int is_point_in_paths(const std::vector<TutilsPath>& paths, const TutilsLine& extent,
                      const double& px, const double& py);
// The same over some of an outline's edge paths, by reference (those a box tree found near).
int is_point_in_paths(const TutilsPathRefs& paths, const TutilsLine& extent, const double& px,
                      const double& py);

// Whether a segment or arc element lies inside the outline: kElementCrosses when it crosses an
// edge strictly inside both; otherwise inside when both its end points are (kElementInsideFlagged
// instead when flag is set), else outside. strict is accepted for the callers' sake; the
// half-open rule needs no end tolerance.
int check_element_in_paths(const std::vector<TutilsPath>& paths, const TutilsLine& extent,
                           bool flag, const TutilsLine& element, bool strict);

// Results of segment_outline_relation.
constexpr int kSegmentCrossesOutline = 0;
constexpr int kSegmentOneEndInside = 1;
constexpr int kSegmentOutsideOutline = 2;
constexpr int kSegmentInsideOutline = 3;

// How a straight segment lies to a closed outline of edge paths: it crosses an edge strictly
// inside both, else by its end points: both inside, one, or none. An end point within 1e-6 of
// the outline counts as outside, so a segment that starts on the outline is judged by the rest
// of it (a gap measured from an edge is not inside the copper of that edge).
int segment_outline_relation(const std::vector<TutilsPath>& paths, const TutilsLine& extent,
                             const TutilsLine& segment);
int segment_outline_relation(const TutilsPathRefs& paths, const TutilsLine& extent,
                             const TutilsLine& segment);

// Results of points_in_polygon.
constexpr int kPointsPartly = 0;
constexpr int kPointsAllInside = 1;
constexpr int kPointsNoneInside = 2;

// Where the points lie against the closed polygon of the corner points: all inside, none, or
// partly; strict: the first point that is not inside answers kPointsNoneInside. An empty point
// list or a polygon of fewer than three corners answers kPointsNoneInside.
int points_in_polygon(const std::vector<std::pair<double, double>>& points,
                      const std::vector<std::pair<double, double>>& polygon, bool strict);

} // namespace cutils
