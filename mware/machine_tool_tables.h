#pragma once

// The machine's tool tables as the machine settings of the current machine line keep them:
// per tool, the values with which it drills (HoleTool, 300 entries) or mills contours
// (RinkTool, 30) and board outlines (GaiTool, 30); the bounds the tool condition grids check
// typed values against; and the marks of the tables changed since the settings were written.
// Lengths and speeds are millimetres (per minute); spindle speeds and ATC/post numbers are
// machine numbers.

#include <array>
#include <cstdint>
#include <string>

namespace mware {

// A comment holds at most this many bytes (the settings file's field and its terminator).
inline constexpr std::size_t kToolCommentBytes = 131;
inline constexpr std::size_t kMillToolCount = 30;
inline constexpr std::size_t kHoleToolCount = 300;

// Bits of TMachineToolTables::ChangedMarks: which parts are to be written at the next save.
enum : unsigned {
    kProcSectionChanged = 0x4,
    kRinkToolChanged = 0x10,
    kHachiToolChanged = 0x20,
    kHoleToolChanged = 0x40,
    kChipToolChanged = 0x80,
    kGaiToolChanged = 0x100,
};

// A depth or descent speed 2 of 0 leaves the machine line's default in force for the tool.
struct MillToolEntry {
    double FeedSpeed = 0;
    std::int32_t SpindleSpeed = 0;
    double Depth = 0;
    std::int16_t AtcNo = 0;
    std::int32_t Skip = 0; // 0 or 1
    double DescentSpeed2 = 0;
    std::int32_t Step = 0; // 0 or 1
    std::string Comment;
};

struct HoleToolEntry {
    std::int32_t SpindleSpeed = 0;
    double Depth = 0;
    std::int16_t AtcNo = 0;
    std::int32_t Skip = 0;
    double DescentSpeed2 = 0;
    std::int32_t Step = 0;
    std::string Comment;
};

// The machine line's bounds of typed tool values (section ProcSection of its settings).
struct TToolLimits {
    // SPDLLIMIT: spindle speed, lower and upper.
    std::int32_t SpindleLower = 0;
    std::int32_t SpindleUpper = 0;
    // DRSPDLMAX: upper drill spindle speed for drills thicker than the bound, and for the others.
    std::int32_t DrillSpindleThick = 0;
    std::int32_t DrillSpindleThin = 0;
    // DRSPDLBOUND: the diameter bound, millimetres.
    double DrillSpindleBound = 0;
    // SPEEDLIMIT: feed speed and descent speed 2, lower and upper.
    std::int32_t SpeedLower = 0;
    std::int32_t SpeedUpper = 0;
    // ATCLIMIT: ATC/post number, lower and upper.
    std::int32_t AtcLower = 0;
    std::int32_t AtcUpper = 0;
    // PRESSLIMIT: machining depth, lower and upper, millimetres.
    double DepthLower = 0;
    double DepthUpper = 0;
};

struct TMachineToolTables {
    std::array<MillToolEntry, kMillToolCount> RinkTool{};
    std::array<MillToolEntry, kMillToolCount> GaiTool{};
    std::array<HoleToolEntry, kHoleToolCount> HoleTool{};
    TToolLimits Limits;
    unsigned ChangedMarks = 0;
    // Zero until the machine settings have been read.
    unsigned LoadedMarks = 0;
};

} // namespace mware
