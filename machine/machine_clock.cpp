#include "machine/machine_clock.h"

#include "mware/motion_time.h"

#include <cmath>
#include <cstdio>

namespace machine {

namespace {

constexpr int kTopLevel = 0;
constexpr int kCutLevel = 2;

bool starts(const std::string& text, const char* word) {
    return text.rfind(word, 0) == 0;
}

// A speed asked for, held at the axis's fastest (no limit when the table gives none).
double limited(double speed, double fastest) {
    return fastest > 0 ? std::min(speed, fastest) : speed;
}

} // namespace

TMachineClock::TMachineClock(int type) {
    if (const TMachineTypeRow* row = FindMachineType(type))
        row_ = *row;
}

double TMachineClock::XySpeed() const {
    return limited(xy_speed_, row_.MaxXySpeed);
}

void TMachineClock::MoveTo(std::int64_t x, std::int64_t y) {
    const double mm = std::hypot(double(x - x_), double(y - y_)) * row_.XyStep;
    (level_ == kCutLevel ? account_.CutMm : account_.RapidMm) += mm;
    account_.Seconds += mware::MotionSeconds(mm, XySpeed(), row_.XyAcceleration);
    x_ = x;
    y_ = y;
}

void TMachineClock::GoToLevel(int level) {
    mware::THeadMotion head;
    head.level_one = levels_[1] * row_.ZStep;
    head.speed_one = limited(z_speeds_[0], row_.MaxZSpeed);
    head.speed_two = limited(z_speeds_[1], row_.MaxZSpeed);
    head.acceleration = row_.ZAcceleration;
    account_.Seconds +=
        mware::HeadTravelSeconds(levels_[static_cast<std::size_t>(level_)] * row_.ZStep,
                                 levels_[static_cast<std::size_t>(level)] * row_.ZStep, head);
    level_ = level;
}

void TMachineClock::Take(const std::string& line) {
    std::string command = line;
    while (!command.empty() && (command.back() == '\r' || command.back() == '\n'))
        command.pop_back();
    const char* text = command.c_str();
    long long a = 0, b = 0;
    int n = 0;
    char end = 0;
    if (std::sscanf(text, "MA %lld,%lld %c", &a, &b, &end) == 2)
        MoveTo(a, b);
    else if (std::sscanf(text, "M %lld,%lld %c", &a, &b, &end) == 2)
        MoveTo(x_ + a, y_ + b);
    else if (std::sscanf(text, "S %lld %c", &a, &end) == 1 && a > 0)
        xy_speed_ = double(a);
    else if (std::sscanf(text, "ZS%d %lld %c", &n, &a, &end) == 2 && (n == 1 || n == 2))
        z_speeds_[static_cast<std::size_t>(n - 1)] = double(a);
    else if (std::sscanf(text, "ZP%d %lld %c", &n, &a, &end) == 2 && n >= 1 && n <= 5 && a >= 0)
        levels_[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(a);
    else if (command.size() == 2 && command[0] == 'P' && command[1] >= '0' && command[1] <= '5')
        GoToLevel(command[1] - '0');
    else if (std::sscanf(text, "DW %lld %c", &a, &end) == 1 && a >= 0)
        account_.Seconds += a / 1000.0;
    else if (!starts(command, "TP") && std::sscanf(text, "T%d %c", &n, &end) == 1) {
        // The changer takes the head up as part of its cycle.
        account_.Seconds += row_.ToolChangeSeconds;
        ++account_.ToolChanges;
        level_ = kTopLevel;
    } else if (std::sscanf(text, "O%d %c", &n, &end) == 1 && n >= 0 && n <= 3) {
        if (n == 0 || n == 3)
            GoToLevel(kTopLevel);
        if (n != 3)
            MoveTo(n == 2 ? x_ : 0, n == 1 ? y_ : 0);
    }
}

std::string AccountLine(const TMachineAccount& account) {
    char line[128];
    std::snprintf(line, sizeof line, "# cut %.3f mm, rapid %.3f mm, %.3f s", account.CutMm,
                  account.RapidMm, account.Seconds);
    return line;
}

} // namespace machine
