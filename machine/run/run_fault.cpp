#include "machine/run/run_fault.h"

#include "machine/result_codes.h"

namespace machine_run {

TRunFault RunFaultOf(int code) {
    switch (code) {
    case machine::kOk:
        return TRunFault::None;
    case machine::kNotConnected:
    case machine::kWriteFailed:
    case machine::kLinkLost:
        return TRunFault::LinkLost;
    case machine::kBadReply:
    case machine::kMissingValue:
        return TRunFault::GarbledAnswer;
    case machine::kNoReply:
        return TRunFault::LateAnswer;
    default:
        // Every other code is the machine's own refusal (a move beyond its travel, an
        // emergency stop) or a command the link would not send.
        return TRunFault::RefusedMove;
    }
}

std::string RunFaultText(TRunFault fault) {
    switch (fault) {
    case TRunFault::LinkLost:
        return "The link to the machine was lost";
    case TRunFault::GarbledAnswer:
        return "The machine's answer could not be read";
    case TRunFault::RefusedMove:
        return "The machine refused the move";
    case TRunFault::LateAnswer:
        return "The machine did not answer in time";
    case TRunFault::None:
        break;
    }
    return {};
}

} // namespace machine_run
