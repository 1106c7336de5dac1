#include "machine_track.h"

#include <cmath>
#include <cstdio>

namespace road {

MachineTrack::MachineTrack(const std::vector<std::string>& commands,
                           std::optional<StepTravel> travel)
    : travel_(travel) {
    for (const std::string& command : commands) {
        Take(command);
        ++command_;
    }
}

void MachineTrack::MoveTo(StepPoint to) {
    if (travel_ && (to.x < 0 || to.y < 0 || to.x > travel_->x || to.y > travel_->y))
        return; // refused: the head stays
    if (to == head_)
        return;
    if (level_ == kCutLevel)
        cuts_.push_back({head_, to, command_});
    plunged_ = false;
    head_ = to;
}

void MachineTrack::Take(const std::string& command) {
    long long x = 0, y = 0;
    int n = 0;
    char end = 0;
    if (std::sscanf(command.c_str(), "MA %lld,%lld%c", &x, &y, &end) == 2) {
        MoveTo({x, y});
    } else if (std::sscanf(command.c_str(), "M %lld,%lld%c", &x, &y, &end) == 2) {
        MoveTo({head_.x + x, head_.y + y});
    } else if (command.size() == 2 && command[0] == 'P' && command[1] >= '0' && command[1] <= '5') {
        const int level = command[1] - '0';
        if (level_ == kCutLevel && level != kCutLevel && plunged_)
            hits_.push_back(head_);
        plunged_ = level == kCutLevel && level_ != kCutLevel;
        level_ = level;
    } else if (std::sscanf(command.c_str(), "O%d%c", &n, &end) == 1 && n >= 0 && n <= 3) {
        if (n == 0 || n == 3)
            level_ = 0;
        if (n == 0 || n == 1)
            head_.x = 0;
        if (n == 0 || n == 2)
            head_.y = 0;
        plunged_ = false;
    } else if (std::sscanf(command.c_str(), "T%d%c", &n, &end) == 1) {
        level_ = 0; // the tool changer lifts the head
        plunged_ = false;
    }
}

double MachineTrack::CutMillimetres() const {
    double length = 0;
    for (const CutMove& cut : cuts_)
        length += std::hypot(static_cast<double>(cut.to.x - cut.from.x),
                             static_cast<double>(cut.to.y - cut.from.y)) *
                  kMillimetresPerStep;
    return length;
}

} // namespace road
