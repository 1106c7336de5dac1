#include "machine/sim/reply_faults.h"

#include <cstdlib>

namespace machine::sim {

bool ParseFault(const std::string& text, TFaultPlan& plan) {
    static const struct {
        const char* name;
        TFault fault;
    } names[] = {{"cut", TFault::Cut},         {"letter", TFault::WrongLetter},
                 {"garbage", TFault::Garbage}, {"silent", TFault::Silent},
                 {"close", TFault::Close},     {"late", TFault::Late}};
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
    default:
        return answer + "\r";
    }
}

} // namespace machine::sim
