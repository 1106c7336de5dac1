#pragma once

// Ways in which the simulated machine can misbehave, to show how the link copes with a
// machine that breaks down: from a chosen command on, every answer (or a given number of
// them) is cut short, begins with a wrong letter, is garbage, does not come, comes late, is
// the machine's refusal, or the machine closes its port. The fault begins after a number of
// commands answered well, or at the n-th command that begins with a given text (a moment of
// a run: its first move, the tool in the work, a tool change).

#include <optional>
#include <string>

namespace machine::sim {

enum class TFault { None, Cut, WrongLetter, Garbage, Silent, Late, Close, Refuse };

struct TFaultPlan {
    TFault Fault = TFault::None;
    // Commands answered well before the fault begins.
    int After = 0;
    // How many answers the fault touches from its beginning; 0 for every one after it.
    int Count = 0;
    int LateMs = 1000;
    // When set, the fault begins at the AtNth command that begins with this text (which then
    // sets After).
    std::string AtCommand;
    int AtNth = 1;
    // The commands met so far that begin with AtCommand.
    int AtSeen = 0;
};

// Parses "cut", "letter", "garbage", "silent", "close", "refuse", "late" or "late:<ms>".
bool ParseFault(const std::string& text, TFaultPlan& plan);

// Parses "<text>" or "<text>:<n>" (n from 1): the fault begins at the n-th command that begins
// with the text, and not before.
bool ParseFaultStart(const std::string& text, TFaultPlan& plan);

// Takes note of the command numbered index (from 0) before it is answered: a fault that
// begins at a command's text begins here when this is its command.
void NoteCommand(TFaultPlan& plan, int index, const std::string& command);

// The bytes sent for the answer to the command numbered index (from 0), carriage return
// included; nothing for a silent machine. Close and Late are left to the caller (the answer
// itself is as usual), and so is leaving a refused command undone.
std::optional<std::string> FaultyAnswer(const TFaultPlan& plan, int index,
                                        const std::string& answer);

// Whether the fault is active for the command numbered index.
inline bool FaultActive(const TFaultPlan& plan, int index) {
    const bool begun = plan.AtCommand.empty() || plan.AtSeen >= plan.AtNth;
    return plan.Fault != TFault::None && begun && index >= plan.After &&
           (plan.Count == 0 || index - plan.After < plan.Count);
}

} // namespace machine::sim
