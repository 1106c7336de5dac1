#pragma once

// The settings of a GRBL 1.1 controller that the link needs, read from the "$N=value" lines
// of "$$": travel ($130-$132, mm), maximum rates ($110-$112, mm/min), accelerations
// ($120-$122, mm/s^2), homing ($22), soft limits ($20) and the status report mask ($10).

#include "grbl/grbl_axes.h"
#include "grbl/grbl_messages.h"

#include <map>
#include <string>

namespace grbl {

// The numbers of the settings read here.
enum TSettingNumber : int {
    kReportMask = 10,
    kSoftLimits = 20,
    kHomingCycle = 22,
    kMaxRateX = 110,
    kAccelerationX = 120,
    kTravelX = 130,
};

struct TGrblSettings {
    TAxes Travel;
    TAxes MaxRate;
    TAxes Acceleration;
    bool HomingEnabled = false;
    bool SoftLimits = false;
    int ReportMask = 1;
    // Every setting line read, by number, with its value as sent.
    std::map<int, std::string> Values;

    // Takes a setting line into the settings; false for any other line or a value out of its
    // range (a negative travel, a mask beyond its bits).
    bool Take(const TLine& line);
    // Whether the settings named above all came.
    bool Complete() const;
};

} // namespace grbl
