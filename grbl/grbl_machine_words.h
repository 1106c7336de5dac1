#pragma once

// The words the GRBL machine and its run machine send, as text, and the figures they share.

#include "grbl/grbl_axes.h"

#include <optional>
#include <string>

namespace grbl {

// How far beyond the travel a target may lie before it is refused, mm: the controller's own
// rounding of a target at the very end of an axis.
inline constexpr double kTravelTolerance = 0.0005;
// How often the machine asks for a status while it waits for rest, ms.
inline constexpr int kRestPollMs = 40;
// The blocks of GRBL's planner: lines acknowledged but possibly not yet carried out.
inline constexpr int kPlannerBlocks = 15;

// The modal state every program of the suite runs in: millimetres, absolute, feed per minute.
inline constexpr const char* kModalState = "G21 G90 G94";

// A length as the messages show it ("12.5").
std::string Millimetres(double mm);
// "G0 Z<height>": the head up to a work height.
std::string SafeHeightLine(double height);
// "G0 X.. Y.." / "G1 Z.. F.." ...: a move in work coordinates, the axes given only.
std::string MoveLine(bool cut, std::optional<double> x, std::optional<double> y,
                     std::optional<double> z, std::optional<double> feed = std::nullopt);
// "M3 S<rpm>" for a speed in thousands of rpm, "M5" for off.
std::string SpindleLine(bool on, int speed);

} // namespace grbl
