#pragma once

// Ways in which the simulated machine can misbehave, to show how the link copes with a
// machine that breaks down: from a chosen command on, every answer is cut short, begins with
// a wrong letter, is garbage, does not come, comes late, or the machine closes its port.

#include <optional>
#include <string>

namespace machine::sim {

enum class TFault { None, Cut, WrongLetter, Garbage, Silent, Late, Close };

struct TFaultPlan {
    TFault Fault = TFault::None;
    // Commands answered well before the fault begins.
    int After = 0;
    int LateMs = 1000;
};

// Parses "cut", "letter", "garbage", "silent", "close", "late" or "late:<ms>".
bool ParseFault(const std::string& text, TFaultPlan& plan);

// The bytes sent for the answer to the command numbered index (from 0), carriage return
// included; nothing for a silent machine. Close and Late are left to the caller (the answer
// itself is as usual).
std::optional<std::string> FaultyAnswer(const TFaultPlan& plan, int index,
                                        const std::string& answer);

// Whether the fault is active for the command numbered index.
inline bool FaultActive(const TFaultPlan& plan, int index) {
    return plan.Fault != TFault::None && index >= plan.After;
}

} // namespace machine::sim
