#pragma once

// A GRBL 1.1 status report, the answer to the real-time byte '?':
//   <Idle|MPos:1.000,2.000,0.000|FS:0,0|WCO:0.000,0.000,0.000|Pn:P|Ov:100,100,100|Bf:15,128>
// The controller reports either the machine position (MPos) or the work position (WPos),
// as its report mask ($10) says, and the work coordinate offset (WCO) only now and then; the
// reader keeps the last offset so that both positions are always known.

#include "grbl/grbl_axes.h"

#include <optional>
#include <string>
#include <string_view>

namespace grbl {

enum class TState { Idle, Run, Hold, Jog, Alarm, Door, Check, Home, Sleep };

// The state's name as the controller writes it ("Idle", "Hold" ...).
const char* StateName(TState state);

struct TOverrides {
    int Feed = 100;
    int Rapid = 100;
    int Spindle = 100;
};

struct TBufferState {
    int PlannerFree = 0; // free blocks in the planner
    int ReceiveFree = 0; // free bytes in the receive buffer
};

struct TStatusReport {
    TState State = TState::Idle;
    int SubState = -1; // Hold:0, Door:1 ...; -1 when none was given
    TAxes MachinePosition;
    TAxes WorkPosition;
    bool ReportedMachinePosition = true; // MPos was sent (else WPos)
    TAxes WorkOffset;                    // the one sent, else the last known
    bool OffsetSent = false;
    double Feed = 0;
    double Spindle = 0;
    std::string Pins; // "XYZPDHRS" letters of the active inputs
    std::optional<TOverrides> Overrides;
    std::optional<TBufferState> Buffer;
    std::optional<long> LineNumber;
};

// Whether the line looks like a status report (between '<' and '>').
bool IsStatusReport(std::string_view line);

// The report, its positions completed with known_offset when it sends no WCO; nothing for a
// malformed report (an unknown state, a position without three numbers, a field that cannot
// be read): never a partial position.
std::optional<TStatusReport> ParseStatusReport(std::string_view line,
                                               const TAxes& known_offset = {});

} // namespace grbl
