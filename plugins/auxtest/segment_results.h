#pragma once

// What the short-segment check finds on one side of the board: one entry per path the host
// delivered, in its order, each with one entry per segment (arcs and lines alike, in vertex
// order), and the captions the segment tree shows for them.

#include <string>
#include <vector>

namespace auxtest {

struct SegmentEntry {
    int number = 0; // 1 for the first segment of its path
    std::string caption;
};

struct PathEntry {
    std::string caption;
    std::vector<SegmentEntry> segments;
    int board = 0;
    int layer = 0;
    int pattern = 0;
};

struct SideResult {
    std::string caption;
    std::vector<PathEntry> paths;
};

} // namespace auxtest
