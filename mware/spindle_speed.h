#pragma once

// Spindle speeds are kept in two units, and this is the one place where one becomes the other.
//
//   revolutions per minute (rpm):   the tool tables (RinkTool, GaiTool, HoleTool) and the
//                                   bounds of PROC.SYS (SPDLLIMIT, DRSPDLMAX)
//   thousands of rpm (the machine's unit):
//                                   the manual dialogs' spindle box ("x1000 rpm"), the manual
//                                   speed kept in OderRPM, the machine operations
//                                   (Mach_Spindle, Mach_SetSpindleSpeed) and the machine's
//                                   command "SP"
//
// So a run takes a tool's speed through SpindleUnitsOfRpm, and every check of a speed in the
// machine's unit takes the bounds through SpindleUnitRange.

#include <cstdint>

namespace mware {

inline constexpr std::int32_t kRpmPerSpindleUnit = 1000;

// A speed of a tool table in the machine's unit, to the nearest thousand rpm.
inline std::int32_t SpindleUnitsOfRpm(std::int32_t rpm) {
    const std::int32_t half = kRpmPerSpindleUnit / 2;
    return rpm >= 0 ? (rpm + half) / kRpmPerSpindleUnit : -((-rpm + half) / kRpmPerSpindleUnit);
}

// A speed in the machine's unit as rpm.
inline std::int32_t RpmOfSpindleUnits(std::int32_t units) {
    return units * kRpmPerSpindleUnit;
}

// The speeds in the machine's unit that an rpm range admits: from the first whole thousand at
// or above the lower bound to the last at or below the upper one (5000 to 60000 rpm admit 5 to
// 60; 5500 to 60000 admit 6 to 60).
struct TSpindleUnitRange {
    std::int32_t lower = 0;
    std::int32_t upper = 0;
};

inline TSpindleUnitRange SpindleUnitRange(std::int32_t lower_rpm, std::int32_t upper_rpm) {
    // Division that rounds towards minus infinity, for bounds of either sign.
    const auto floor_units = [](std::int32_t rpm) {
        const std::int32_t units = rpm / kRpmPerSpindleUnit;
        return rpm % kRpmPerSpindleUnit < 0 ? units - 1 : units;
    };
    const std::int32_t lower = floor_units(lower_rpm);
    const bool exact = lower_rpm % kRpmPerSpindleUnit == 0;
    return {exact ? lower : lower + 1, floor_units(upper_rpm)};
}

} // namespace mware
