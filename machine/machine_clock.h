#pragma once

// The machine's clock: how far the head of a machine of a type travels and how long the
// machine takes for the commands it carries out (machine/machine_protocol.h), from the type's
// row of the machine type table. XY moves run at the XY speed in force, head moves between the
// Z levels at the two Z speeds (mware/motion_time.h: each move from rest to rest with the
// type's acceleration, at most at the type's fastest speeds), queued pauses for their time, a
// tool change for the changer's cycle. The simulated machine keeps one for its account; the
// machine link keeps one of the commands its machine carried out, which is the machining
// run's time. The process-time estimate counts with the same figures.

#include "machine/machine_types.h"

#include <array>
#include <cstdint>
#include <string>

namespace machine {

// What the machine has done: millimetres travelled with the head at the cut level and
// elsewhere, seconds taken and tool changes made.
struct TMachineAccount {
    double CutMm = 0;
    double RapidMm = 0;
    double Seconds = 0;
    int ToolChanges = 0;
};

class TMachineClock {
public:
    // A type without a row moves at the speeds asked for, without accelerating.
    explicit TMachineClock(int type = 0);

    // One command the machine carried out, with or without its carriage return; commands that
    // take no time (or that the clock does not know) change nothing.
    void Take(const std::string& command);

    const TMachineAccount& Account() const { return account_; }
    // The account from zero again; the head stays where it is.
    void ResetAccount() { account_ = {}; }

private:
    void MoveTo(std::int64_t x, std::int64_t y);
    void GoToLevel(int level);
    double XySpeed() const;

    TMachineTypeRow row_;
    std::int64_t x_ = 0, y_ = 0;
    std::array<std::int32_t, 6> levels_{};
    int level_ = 0;
    double xy_speed_ = 0;              // mm/min
    std::array<double, 2> z_speeds_{}; // mm/min
    TMachineAccount account_;
};

// The account as one line of the simulated machine's log: "# cut <mm> mm, rapid <mm> mm,
// <s> s".
std::string AccountLine(const TMachineAccount& account);

} // namespace machine
