#pragma once

// A G-code reader of the tests' own, to run the programs the writer makes as a controller
// would and to see where the tool went: the words of each line with the modal state kept
// (motion G0 G1 G2 G3 and the canned cycles G81 G83 until G80, G90/G91, G20/G21, G17, G98/G99,
// the feed, the spindle, the tool), comments in parentheses and after ";" left out. It refuses
// what a strict controller refuses: an unknown word or code, a cut without a feed or with the
// spindle off, an arc outside the XY plane or whose end does not lie on its circle, a cycle
// without its depth or retract plane. Lengths come out in millimetres, absolute.

#include <string>
#include <vector>

namespace gcode_test {

struct Point3 {
    double x = 0, y = 0, z = 0;
};

// One move the tool made.
struct Move {
    enum Kind { Rapid, Line, Arc } kind = Rapid;
    Point3 from, to;
    // Arcs: the centre in the XY plane and the sense.
    double cx = 0, cy = 0;
    bool clockwise = false;
    double feed = 0;
    int tool = 0; // the tool in the spindle (the last T word of a change)
    int line = 0;
};

// A hole a canned cycle or a plunge drilled: its place, its bottom and the tool.
struct Hole {
    double x = 0, y = 0, bottom = 0;
    int tool = 0;
    int line = 0;
};

struct Program {
    std::vector<Move> moves;
    std::vector<Hole> holes;       // from G81/G83 only
    std::vector<int> tool_changes; // the T number of each change, in order
    int pauses = 0;                // M0 and M1
    int dwells = 0;
    bool ended = false; // M2 or M30 seen
    bool metric = true; // the last units word
    std::string error;  // empty when the whole program was read
};

// Reads the program text. On the first fault the reading stops, `error` naming the line.
Program ReadProgram(const std::string& text);

// The points an arc move passes, start and end included, no chord further than `step` apart
// in length.
std::vector<Point3> ArcPoints(const Move& arc, double step);

} // namespace gcode_test
