#pragma once

// What the simulated machine's head did, replayed from the command lines it received (its
// log, RoadMachine::Received): where the head went in the machine's steps and at which Z
// level, so that a road can compare the cuts and holes the machine made with the paths and
// holes the program showed, and knows where the camera over the head looks.
//
// The machine's language (as the machine's documentation gives it): "MA x,y" moves to an
// absolute step position, "M dx,dy" by steps, "P<n>" takes the head to Z level n (0 up, 2
// the cut level), "O<n>" returns to the machine origin (0 all axes, 1 X, 2 Y, 3 Z; X, Y and Z
// return to 0), "T<n>" changes the tool with the head lifted. A move beyond the machine's
// travel is refused and leaves the head where it was. The machine counts its Y steps towards the
// user: a step position (x, y) is the point (x, -y) micrometres in the program's axes, Y up.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace road {

struct StepPoint {
    long long x = 0;
    long long y = 0;
    bool operator==(const StepPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const StepPoint& other) const { return !(*this == other); }
};

// A step position in a test's messages.
inline void PrintTo(const StepPoint& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

// The machine's travel from its origin, in steps.
struct StepTravel {
    long long x = 0;
    long long y = 0;
};

// One straight move with the head at the cut level, and the command that made it (its place
// in the commands replayed).
struct CutMove {
    StepPoint from, to;
    std::size_t command = 0;
};

class MachineTrack {
public:
    // The level at which the head cuts.
    static constexpr int kCutLevel = 2;
    // The simulated machine's step: a micrometre on every axis (its calibration table's
    // XYResolt and ZResolt).
    static constexpr double kMillimetresPerStep = 0.001;

    // Replays the commands; without a travel every move is taken as made.
    explicit MachineTrack(const std::vector<std::string>& commands,
                          std::optional<StepTravel> travel = std::nullopt);

    // The moves made at the cut level, in order.
    const std::vector<CutMove>& Cuts() const { return cuts_; }
    // Where the head went down to the cut level and up again without moving: the holes.
    const std::vector<StepPoint>& Hits() const { return hits_; }
    // Where the head stands after the last command.
    StepPoint Head() const { return head_; }
    int Level() const { return level_; }
    // The length of the cut moves, mm.
    double CutMillimetres() const;

    // A step position in the program's axes, mm (Y up).
    static double XOf(const StepPoint& p) { return p.x * kMillimetresPerStep; }
    static double YOf(const StepPoint& p) { return -p.y * kMillimetresPerStep; }

private:
    void Take(const std::string& command);
    void MoveTo(StepPoint to);

    // The place of the command being replayed.
    std::size_t command_ = 0;

    std::optional<StepTravel> travel_;
    StepPoint head_;
    int level_ = 0;
    // The head reached the cut level and has not moved there since.
    bool plunged_ = false;
    std::vector<CutMove> cuts_;
    std::vector<StepPoint> hits_;
};

} // namespace road
