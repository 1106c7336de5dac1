/*
 * Simulates a motion controller that is fed bytes and elapsed seconds. Receive acts on real-time
 * bytes at once and buffers the rest; ProcessLines takes whole lines out when the planner permits
 * and Execute answers each, with moves ending as timed blocks in planner_. Advance spends time on
 * the front block, then calls ProcessLines again, as a finished block may free the place a waiting
 * line needs. Two points must stay in step: position_ is where executed blocks left the head,
 * planned_ where the queued ones will, and every stop makes them equal. Answers and log lines
 * gather until TakeOutput and TakeLog.
 */
#include "grbl/sim/grbl_simulator.h"

#include "grbl/grbl_stream.h"
#include "usrcl/geometric2/arc_sweep.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace grbl::sim {

namespace {

constexpr const char* kWelcome = "Grbl 1.1h ['$' for help]";
constexpr std::size_t kPlannerBlocks = 15;
constexpr std::size_t kLineBufferSize = 80;
constexpr double kMillimetresPerInch = 25.4;
// A probe creeps at most this far before it checks the surface again.
constexpr double kProbeStep = 0.01;
// How far apart along a cut its depth under the surface is looked at for the log.
constexpr double kDepthSampleStep = 0.1;
// How far apart along a move the limit switches are looked for, mm: finer than any feature a
// test program gives, the point itself then found by halving.
constexpr double kSwitchSampleStep = 0.1;
// Halvings of the interval in which a probe touches or a move meets a switch: far below a
// micrometre for any move a controller takes.
constexpr int kHalvings = 40;
// An arc whose end lies in its start's direction within this angle is a whole circle.
constexpr double kSameDirection = 1e-9;

// GRBL's error codes used here.
enum TError : int {
    kOk = 0,
    kExpectedCommandLetter = 1,
    kBadNumberFormat = 2,
    kInvalidStatement = 3,
    kSettingDisabled = 5,
    kIdleError = 8,
    kSystemGcLock = 9,
    kSoftLimitError = 10,
    kOverflow = 11,
    kTravelExceeded = 15,
    kInvalidJogCommand = 16,
    kUnsupportedCommand = 20,
    kUndefinedFeedRate = 22,
    kValueWordMissing = 28,
    kInvalidTarget = 33,
    kArcNoOffset = 35,
};

// GRBL's alarm codes used here.
enum TAlarm : int {
    kHardLimitAlarm = 1,
    kSoftLimitAlarm = 2,
    kAbortCycle = 3,
    kProbeFailInitial = 4,
    kProbeFailContact = 5
};

// The settings of "$$" and their values after an EEPROM reset.
const struct {
    // The order here is the order of the "$$" listing. The constructor fills settings_ from this
    // table, and a "$n=value" line is accepted only for a number found there.
    int number;
    double value;
    // Picks the printed form in Setting: "$0=10" when true, "$11=0.010" when false.
    bool integer;
} kDefaultSettings[] = {
    {0, 10, true},     {1, 25, true},     {2, 0, true},      {3, 0, true},       {4, 0, true},
    {5, 0, true},      {6, 0, true},      {10, 1, true},     {11, 0.010, false}, {12, 0.002, false},
    {13, 0, true},     {20, 0, true},     {21, 0, true},     {22, 0, true},      {23, 0, true},
    {24, 25, false},   {25, 500, false},  {26, 250, true},   {27, 1, false},     {30, 1000, true},
    {31, 0, true},     {32, 0, true},     {100, 250, false}, {101, 250, false},  {102, 250, false},
    {110, 500, false}, {111, 500, false}, {112, 500, false}, {120, 10, false},   {121, 10, false},
    {122, 10, false},  {130, 200, false}, {131, 200, false}, {132, 200, false}};

std::string format3(const TAxes& p) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f", p.X, p.Y, p.Z);
    return text;
}

// Index 0 is X, 1 is Y and any other value gives Z. The reference lets callers write into the
// point, and the same index is added to 110 or 130 to find an axis's setting.
double& axis(TAxes& p, int i) {
    return i == 0 ? p.X : i == 1 ? p.Y : p.Z;
}
double axis(const TAxes& p, int i) {
    return i == 0 ? p.X : i == 1 ? p.Y : p.Z;
}

double distance(const TAxes& a, const TAxes& b) {
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) +
                     (a.Z - b.Z) * (a.Z - b.Z));
}

// The line as GRBL reads it: upper case, no spaces, no comments.
std::string normalised(const std::string& line) {
    std::string text = CleanLine(line);
    // toupper is undefined for negative values, which a plain char above 127 may be, hence the
    // cast through unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct TWord {
    char Letter;
    double Value;
};

// Splits "G1X-2.5" into {G, 1} and {X, -2.5} and returns an error code, kOk being 0, so the caller
// can test the result directly.
int words_of(const std::string& line, std::vector<TWord>& words) {
    for (std::size_t i = 0; i < line.size();) {
        const char letter = line[i++];
        if (letter < 'A' || letter > 'Z')
            return kExpectedCommandLetter;
        const std::size_t start = i;
        // The run takes signs and points wherever they stand, so "1-2" goes to ParseNumber as one
        // piece and is judged there. A letter with nothing behind it hands over an empty piece.
        while (i < line.size() && (std::isdigit(static_cast<unsigned char>(line[i])) ||
                                   line[i] == '.' || line[i] == '-' || line[i] == '+'))
            ++i;
        double value = 0;
        if (!ParseNumber(std::string_view(line).substr(start, i - start), value))
            return kBadNumberFormat;
        words.push_back({letter, value});
    }
    return kOk;
}

// The angle swept from a to b about the centre, in the arc's direction, in (0, 2 pi].
double swept_angle(const TAxes& centre, const TAxes& a, const TAxes& b, bool clockwise) {
    const double from = std::atan2(a.Y - centre.Y, a.X - centre.X);
    const double to = std::atan2(b.Y - centre.Y, b.X - centre.X);
    // Swapping the difference makes the sweep positive in both directions. From 0 to 90 degrees
    // the counter-clockwise difference is 90; clockwise it is -90, which comes out as 270 once
    // brought into the range. Equal directions give a full turn, so a circle may end where it
    // starts.
    return usrcl::geometric::whole_turn_sweep(clockwise ? from - to : to - from, kSameDirection);
}

// The first fraction of a move, 0 to 1, at which `reached` holds, looked at in `steps` even
// steps and found within the step by halving; -1 when it holds nowhere. `reached` must hold
// from that point on within the step (a surface touched, a switch met).
template <typename Reached>
double FirstFraction(int steps, const Reached& reached) {
    // Fraction 0 is not looked at, so a caller to whom the start matters tests it first, as Probe
    // does. With 10 steps and a condition that begins at 0.37, step 4 is the first to hold and the
    // halving works between 0.3 and 0.4.
    for (int s = 1; s <= steps; ++s) {
        double hi = static_cast<double>(s) / steps;
        if (!reached(hi))
            continue;
        double lo = static_cast<double>(s - 1) / steps;
        for (int i = 0; i < kHalvings; ++i) {
            const double mid = (lo + hi) / 2;
            (reached(mid) ? hi : lo) = mid;
        }
        // hi is the side on which the condition was seen to hold, so the point returned really
        // touches or lies beyond; lo would be just short of it.
        return hi;
    }
    return -1;
}

} // namespace

std::string MoveLogLine(std::string_view word, const TAxes& end) {
    char text[128];
    // A string_view need not end in a zero byte, so its length is passed along with its pointer.
    std::snprintf(text, sizeof text, "%.*s X%.3f Y%.3f Z%.3f", static_cast<int>(word.size()),
                  word.data(), end.X, end.Y, end.Z);
    return text;
}

TGrblSimulator::TGrblSimulator(TProbeSurface surface) : surface_(surface) {
    for (const auto& s : kDefaultSettings)
        settings_[s.number] = s.value;
}

void TGrblSimulator::PowerUp() {
    output_.push_back("");
    output_.push_back(kWelcome);
    // With homing enabled the position is unknown at start, so the controller begins locked:
    // G-code and jogs get error 9 until "$H" or "$X".
    if (settings_[22] != 0) {
        alarm_ = true;
        output_.push_back("[MSG:'$H'|'$X' to unlock]");
    }
}

void TGrblSimulator::Receive(std::string_view bytes) {
    for (char c : bytes) {
        // These bytes never enter the buffer, so they work even when it is full or when an M0
        // pause keeps lines waiting.
        if (std::string_view("?!~\x18\x85").find(c) != std::string_view::npos) {
            RealTime(c);
            continue;
        }
        if (receive_.size() >= kReceiveBufferSize) {
            // The host sent more than the buffer holds: GRBL loses these bytes.
            ++overflow_bytes_;
            // A run of lost bytes is noted once in the log, though each byte is counted. The next
            // byte that fits ends the run, so a later overflow is noted anew.
            if (!overflowing_)
                log_.push_back("# fault: receive buffer overflow");
            overflowing_ = true;
            continue;
        }
        overflowing_ = false;
        receive_ += c;
    }
    // Lines are taken only after the last byte of the call. A "?" that follows a complete line in
    // the same call is therefore answered before that line runs, and no line makes room for bytes
    // later in the call.
    ProcessLines();
}

void TGrblSimulator::RealTime(char byte) {
    switch (byte) {
    case kStatusQuery:
        output_.push_back(StatusReport());
        break;
    case kFeedHold:
        // A hold without queued blocks is ignored; otherwise held_ would stay set and stop the
        // next move until a cycle start.
        if (Moving())
            held_ = true;
        break;
    case kCycleStart:
        // One byte ends both a feed hold and an M0 pause. Receive then calls ProcessLines, which
        // goes on with the lines that were kept back.
        held_ = false;
        paused_ = false;
        break;
    case kSoftReset:
        SoftReset();
        break;
    case kJogCancel:
        // The test for an empty queue must come first, as front() on an empty deque is undefined.
        // A program move at the front is left alone.
        if (!planner_.empty() && planner_.front().Jog) {
            // The jog stops where it is, which the log notes as the end of its move; the jog
            // blocks behind it go too.
            position_ = CurrentPosition();
            log_.push_back(MoveLogLine(planner_.front().Name, position_));
            while (!planner_.empty() && planner_.front().Jog)
                planner_.pop_front();
            block_time_ = 0;
            planned_ = position_;
        }
        break;
    }
}

void TGrblSimulator::SoftReset() {
    // This has to be asked before StopAndForget, which empties the planner and so makes Moving()
    // false. A reset in a hold finds the head at rest and raises no alarm.
    if (Moving() && !held_) {
        alarm_ = true;
        output_.push_back("ALARM:" + std::to_string(kAbortCycle));
    }
    StopAndForget();
    held_ = paused_ = false;
    inches_ = relative_ = false;
    reports_ = 0; // as GRBL, the first report after a reset carries the work offset
    motion_mode_ = 0;
    spindle_on_ = false;
    output_.push_back("");
    output_.push_back(kWelcome);
    // An alarm raised earlier outlives the reset, as alarm_ is not cleared here: "$X" or "$H" does
    // that.
    if (alarm_)
        output_.push_back("[MSG:'$H'|'$X' to unlock]");
}

void TGrblSimulator::Advance(double seconds) {
    while (!held_ && !planner_.empty() && seconds > 0) {
        TBlock& block = planner_.front();
        const bool meets_switch = block.SwitchAt >= 0;
        // Time until the block ends or its switch is met. A block of 10 s with SwitchAt 0.25 and 1
        // s already spent has 2.5 - 1 = 1.5 s left.
        const double left = (meets_switch ? block.SwitchAt : 1) * block.Duration - block_time_;
        if (seconds < left) {
            block_time_ += seconds;
            break;
        }
        // What remains passes to the next block, so one long call can finish several. A block of
        // zero duration finishes here without using time.
        seconds -= left;
        if (meets_switch) {
            // The call empties the planner, so block refers to nothing afterwards and the loop
            // must not go on.
            TripLimitSwitch(block);
            return;
        }
        Finish(block);
        planner_.pop_front();
        block_time_ = 0;
    }
    // Runs after the loop, also during a hold. Moves queued here start with the next call; seconds
    // left over from this one are not spent on them.
    ProcessLines();
}

void TGrblSimulator::TripLimitSwitch(const TBlock& block) {
    // The head halts at the switch, the end of the travel; the move is logged to there, and
    // the alarm forgets the rest as GRBL's hard limit does.
    position_ = IntoTravel(Interpolate(block, block.SwitchAt));
    log_.push_back(MoveLogLine(block.Name, position_));
    log_.push_back("# hard limit");
    // The queue must be empty before Alarm: StopAndForget would otherwise work out position_ from
    // the front block's elapsed time and overwrite the switch point. The block passed in belongs
    // to that queue, so it is not used after this.
    planner_.clear();
    block_time_ = 0;
    Alarm(kHardLimitAlarm);
}

void TGrblSimulator::Finish(const TBlock& block) {
    // Takes the exact end instead of an interpolated point, so no rounding builds up from move to
    // move.
    position_ = block.End;
    if (block.Kind == TBlockKind::Dwell)
        return;
    log_.push_back(MoveLogLine(block.Name, position_) + DepthText(block));
}

std::string TGrblSimulator::DepthText(const TBlock& block) const {
    const bool cut = block.Name == "G1" || block.Name == "G2" || block.Name == "G3";
    if (!log_depths_ || !cut || block.Jog)
        return "";
    auto depth = [&](const TAxes& p) { return surface_.HeightAt(p.X, p.Y) - p.Z; };
    // A move that starts or ends at or above the surface, such as a plunge, would show a least
    // depth of no meaning for the cut, so it gets no text.
    if (!(depth(block.Start) > 0 && depth(block.End) > 0))
        return "";
    // A path of 0.25 mm gives 3 steps. At least one is kept so that a path of no length still has
    // its end looked at and the division below is valid.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(PathLength(block) / kDepthSampleStep)));
    double least = depth(block.Start), greatest = least;
    for (int s = 1; s <= steps; ++s) {
        const double d = depth(Interpolate(block, static_cast<double>(s) / steps));
        least = std::min(least, d);
        greatest = std::max(greatest, d);
    }
    char text[64];
    std::snprintf(text, sizeof text, " depth %.4f %.4f", least, greatest);
    return text;
}

double TGrblSimulator::PathLength(const TBlock& block) {
    if (block.Kind != TBlockKind::Arc)
        return distance(block.Start, block.End);
    // An arc's rise in Z is left out: radius 10 over a quarter turn gives 15.708 whatever Z does.
    // The callers use the length just to choose a number of samples, while Motion adds Z itself
    // for the duration.
    return std::hypot(block.Start.X - block.Center.X, block.Start.Y - block.Center.Y) *
           swept_angle(block.Center, block.Start, block.End, block.Clockwise);
}

TAxes TGrblSimulator::CurrentPosition() const {
    const TBlock& block = planner_.front();
    // A block without duration would divide by zero, so the head counts as still at its start.
    return block.Duration > 0 ? Interpolate(block, block_time_ / block.Duration) : block.Start;
}

TAxes TGrblSimulator::Interpolate(const TBlock& block, double fraction) const {
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (block.Kind != TBlockKind::Arc)
        return block.Start + TAxes{(block.End.X - block.Start.X) * fraction,
                                   (block.End.Y - block.Start.Y) * fraction,
                                   (block.End.Z - block.Start.Z) * fraction};
    const double sweep = swept_angle(block.Center, block.Start, block.End, block.Clockwise);
    const double from = std::atan2(block.Start.Y - block.Center.Y, block.Start.X - block.Center.X);
    // Clockwise lowers the angle: from 90 degrees with a sweep of 90, half the move stands at 45.
    const double angle = from + (block.Clockwise ? -1 : 1) * sweep * fraction;
    const double radius =
        std::hypot(block.Start.X - block.Center.X, block.Start.Y - block.Center.Y);
    // The start's radius is kept all the way, so an end that lies off the circle within Motion's
    // tolerance is not hit exactly; Finish sets the head onto it. Z rises evenly with the angle,
    // which makes a helix.
    return {block.Center.X + radius * std::cos(angle), block.Center.Y + radius * std::sin(angle),
            block.Start.Z + (block.End.Z - block.Start.Z) * fraction};
}

bool TGrblSimulator::NeedsEmptyPlanner(const std::string& line) const {
    // Probing, homing, a program pause and the settings wait for the moves before them.
    return line.find("G38.2") != std::string::npos || line == "$H" ||
           (line.find('M') != std::string::npos &&
            (line.find("M0") != std::string::npos || line.find("M2") != std::string::npos ||
             line.find("M30") != std::string::npos)) ||
           (line.size() > 1 && line[0] == '$' && line[1] != 'J');
}

void TGrblSimulator::ProcessLines() {
    // Takes lines until one must wait, the input runs out or a pause holds. Nothing polls in
    // between: Receive and Advance call again whenever bytes, time or a cycle start may have
    // changed that.
    for (;;) {
        if (paused_)
            return;
        const std::size_t end = receive_.find_first_of("\r\n");
        if (end == std::string::npos)
            return;
        const std::string raw = receive_.substr(0, end);
        const std::string line = normalised(raw);
        // Decided before the line is erased, so a waiting line keeps its place in the buffer,
        // counts as used space in the status report and gets its "ok" only when it runs. A full
        // planner keeps back every kind of line.
        if (planner_.size() >= kPlannerBlocks || (NeedsEmptyPlanner(line) && Moving()))
            return;
        receive_.erase(0, end + 1);
        if (raw.empty())
            continue; // the second byte of "\r\n"
        // The line end counts too: 79 characters pass and 80 do not. The raw length is measured,
        // so spaces and comments use up room.
        if (raw.size() + 1 > kLineBufferSize) {
            output_.push_back("error:" + std::to_string(kOverflow));
            continue;
        }
        // The line is a copy because Execute can empty receive_, through Alarm or a failed probe.
        Execute(line);
    }
}

void TGrblSimulator::Execute(const std::string& line) {
    int result = kOk;
    // A line that held only a comment is still answered with "ok", even in an alarm, so a host
    // counting answers stays in step.
    if (line.empty())
        result = kOk;
    else if (line[0] == '$')
        result = SystemCommand(line);
    else if (alarm_)
        result = kSystemGcLock;
    else
        result = GCode(line, false);
    // A negative result means that an alarm has already been reported in place of "ok" or an
    // error.
    if (result >= 0)
        output_.push_back(result == kOk ? "ok" : "error:" + std::to_string(result));
}

std::string TGrblSimulator::Setting(int number) const {
    for (const auto& s : kDefaultSettings)
        if (s.number == number) {
            char text[64];
            // at() throws for an absent number, but the constructor stored each number of the
            // table.
            std::snprintf(text, sizeof text, s.integer ? "$%d=%.0f" : "$%d=%.3f", number,
                          settings_.at(number));
            return text;
        }
    return {};
}

int TGrblSimulator::SystemCommand(const std::string& line) {
    if (line.rfind("$J=", 0) == 0) {
        if (alarm_)
            return kSystemGcLock;
        // The three characters of "$J=" are cut off, so "$J=G91X1F100" is read as "G91X1F100"
        // under the jog rules.
        return GCode(line.substr(3), true);
    }
    if (line == "$$") {
        for (const auto& s : kDefaultSettings)
            output_.push_back(Setting(s.number));
        return kOk;
    }
    if (line == "$X") {
        if (alarm_)
            output_.push_back("[MSG:Caution: Unlocked]");
        alarm_ = false;
        return kOk;
    }
    if (line == "$H") {
        if (settings_[22] == 0)
            return kSettingDisabled;
        // Homing takes no simulated time. ProcessLines has let the queue run empty before this, so
        // both points can be set at once without a block still starting elsewhere.
        position_ = planned_ = {};
        alarm_ = false;
        log_.push_back("$H X0.000 Y0.000 Z0.000");
        return kOk;
    }
    if (line == "$G") {
        output_.push_back(std::string("[GC:G") + std::to_string(motion_mode_) + " G54 G17 " +
                          (inches_ ? "G20" : "G21") + (relative_ ? " G91" : " G90") + " G94 " +
                          (spindle_on_ ? "M3" : "M5") + " M9 T0 F" +
                          std::to_string(static_cast<long>(feed_)) + " S" +
                          std::to_string(static_cast<long>(spindle_)) + "]");
        return kOk;
    }
    if (line == "$I") {
        output_.push_back("[VER:1.1h.20190825:]");
        output_.push_back("[OPT:V,15,128]");
        return kOk;
    }
    // In "$110=500" the sign is at index 4, so the number is the 3 characters after "$". Without a
    // sign the first condition ends the test before its position is used.
    const std::size_t equals = line.find('=');
    double number = 0, value = 0;
    if (equals == std::string::npos ||
        !ParseNumber(std::string_view(line).substr(1, equals - 1), number) ||
        !ParseNumber(std::string_view(line).substr(equals + 1), value))
        return kInvalidStatement;
    // The comparison with the whole number refuses "$110.5=1" instead of setting $110.
    const int n = static_cast<int>(number);
    if (number != n || !settings_.count(n))
        return kInvalidStatement;
    if (value < 0)
        return 4; // a negative value where a positive one is expected
    // While locked only $20 and $22 may be changed; other settings get the error until the alarm
    // is cleared.
    if (alarm_ && n != 22 && n != 20)
        return kIdleError;
    // Soft limits compare with machine zero, which only homing establishes, so $22 must be on
    // first.
    if (n == 20 && value != 0 && settings_[22] == 0)
        return kSoftLimitError;
    settings_[n] = value;
    return kOk;
}

int TGrblSimulator::GCode(const std::string& line, bool jog) {
    std::vector<TWord> words;
    if (const int bad = words_of(line, words))
        return bad;
    TAxes target_words;
    bool given[3] = {false, false, false};
    TAxes offsets;
    bool offsets_given = false;
    int motion = jog ? 1 : motion_mode_;
    bool motion_given = jog, dwell = false, probe = false, set_offset = false, pause = false;
    bool set_shift = false, clear_shift = false;
    // -1 stands for a word that was not given.
    double p = -1, l = -1, feed = -1;
    bool inches = inches_, relative = relative_;
    // The words are gathered before the line acts, so their order does not matter to units and
    // distance mode: "X1G20" is one inch. What follows the loop takes the commands in a fixed
    // order, and the first that applies ends the line.
    for (const TWord& w : words) {
        switch (w.Letter) {
        case 'G': {
            // Ten times the number, rounded, turns G38.2 into 382 and G92.1 into 921 although
            // neither is exact in binary.
            const int code = static_cast<int>(std::lround(w.Value * 10));
            switch (code) {
            case 0:
            case 10:
            case 20:
            case 30:
                if (jog)
                    return kInvalidJogCommand;
                motion = code / 10;
                motion_given = true;
                break;
            case 40:
                dwell = true;
                break;
            case 100:
                set_offset = true;
                break;
            case 920:
                set_shift = true;
                break;
            case 921:
                clear_shift = true;
                break;
            // Accepted without effect, being the one plane, coordinate system and feed mode there
            // is.
            case 170:
            case 540:
            case 940:
                break;
            case 200:
                inches = true;
                break;
            case 210:
                inches = false;
                break;
            case 900:
                relative = false;
                break;
            case 910:
                relative = true;
                break;
            case 382:
                probe = true;
                break;
            default:
                return kUnsupportedCommand;
            }
            break;
        }
        case 'M': {
            const int code = static_cast<int>(w.Value);
            if (jog || w.Value != code)
                return jog ? kInvalidJogCommand : kUnsupportedCommand;
            // Only M0 pauses. M2 and M30 clear the flag, and their effect is that
            // NeedsEmptyPlanner makes them wait for the moves before them.
            if (code == 0 || code == 2 || code == 30)
                pause = code == 0;
            else if (code == 3 || code == 4)
                spindle_on_ = true;
            else if (code == 5)
                spindle_on_ = false;
            else if (code != 8 && code != 9)
                return kUnsupportedCommand;
            break;
        }
        case 'X':
        case 'Y':
        case 'Z': {
            const int i = w.Letter - 'X';
            axis(target_words, i) = w.Value;
            given[i] = true;
            break;
        }
        case 'I':
        case 'J':
            axis(offsets, w.Letter - 'I') = w.Value;
            offsets_given = true;
            break;
        case 'F':
            feed = w.Value;
            break;
        case 'S':
            spindle_ = w.Value;
            break;
        case 'P':
            p = w.Value;
            break;
        case 'L':
            l = w.Value;
            break;
        case 'N':
        case 'T':
            break;
        default:
            return kUnsupportedCommand;
        }
    }
    const double scale = inches ? kMillimetresPerInch : 1;
    // A jog must bring its own F; the feed of the program is not used for it. A missing F is still
    // -1 and fails here.
    if (jog && feed <= 0)
        return kUndefinedFeedRate;
    // The modes of a jog line are its own; a program's carry over.
    if (!jog) {
        inches_ = inches;
        relative_ = relative;
    }
    if (feed > 0 && !jog)
        feed_ = feed * scale;
    const bool any_axis = given[0] || given[1] || given[2];
    // The target in machine coordinates: axes not given stay where the planned moves end.
    TAxes target = planned_;
    // A relative word adds to the planned end and ignores the offsets: G91 G20 X1 moves 25.4 mm.
    // An absolute one is a work coordinate: X10 with offset -100 and shift 5 is machine -85.
    for (int i = 0; i < 3; ++i)
        if (given[i])
            axis(target, i) =
                relative ? axis(planned_, i) + axis(target_words, i) * scale
                         : axis(target_words, i) * scale + axis(offset_, i) + axis(shift_, i);
    if (set_offset) {
        // L2 sets the offset to the machine point given, L20 so that the head stands at the
        // work point given.
        if ((l != 2 && l != 20) || p != 1)
            return kValueWordMissing;
        // With the head planned at -20 and no shift, L20 X5 stores -25, so that -20 - (-25) reads
        // as 5. L2 stores the word itself.
        for (int i = 0; i < 3; ++i)
            if (given[i])
                axis(offset_, i) =
                    l == 2 ? axis(target_words, i) * scale
                           : axis(planned_, i) - axis(shift_, i) - axis(target_words, i) * scale;
        // As GRBL does, the next report carries the changed offset.
        reports_ = 0;
        return kOk;
    }
    // With the head planned at -20 and an offset of -25, G92 X0 stores a shift of 5, and -20 + 25
    // - 5 reads as 0. Clearing affects all three axes whether or not they are named.
    if (set_shift || clear_shift) {
        // G92 makes the head stand at the work point given on top of G54; G92.1 clears it.
        for (int i = 0; i < 3; ++i)
            if (clear_shift)
                axis(shift_, i) = 0;
            else if (given[i])
                axis(shift_, i) =
                    axis(planned_, i) - axis(offset_, i) - axis(target_words, i) * scale;
        reports_ = 0;
        return kOk;
    }
    if (dwell) {
        if (p < 0)
            return kValueWordMissing;
        // The dwell goes through the planner to keep its place among the moves. Start and end are
        // the same point, so the head stands still for P seconds, and there is no switch to meet.
        TBlock block{TBlockKind::Dwell, planned_, planned_, {}, false, false, p, -1, "G4"};
        planner_.push_back(block);
        return kOk;
    }
    if (probe) {
        if (!any_axis)
            return 26; // axis words missing
        return Probe(target);
    }
    if (pause) {
        // The "ok" goes out at once, while the lines behind stay in the buffer until a cycle
        // start.
        paused_ = true;
        return kOk;
    }
    // A line with only "G1" changes the mode for later lines that carry just axis words. A jog
    // leaves the mode as it was.
    if (!jog && motion_given)
        motion_mode_ = motion;
    if (!any_axis)
        return kOk;
    if (jog) {
        // Motion reads the feed from feed_, so the jog's own is put there for the call and the
        // program's is put back whatever the result.
        const double saved = feed_;
        feed_ = feed * scale;
        const int result = Motion(1, target, offsets, true);
        feed_ = saved;
        return result;
    }
    if (offsets_given)
        offsets = {offsets.X * scale, offsets.Y * scale, 0};
    else if (motion >= 2)
        return kArcNoOffset;
    return Motion(motion, target, offsets, false);
}

bool TGrblSimulator::InsideTravel(const TAxes& p) const {
    // Both ends belong to the travel: with $130=200, X may be anything from -200 to 0.
    for (int i = 0; i < 3; ++i)
        if (axis(p, i) > 0 || axis(p, i) < -settings_.at(130 + i))
            return false;
    return true;
}

TAxes TGrblSimulator::IntoTravel(TAxes p) const {
    for (int i = 0; i < 3; ++i) {
        double& a = i == 0 ? p.X : i == 1 ? p.Y : p.Z;
        // Each axis is moved on its own. With a travel of 200, X at -200.00001 becomes -200 and
        // the axes inside stay, which removes the small overshoot that halving leaves.
        a = std::clamp(a, -settings_.at(130 + i), 0.0);
    }
    return p;
}

bool TGrblSimulator::WithinTravel(const TAxes& p) const {
    return settings_.at(20) == 0 || InsideTravel(p);
}

double TGrblSimulator::SwitchFraction(const TBlock& block) const {
    // The switches sit at the ends of the travel; a line between two points inside stays
    // inside, an arc may bulge out between them.
    if (settings_.at(21) == 0 ||
        (block.Kind == TBlockKind::Line && InsideTravel(block.Start) && InsideTravel(block.End)))
        return -1;
    const int steps =
        std::max(1, static_cast<int>(std::ceil(PathLength(block) / kSwitchSampleStep)));
    // Samples are about 0.1 mm apart along the XY path of an arc, and the first one outside is
    // refined by halving to the place of the switch.
    return FirstFraction(steps, [&](double t) { return !InsideTravel(Interpolate(block, t)); });
}

double TGrblSimulator::RapidDuration(const TAxes& from, const TAxes& to) const {
    double minutes = 0;
    // The axis that needs longest sets the time: X 100 mm and Y 50 mm, both at 500 mm/min, take
    // 0.2 and 0.1 minutes, so the move lasts 12 s.
    for (int i = 0; i < 3; ++i)
        minutes = std::max(minutes, std::fabs(axis(to, i) - axis(from, i)) / settings_.at(110 + i));
    return minutes * 60;
}

int TGrblSimulator::Motion(int mode, const TAxes& target, const TAxes& offsets, bool jog) {
    // Checked before anything is queued. A jog out of range is merely refused with an error and
    // the queue goes on, while a program move stops everything with an alarm.
    if (!WithinTravel(target)) {
        if (jog)
            return kTravelExceeded;
        Alarm(kSoftLimitAlarm);
        return -1;
    }
    if (mode != 0 && feed_ <= 0)
        return kUndefinedFeedRate;
    TBlock block;
    block.Start = planned_;
    block.End = target;
    block.Jog = jog;
    block.Name = jog ? "$J" : "G" + std::to_string(mode);
    double length = distance(planned_, target);
    if (mode >= 2) {
        block.Kind = TBlockKind::Arc;
        block.Clockwise = mode == 2;
        block.Center = {planned_.X + offsets.X, planned_.Y + offsets.Y, 0};
        const double r0 = std::hypot(offsets.X, offsets.Y);
        // An end is refused only if the two radii differ by more than both limits. A difference of
        // 0.05 passes at radius 100, where 0.1 is allowed, and fails at radius 1.
        const double r1 = std::hypot(target.X - block.Center.X, target.Y - block.Center.Y);
        // GRBL's tolerance for an arc whose end is not on its circle.
        if (std::fabs(r0 - r1) > 0.005 && std::fabs(r0 - r1) > 0.001 * r0)
            return kInvalidTarget;
        const double arc = r0 * swept_angle(block.Center, planned_, target, block.Clockwise);
        // A helix is as long as the diagonal of its unrolled arc and its rise: 30 and 40 give 50.
        length = std::hypot(arc, target.Z - planned_.Z);
    }
    // Fixed when the move is queued, so a later F does not change it. 50 mm at 600 mm/min takes 5
    // s.
    block.Duration = mode == 0 ? RapidDuration(planned_, target) : length / feed_ * 60;
    // Needs the kind, ends, centre and direction set above, since it follows the path itself.
    block.SwitchAt = SwitchFraction(block);
    planner_.push_back(block);
    // The next line starts from here. The refusals above return before this, so they leave
    // planned_ at the end of the last queued move.
    planned_ = target;
    return kOk;
}

int TGrblSimulator::Probe(const TAxes& target) {
    if (feed_ <= 0)
        return kUndefinedFeedRate;
    if (distance(planned_, target) == 0)
        return kInvalidTarget;
    const TAxes start = planned_;
    const double length = distance(start, target);
    // A move of 1 mm is looked at in 100 places. The probe is worked out at once and takes no
    // simulated time.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kProbeStep)));
    auto at = [&](double t) {
        return start +
               TAxes{(target.X - start.X) * t, (target.Y - start.Y) * t, (target.Z - start.Z) * t};
    };
    auto touching = [&](double t) {
        const TAxes p = at(t);
        return p.Z <= surface_.HeightAt(p.X, p.Y);
    };
    if (touching(0)) {
        // The probe touches before it moves: GRBL's alarm of a probe in the wrong state.
        output_.push_back("ALARM:" + std::to_string(kProbeFailInitial));
        alarm_ = true;
        receive_.clear();
        return -1;
    }
    if (const double touch = FirstFraction(steps, touching); touch >= 0) {
        position_ = planned_ = at(touch);
        TBlock touched;
        touched.End = position_;
        touched.Name = "G38.2";
        // This block never enters the planner; it serves to write the usual log line, and its name
        // keeps a depth from being added.
        Finish(touched);
        output_.push_back("[PRB:" + format3(position_) + ":1]");
        return kOk;
    }
    // Without contact the head has made the whole move, so both points are at the target when the
    // alarm is raised. The report ends in 0 for no contact and the log gets no line.
    position_ = planned_ = target;
    output_.push_back("ALARM:" + std::to_string(kProbeFailContact));
    output_.push_back("[PRB:" + format3(position_) + ":0]");
    alarm_ = true;
    // Lines already sent assumed a successful probe, so they are dropped instead of waiting for
    // the unlock.
    receive_.clear();
    return -1;
}

void TGrblSimulator::StopAndForget() {
    // The position comes from the front block and its elapsed time, so it must be read before both
    // are cleared. With an empty queue position_ is already right.
    if (!planner_.empty())
        position_ = CurrentPosition();
    planner_.clear();
    block_time_ = 0;
    planned_ = position_;
    receive_.clear();
}

void TGrblSimulator::Alarm(int code) {
    // The controller stops, forgets what it was given and waits for "$X".
    StopAndForget();
    alarm_ = true;
    output_.push_back("ALARM:" + std::to_string(code));
    output_.push_back("[MSG:Reset to continue]");
}

std::string TGrblSimulator::StatusReport() {
    // The order of the tests is the rank of the states: an alarm hides a hold, and a hold hides a
    // queued move.
    const char* state = "Idle";
    if (alarm_)
        state = "Alarm";
    else if (held_ || paused_)
        state = "Hold:0"; // the simulated hold stops the head at once: complete
    else if (!planner_.empty())
        state = planner_.front().Jog ? "Jog" : "Run";
    const TAxes now = planner_.empty() ? position_ : CurrentPosition();
    // Bit 1 of $10 chooses machine over work coordinates and bit 2 adds the free space. With the
    // head at -20 and an offset of -25 the work position is 5.
    const int mask = static_cast<int>(settings_.at(10));
    std::string report = std::string("<") + state;
    report += (mask & 1) ? "|MPos:" + format3(now) : "|WPos:" + format3(now - offset_ - shift_);
    // ProcessLines stops at 15 blocks and Receive at the buffer's size, so neither unsigned
    // subtraction can wrap below zero.
    if (mask & 2)
        report += "|Bf:" + std::to_string(kPlannerBlocks - planner_.size()) + "," +
                  std::to_string(kReceiveBufferSize - receive_.size());
    // The feed shows as 0 when the queue is empty or held, and the spindle as 0 when it is off,
    // though both values are kept.
    const bool running = !planner_.empty() && !held_;
    report += "|FS:" + std::to_string(running ? static_cast<long>(feed_) : 0L) + "," +
              std::to_string(spindle_on_ ? static_cast<long>(spindle_) : 0L);
    // The offset and the overrides come every tenth report, as the controller saves bytes.
    if (reports_ % 10 == 0)
        report += "|WCO:" + format3(offset_ + shift_);
    else if (reports_ % 10 == 1)
        report += "|Ov:100,100,100";
    ++reports_;
    return report + ">";
}

std::vector<std::string> TGrblSimulator::TakeOutput() {
    std::vector<std::string> lines;
    // The swap hands over the lines and leaves output_ empty, so each line is delivered once.
    lines.swap(output_);
    return lines;
}

std::vector<std::string> TGrblSimulator::TakeLog() {
    std::vector<std::string> lines;
    lines.swap(log_);
    return lines;
}

} // namespace grbl::sim
