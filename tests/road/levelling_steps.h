#pragma once

// The height map's steps of the levelling roads, on any machine line: Machining > "Probe
// height map..." with the dialog's defaults until the message that the map is complete.

#include <QString>

#include <functional>
#include <string>

#include "lumora_road.h"

namespace road {

struct ProbeCaptions {
    QString probe_height_map;
    QString probed; // the beginning of the message when the map is complete
};

ProbeCaptions ProbeCaptionsOf(const Language& language);

// The message boxes shown now, their texts; empty when none is.
QString MessageShown(RoadProgram& lumora);

// Machining > Probe height map..., the dialog's defaults taken (10 mm apart), until the
// message that the map is complete, which is closed. `machine_text` tells what the machine
// saw when a step fails.
void ProbeTheBoard(LumoraRoad& road, const Language& language,
                   const std::function<std::string()>& machine_text);

} // namespace road
