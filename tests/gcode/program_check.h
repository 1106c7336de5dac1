#pragma once

// What a program read by the tests' reader did, set against what the process model says the
// machine is to do: the cuts (runs of feed moves in the XY plane at one depth below the
// surface), the holes (canned cycles, or plunges without an XY cut), and the machining run's
// paths of a layer with the distance between the two.

#include "gcode_reader.h"

#include "mware/mware_basis.h"

#include <functional>
#include <string>
#include <vector>

namespace gcode_test {

// One cut: the points it passes (arcs walked in short chords), its depth, tool and feed.
struct Stroke {
    std::vector<Point3> points;
    double z = 0;
    int tool = 0;
    double feed = 0;
    int line = 0; // of its first move
};

std::vector<Stroke> CutStrokes(const Program& program);

struct DrilledHole {
    double x = 0, y = 0, bottom = 0;
    int tool = 0;
};

// The holes of the canned cycles, or where the tool went below the surface and back without
// cutting sideways (the pecks of one place count once, with their deepest point).
std::vector<DrilledHole> DrilledHoles(const Program& program);

// A path of the process model, as the machining run gets its elements.
struct ModelPath {
    bool hit = false;
    double x = 0, y = 0;        // the hit
    std::vector<Point3> points; // the elements walked in short chords
};

struct ModelRecord {
    int tool = 0;
    std::vector<ModelPath> paths;
};

// Seen from the side the program cuts: the identity, or the back side's mirror.
using PointMap = std::function<void(double& x, double& y)>;
PointMap Unmirrored();
PointMap MirroredAboutX(double at); // x -> 2 at - x
PointMap MirroredAboutY(double at);

// The records of the layer's unskipped tools as the machining run computes them
// (ComputeProcessModel, GetToolPathElement), the points mapped; the process model is closed
// again afterwards.
std::vector<ModelRecord> ProcessModelPaths(mware::mware_basis& db, int board, int layer,
                                           bool bottom, const PointMap& map);

// The largest distance of any point of `from` to the polyline through `to`.
double FarthestDistance(const std::vector<Point3>& from, const std::vector<Point3>& to);

// Both ways: how far the cut strays from the path and the path from the cut.
double PathDeviation(const Stroke& stroke, const ModelPath& path);

// The cuts in their order against the paths of the records in theirs: each path cut by one
// stroke a pass, each pass deeper than the one before, every stroke within `tolerance` of its
// path both ways. `next` is the first stroke to compare and comes back past the last one used.
struct Comparison {
    std::size_t paths = 0;
    std::size_t strokes = 0;
    double worst = 0;  // the largest deviation met
    std::string fault; // empty when every path was cut as it should
};
Comparison CompareCuts(const std::vector<Stroke>& strokes, const std::vector<ModelRecord>& records,
                       double tolerance, std::size_t& next);

} // namespace gcode_test
