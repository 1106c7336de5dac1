#include "machine/sim/reply_faults.h"

#include "machine/result_codes.h"

#include <climits>
#include <cstdlib>

namespace machine::sim {

bool ParseFault(const std::string& text, TFaultPlan& plan) {
    static const struct {
        const char* name;
        TFault fault;
    } names[] = {{"cut", TFault::Cut},         {"letter", TFault::WrongLetter},
                 {"garbage", TFault::Garbage}, {"silent", TFault::Silent},
                 {"close", TFault::Close},     {"late", TFault::Late},
                 {"refuse", TFault::Refuse}};
    const std::string name = text.substr(0, text.find(':'));
    for (const auto& n : names) {
        if (name != n.name)
            continue;
        plan.Fault = n.fault;
        if (n.fault == TFault::Late && name.size() < text.size()) {
            char* end = nullptr;
            const long ms = std::strtol(text.c_str() + name.size() + 1, &end, 10);
            if (*end != '\0' || ms < 0)
                return false;
            plan.LateMs = static_cast<int>(ms);
        }
        return true;
    }
    return false;
}

bool ParseFaultStart(const std::string& text, TFaultPlan& plan) {
    const std::size_t colon = text.rfind(':');
    long nth = 1;
    if (colon != std::string::npos) {
        char* end = nullptr;
        nth = std::strtol(text.c_str() + colon + 1, &end, 10);
        if (end == text.c_str() + colon + 1 || *end != '\0' || nth < 1 || nth > INT_MAX)
            return false;
    }
    const std::string command = text.substr(0, colon);
    if (command.empty())
        return false;
    plan.AtCommand = command;
    plan.AtNth = static_cast<int>(nth);
    plan.AtSeen = 0;
    return true;
}

void NoteCommand(TFaultPlan& plan, int index, const std::string& command) {
    if (plan.AtCommand.empty() || plan.AtSeen >= plan.AtNth ||
        command.rfind(plan.AtCommand, 0) != 0)
        return;
    if (++plan.AtSeen == plan.AtNth)
        plan.After = index;
}

std::optional<std::string> FaultyAnswer(const TFaultPlan& plan, int index,
                                        const std::string& answer) {
    if (!FaultActive(plan, index))
        return answer + "\r";
    switch (plan.Fault) {
    case TFault::Cut:
        return answer.substr(0, answer.size() / 2) + "\r";
    case TFault::WrongLetter:
        return "Q" + answer.substr(1) + "\r";
    case TFault::Garbage:
        return std::string("\x7f#@\x01~?", 6) + "\r";
    case TFault::Silent:
        return std::nullopt;
    case TFault::Refuse:
        // As the machine answers a move beyond its travel.
        return "R" + std::to_string(kBeyondTravel) + "\r";
    default:
        return answer + "\r";
    }
}

} // namespace machine::sim
