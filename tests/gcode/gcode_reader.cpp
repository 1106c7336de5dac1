#include "gcode_reader.h"

#include "usrcl/geometric2/arc_sweep.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace gcode_test {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// An arc's end may lie this far off the circle through its start (a strict controller's limit
// is 0.005 mm; the writer's rounding stays well inside this).
constexpr double kArcRadiusTolerance = 0.002;
// Two codes of one word are the same code when within this ("G64" against "G64.0").
constexpr double kCodeTolerance = 1e-6;

const std::set<int> kGCodes = {0,  1,  2,  3,  4,  17, 18, 19, 20, 21,
                               61, 64, 80, 81, 83, 90, 91, 94, 98, 99};
const std::set<int> kMCodes = {0, 1, 2, 3, 5, 6, 30};
const std::string kValueLetters = "XYZIJKFSTPQRN";

struct Block {
    std::vector<int> g, m;
    std::map<char, double> values;
    bool has(char letter) const { return values.count(letter) != 0; }
};

class Reader {
public:
    Program Read(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (program_.error.empty() && std::getline(in, line)) {
            ++line_;
            if (program_.ended) {
                if (!Clean(line).empty())
                    Fail("a line after the program's end");
                continue;
            }
            Block block;
            if (Parse(Clean(line), block))
                Execute(block);
        }
        if (program_.error.empty() && !program_.ended)
            program_.error = "the program does not end with M2 or M30";
        return program_;
    }

private:
    enum Motion {
        kRapid = 0,
        kLine = 1,
        kClockwise = 2,
        kCounterClockwise = 3,
        kNone = 80,
        kDrill = 81,
        kPeck = 83
    };

    void Fail(const std::string& what) {
        if (program_.error.empty())
            program_.error = "line " + std::to_string(line_) + ": " + what;
    }

    // The line without comments and blanks, in upper case.
    std::string Clean(const std::string& line) {
        std::string out;
        bool comment = false;
        for (const char c : line) {
            if (comment) {
                if (c == '(')
                    Fail("a comment inside a comment");
                comment = c != ')';
                continue;
            }
            if (c == '(') {
                comment = true;
                continue;
            }
            if (c == ';')
                break;
            if (c == '\r' || std::isspace(static_cast<unsigned char>(c)))
                continue;
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (comment)
            Fail("a comment that does not end");
        return out == "%" ? "" : out;
    }

    bool Parse(const std::string& text, Block& block) {
        for (std::size_t i = 0; i < text.size() && program_.error.empty();) {
            const char letter = text[i];
            if (!std::isalpha(static_cast<unsigned char>(letter))) {
                Fail(std::string("'") + letter + "' is no word");
                return false;
            }
            // A G-code number: a sign, digits and one decimal point; nothing else (no exponent,
            // no hexadecimal as the C library would read).
            std::size_t end = i + 1;
            if (end < text.size() && (text[end] == '-' || text[end] == '+'))
                ++end;
            const std::size_t digits = end;
            while (end < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                ++end;
            const std::string number = text.substr(i + 1, end - i - 1);
            if (end == digits || std::count(number.begin(), number.end(), '.') > 1) {
                Fail(std::string("the word ") + letter + " has no number");
                return false;
            }
            const double value = std::strtod(number.c_str(), nullptr);
            i = end;
            if (letter == 'G' || letter == 'M') {
                const int code = static_cast<int>(std::lround(value));
                if (std::fabs(value - code) > kCodeTolerance ||
                    !(letter == 'G' ? kGCodes : kMCodes).count(code)) {
                    Fail(std::string("unsupported code ") + letter + number);
                    return false;
                }
                (letter == 'G' ? block.g : block.m).push_back(code);
            } else if (kValueLetters.find(letter) != std::string::npos) {
                if (block.has(letter)) {
                    Fail(std::string("the word ") + letter + " twice");
                    return false;
                }
                block.values[letter] = value;
            } else {
                Fail(std::string("unsupported word ") + letter);
                return false;
            }
        }
        return program_.error.empty();
    }

    double Length(const Block& block, char letter) const {
        return block.values.at(letter) * (metric_ ? 1.0 : kMillimetresPerInch);
    }

    // The target of the axis words: absolute, or added to the position in G91.
    Point3 Target(const Block& block) const {
        Point3 target = position_;
        double* axes[] = {&target.x, &target.y, &target.z};
        const double starts[] = {position_.x, position_.y, position_.z};
        const char letters[] = {'X', 'Y', 'Z'};
        for (int a = 0; a < 3; ++a)
            if (block.has(letters[a]))
                *axes[a] = (absolute_ ? 0.0 : starts[a]) + Length(block, letters[a]);
        return target;
    }

    bool HasAxes(const Block& block) const {
        return block.has('X') || block.has('Y') || block.has('Z');
    }

    void Execute(const Block& block) {
        std::optional<int> motion;
        for (const int g : block.g) {
            switch (g) {
            case 17:
                break;
            case 18:
            case 19:
                plane_xy_ = false;
                break;
            case 20:
            case 21:
                metric_ = g == 21;
                program_.metric = metric_;
                break;
            case 90:
            case 91:
                absolute_ = g == 90;
                break;
            case 98:
            case 99:
                retract_to_initial_ = g == 98;
                break;
            case 61:
            case 64:
            case 94:
                break;
            case 4:
                if (!block.has('P') || block.values.at('P') < 0)
                    return Fail("G4 without its P seconds");
                ++program_.dwells;
                break;
            default:
                if (motion)
                    return Fail("two motion codes in one line");
                motion = g;
            }
        }
        if (block.has('F')) {
            if (block.values.at('F') <= 0)
                return Fail("a feed of 0 or less");
            feed_ = Length(block, 'F');
        }
        if (block.has('S'))
            speed_ = block.values.at('S');
        if (block.has('T')) {
            tool_ = static_cast<int>(std::lround(block.values.at('T')));
            program_.tool_changes.push_back(tool_);
        }
        for (const int m : block.m)
            if (!Machine(m))
                return;
        if (motion) {
            motion_ = *motion;
            if (motion_ == kNone)
                cycle_.reset();
            if ((motion_ == kDrill || motion_ == kPeck) && !StartCycle(block))
                return;
        }
        const bool g64_tolerance = std::find(block.g.begin(), block.g.end(), 64) != block.g.end();
        const bool dwell = std::find(block.g.begin(), block.g.end(), 4) != block.g.end();
        if (!HasAxes(block) && !block.has('I') && !block.has('J')) {
            if (motion && (motion_ == kClockwise || motion_ == kCounterClockwise))
                Fail("an arc without its end words");
            return;
        }
        if (dwell || g64_tolerance)
            return Fail("axis words beside G4 or G64");
        RunMotion(block);
    }

    bool Machine(int m) {
        switch (m) {
        case 0:
        case 1:
            ++program_.pauses;
            break;
        case 2:
        case 30:
            program_.ended = true;
            spindle_ = false;
            break;
        case 3:
            spindle_ = true;
            break;
        case 5:
            spindle_ = false;
            break;
        case 6:
            if (tool_ <= 0) {
                Fail("M6 without a T word before it");
                return false;
            }
            break;
        }
        return true;
    }

    bool StartCycle(const Block& block) {
        if (!absolute_) {
            Fail("a canned cycle in incremental mode");
            return false;
        }
        Cycle cycle = cycle_ && cycle_->peck == (motion_ == kPeck) ? *cycle_ : Cycle();
        cycle.peck = motion_ == kPeck;
        if (!cycle_ || cycle_->peck != cycle.peck)
            cycle.initial_z = position_.z;
        if (block.has('Z'))
            cycle.bottom = Length(block, 'Z');
        if (block.has('R'))
            cycle.retract = Length(block, 'R');
        if (block.has('Q'))
            cycle.peck_depth = Length(block, 'Q');
        if (!cycle.bottom || !cycle.retract) {
            Fail("a canned cycle without its Z and R words");
            return false;
        }
        if (cycle.peck && (!cycle.peck_depth || *cycle.peck_depth <= 0)) {
            Fail("G83 without a Q above 0");
            return false;
        }
        cycle_ = cycle;
        return true;
    }

    void Record(Move::Kind kind, const Point3& to, double cx = 0, double cy = 0,
                bool clockwise = false) {
        Move move;
        move.kind = kind;
        move.from = position_;
        move.to = to;
        move.cx = cx;
        move.cy = cy;
        move.clockwise = clockwise;
        move.feed = feed_;
        move.tool = tool_;
        move.line = line_;
        program_.moves.push_back(move);
        position_ = to;
        xy_known_ = true;
    }

    bool CheckCut(const Point3& to) {
        if (feed_ <= 0) {
            Fail("a cut without a feed");
            return false;
        }
        if (!xy_known_) {
            Fail("a cut from an unknown place");
            return false;
        }
        if (!spindle_ && std::min(to.z, position_.z) < 0) {
            Fail("a cut below the surface with the spindle off");
            return false;
        }
        return true;
    }

    void RunMotion(const Block& block) {
        const Point3 target = Target(block);
        switch (motion_) {
        case kRapid:
            Record(Move::Rapid, target);
            return;
        case kLine:
            if (CheckCut(target))
                Record(Move::Line, target);
            return;
        case kClockwise:
        case kCounterClockwise:
            return Arc(block, target);
        case kDrill:
        case kPeck:
            return Drill(target);
        default:
            Fail("axis words without a motion mode");
        }
    }

    void Arc(const Block& block, const Point3& target) {
        if (!plane_xy_)
            return Fail("an arc outside the XY plane");
        if (block.has('R') || (!block.has('I') && !block.has('J')))
            return Fail("an arc without its centre as I and J");
        if (!block.has('X') && !block.has('Y'))
            return Fail("an arc without an end word in its plane");
        if (!CheckCut(target))
            return;
        const double cx = position_.x + (block.has('I') ? Length(block, 'I') : 0.0);
        const double cy = position_.y + (block.has('J') ? Length(block, 'J') : 0.0);
        const double r0 = std::hypot(position_.x - cx, position_.y - cy);
        const double r1 = std::hypot(target.x - cx, target.y - cy);
        if (std::fabs(r0 - r1) > kArcRadiusTolerance)
            return Fail("the arc's end lies " + std::to_string(std::fabs(r0 - r1)) +
                        " mm off its circle");
        if (r0 <= 0)
            return Fail("an arc of radius 0");
        Record(Move::Arc, target, cx, cy, motion_ == kClockwise);
    }

    void Drill(const Point3& target) {
        if (feed_ <= 0)
            return Fail("a canned cycle without a feed");
        if (!spindle_)
            return Fail("a canned cycle with the spindle off");
        const Cycle& cycle = *cycle_;
        const double clear =
            retract_to_initial_ ? std::max(cycle.initial_z, *cycle.retract) : *cycle.retract;
        Record(Move::Rapid, {target.x, target.y, position_.z});
        Record(Move::Rapid, {target.x, target.y, *cycle.retract});
        Record(Move::Line, {target.x, target.y, *cycle.bottom});
        Record(Move::Rapid, {target.x, target.y, clear});
        program_.holes.push_back({target.x, target.y, *cycle.bottom, tool_, line_});
    }

    struct Cycle {
        bool peck = false;
        double initial_z = 0;
        std::optional<double> bottom, retract, peck_depth;
    };

    Program program_;
    int line_ = 0;
    Point3 position_;
    bool xy_known_ = false;
    bool metric_ = true;
    bool absolute_ = true;
    bool plane_xy_ = true;
    bool retract_to_initial_ = true;
    bool spindle_ = false;
    double feed_ = 0;
    double speed_ = 0;
    int tool_ = 0;
    int motion_ = kNone;
    std::optional<Cycle> cycle_;
};

} // namespace

Program ReadProgram(const std::string& text) {
    return Reader().Read(text);
}

std::vector<Point3> ArcPoints(const Move& arc, double step) {
    const double r = std::hypot(arc.from.x - arc.cx, arc.from.y - arc.cy);
    const double a0 = std::atan2(arc.from.y - arc.cy, arc.from.x - arc.cx);
    const double a1 = std::atan2(arc.to.y - arc.cy, arc.to.x - arc.cx);
    const double sweep = arc.clockwise ? -usrcl::geometric::whole_turn_sweep(a0 - a1)
                                       : usrcl::geometric::whole_turn_sweep(a1 - a0);
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) * r / step)));
    std::vector<Point3> points;
    usrcl::geometric::for_each_chord_end(
        arc.cx, arc.cy, r, a0, sweep, pieces, 0, pieces, [&](int i, double x, double y) {
            const double t = static_cast<double>(i) / pieces;
            points.push_back({x, y, arc.from.z + (arc.to.z - arc.from.z) * t});
        });
    return points;
}

} // namespace gcode_test
