#pragma once

// Turning loose segments (TutilsLine, straight or arc) into open drawing paths (TutilsPath of
// point and arc vertices), each paired with the aperture or pen index it is drawn with:
// - lines_to_tool_paths: the narrow-path machining lines; sorted into chains, linked, and the
//   free ends lengthened so that the tool reaches into the corners of the gap;
// - link_lines_to_paths: the tool paths of one pen; segments that follow head to tail.
// Paths are appended to the caller's vector; nothing is returned.
//
// End tags of path vertices: -1 a free end (lengthened by half the tool), 2 an end lengthened by
// the extra length, 1 an end kept as it is.

#include "usrcl/io/utils_geom.h"

#include <utility>
#include <vector>

namespace cutils {

using TIndexedPath = std::pair<int, TutilsPath>;

void lines_to_tool_paths(const std::vector<TutilsLine>& lines, const int& aperture_index,
                         const double& tool_diameter, const double& join_distance,
                         const double& crossing_distance, const double& extra_length,
                         std::vector<TIndexedPath>& paths);

// Links segments in their order into paths: a segment continues the path when one of its ends
// matches the path's current end (or, reversing the last straight segment, the end before it)
// within the tolerance; otherwise the path is closed and a new one begins.
void lines_to_paths(const std::vector<TutilsLine>& lines, const double& tolerance,
                    const int& aperture_index, std::vector<TIndexedPath>& paths);

// Lengthens the free (-1) point ends of every path by half the tool diameter and the ends tagged
// 2 by the extra length, along the first and the last segment.
void extend_path_ends(const double& tool_diameter, const double& extra_length,
                      std::vector<TIndexedPath>& paths);

// Chains segments whose start matches the previous one's end (within the tolerance), starting
// from the segments whose start nothing else touches; segments are never reversed, and those
// left over (a closed loop has no chain start) become paths of their own.
void link_lines_to_paths(const std::vector<TutilsLine>& lines, const double& tolerance,
                         const double& unused, const int& pen_index,
                         std::vector<TIndexedPath>& paths);

// The path's vertex list from segments in order: the first segment's start (when straight),
// then each straight segment's end vertex or each arc as an arc vertex.
void set_path_from_lines(TutilsPath& path, const std::vector<TutilsLine>& lines);
void set_path_from_line(TutilsPath& path, const TutilsLine& line);

} // namespace cutils
