#include "machine/sim/machine_simulator.h"

#include "machine/machine_protocol.h"
#include "machine/machine_types.h"
#include "machine/result_codes.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace machine::sim {

namespace {

std::string result(int code) {
    return "R" + std::to_string(code);
}

// The integers of the text after the command word, separated by blanks or commas; false when
// something else is there, the count differs or a number does not fit the machine's 32-bit
// arguments (the machine answers such a command with an error, as it does any it cannot read).
bool arguments(const std::string& text, std::size_t from, std::size_t count,
               std::vector<std::int64_t>& out) {
    out.clear();
    const char* p = text.c_str() + from;
    for (;;) {
        while (*p == ' ' || *p == ',')
            ++p;
        if (*p == '\0')
            break;
        char* end = nullptr;
        errno = 0;
        const long long v = std::strtoll(p, &end, 10);
        if (end == p || errno == ERANGE || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return false;
        out.push_back(v);
        p = end;
    }
    return out.size() == count;
}

bool starts(const std::string& text, const char* word) {
    return text.rfind(word, 0) == 0;
}

// How far apart along a move its depth under the surface is looked at for the log (mm).
constexpr double kDepthSampleStep = 0.1;

} // namespace

TTravel TypeTravel(int type) {
    const TMachineTypeRow* row = FindMachineType(type);
    if (!row)
        return {400000, 300000};
    return {static_cast<std::int32_t>(std::lround(row->TravelX / row->XyStep)),
            static_cast<std::int32_t>(std::lround(row->TravelY / row->XyStep))};
}

TMachineSimulator::TMachineSimulator(int type, TTravel travel)
    : type_(type), travel_(travel), clock_(type), memory_(DefaultMemory(type)) {}

std::string TMachineSimulator::Move(std::int64_t x, std::int64_t y) {
    if (x < 0 || y < 0 || x > travel_.X || y > travel_.Y)
        return result(kBeyondTravel);
    const std::int32_t from_x = x_, from_y = y_;
    x_ = static_cast<std::int32_t>(x);
    y_ = static_cast<std::int32_t>(y);
    if (log_depths_)
        depth_text_ = CutDepthText(from_x, from_y);
    return result(kOk);
}

double TMachineSimulator::DepthAt(double x, double y) const {
    const TMachineTypeRow& steps = MachineTypeRow(type_);
    return head_z_ * steps.ZStep + surface_.HeightAt(x * steps.XyStep, y * steps.XyStep);
}

std::string TMachineSimulator::CutDepthText(std::int32_t from_x, std::int32_t from_y) const {
    if (!(DepthAt(from_x, from_y) > 0 && DepthAt(x_, y_) > 0))
        return "";
    const double length =
        std::hypot(double(x_) - from_x, double(y_) - from_y) * MachineTypeRow(type_).XyStep;
    const int samples = std::max(1, static_cast<int>(std::ceil(length / kDepthSampleStep)));
    double least = DepthAt(from_x, from_y), greatest = least;
    for (int s = 1; s <= samples; ++s) {
        const double f = static_cast<double>(s) / samples;
        const double d = DepthAt(from_x + f * (x_ - from_x), from_y + f * (y_ - from_y));
        least = std::min(least, d);
        greatest = std::max(greatest, d);
    }
    char text[64];
    std::snprintf(text, sizeof text, " depth %.4f %.4f", least, greatest);
    return text;
}

std::string TMachineSimulator::MeasureSurface() const {
    const TMachineTypeRow& steps = MachineTypeRow(type_);
    const double height = surface_.HeightAt(x_ * steps.XyStep, y_ * steps.XyStep);
    const double below_top = std::round(-height / steps.ZStep);
    // No surface under the head, or none a step count reaches: the check finds nothing.
    if (level_ != 1 || !std::isfinite(below_top) ||
        std::fabs(below_top) > std::numeric_limits<std::int32_t>::max())
        return result(kMachineError);
    return "Z" + std::to_string(static_cast<std::int32_t>(below_top));
}

void TMachineSimulator::GoToLevel(int level) {
    level_ = level;
    head_z_ = levels_[static_cast<std::size_t>(level)];
}

std::string TMachineSimulator::Answer(const std::string& command) {
    depth_text_.clear();
    const std::string answer = Carry(command);
    // What the machine carried out takes its time.
    if (answer == result(kOk))
        clock_.Take(command);
    return answer;
}

std::string TMachineSimulator::Carry(const std::string& command) {
    std::vector<std::int64_t> a;
    const std::string bad = result(kMachineError);
    auto with = [&](std::size_t word, std::size_t count) {
        return arguments(command, word, count, a);
    };
    if (command == "C" || command == "WP")
        return result(kOk);
    if (command == "RP")
        return "X" + std::to_string(x_) + " Y" + std::to_string(y_) + " Z" +
               std::to_string(levels_[level_]);
    if (command == "NS")
        return MeasureSurface();
    if (command == "IT") {
        memory_line_ = 0;
        return result(kOk);
    }
    if (std::string answer; AnswerCalibration(command, answer))
        return answer;
    if (command == "IR") {
        const std::string line =
            memory_line_ < memory_.size() ? memory_[memory_line_] : protocol::kMemoryEnd;
        if (memory_line_ <= memory_.size())
            ++memory_line_;
        return "R0 " + line;
    }
    if (starts(command, "MA "))
        return with(3, 2) ? Move(a[0], a[1]) : bad;
    if (starts(command, "M "))
        return with(2, 2) ? Move(std::int64_t(x_) + a[0], std::int64_t(y_) + a[1]) : bad;
    if (starts(command, "ZP")) {
        if (!with(2, 2) || a[0] < 1 || a[0] > 5 || a[1] < 0)
            return bad;
        levels_[a[0]] = static_cast<std::int32_t>(a[1]);
        return result(kOk);
    }
    if (starts(command, "ZS"))
        return with(2, 2) && (a[0] == 1 || a[0] == 2) ? result(kOk) : bad;
    if (starts(command, "SP "))
        return with(3, 1) && a[0] >= 0 ? (spindle_speed_ = int(a[0]), result(kOk)) : bad;
    if (starts(command, "SR "))
        return with(3, 1) && (a[0] == 0 || a[0] == 1) ? (spindle_on_ = a[0], result(kOk)) : bad;
    if (starts(command, "S "))
        return with(2, 1) && a[0] > 0 ? result(kOk) : bad;
    if (starts(command, "DW "))
        return with(3, 1) && a[0] >= 0 ? result(kOk) : bad;
    if (starts(command, "PM ") || starts(command, "DM ") || starts(command, "AR "))
        return with(3, 1) ? result(kOk) : bad;
    if (starts(command, "FS "))
        return with(3, 3) && type_ >= 6 && type_ <= 16 ? result(kOk) : bad;
    if (starts(command, "OF "))
        return with(3, 2) ? result(kOk) : bad;
    if (starts(command, "TP")) {
        if (!with(2, 3) || a[0] < 0 || a[0] > 30)
            return bad;
        pockets_[a[0]] = {static_cast<std::int32_t>(a[1]), static_cast<std::int32_t>(a[2])};
        return result(kOk);
    }
    if (starts(command, "T")) {
        if (!with(1, 1) || a[0] < 0 || a[0] > 30 || (type_ != 2 && type_ != 14 && type_ != 18))
            return bad;
        pocket_ = static_cast<int>(a[0]);
        GoToLevel(0);
        return result(kOk);
    }
    if (starts(command, "P") && command.size() == 2 && command[1] >= '0' && command[1] <= '5') {
        GoToLevel(command[1] - '0');
        return result(kOk);
    }
    if (starts(command, "O") && with(1, 1) && a[0] >= 0 && a[0] <= 3) {
        if (a[0] == 0 || a[0] == 3)
            GoToLevel(0);
        if (a[0] == 0 || a[0] == 1)
            x_ = 0;
        if (a[0] == 0 || a[0] == 2)
            y_ = 0;
        return result(kOk);
    }
    return bad;
}

std::vector<std::string> DefaultMemory(int type) {
    const TMachineTypeRow& steps = MachineTypeRow(type);
    char xy[64], z[64];
    std::snprintf(xy, sizeof xy, "XYResolt=%g;%g", steps.XyStep, steps.XyStep);
    std::snprintf(z, sizeof z, "ZResolt=%g", steps.ZStep);
    return {"STGPAR=1",
            "Type=" + std::to_string(type),
            "PRODUCTNO=SIM-" + std::to_string(type) + "-0001",
            xy,
            z,
            "OriginCross=90"};
}

} // namespace machine::sim
