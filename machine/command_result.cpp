#include "machine/command_layer.h"

#include "Utils/public_messages.h"
#include "machine/comm_link.h"
#include "machine/machine_messages.h"
#include "machine/machine_policy.h"
#include "machine/machine_protocol.h"
#include "machine/machine_trace.h"
#include "machine/result_codes.h"
#include "platform/user_services.h"

#include <algorithm>
#include <iterator>

namespace {

// What the user is told when no message table is loaded (a test, a tool).
std::string built_in_text(int code) {
    switch (code) {
    case machine::kStopped:
        return "The machine operation was stopped.";
    case machine::kNoAccess:
        return "The machine on USB may not be opened by this user. Install the access rule "
               "with the driver installer drvsetup, then plug the machine in again.";
    case machine::kNoDevice:
        return "No machine was found on USB (%s).";
    case machine::kPortFailed:
        return "The port %s cannot be opened or set up.";
    case machine::kNoReply:
        return "The machine did not answer (%s). It may still be running: stop it at the "
               "machine with its emergency stop or power switch.";
    case machine::kLinkLost:
        return "The connection to the machine was lost (%s). The machine may still be "
               "running: stop it at the machine with its emergency stop or power switch.";
    case machine::kNotSetUp:
        return "No machine is set up: the settings of a machine line have not been read. "
               "Choose the machine's CAM mode in the Mode menu first.";
    case machine::kStepOverflow:
        return "The move needs more steps than the machine can count (%s); nothing was sent.";
    case machine::kNotOneLine:
        return "The command holds a control character inside its line (%s); it was not sent.";
    default:
        return "Machine link error " + std::to_string(code) + " (%s).";
    }
}

std::string message_text(int code) {
    const machine::TTransport* transport = machine::CurrentTransport();
    const std::string where = transport ? transport->Name() : std::string("no link");
    if (!mware::public_messages())
        return mware::FormatMessageText(built_in_text(code), {where});
    return machine::MessageText(machine::ResultMessageNumber(code), {where});
}

void show(int code) {
    platform::user_services().message_box(message_text(code), "QX Path",
                                          platform::MB_OK | platform::MB_ICONERROR);
}

void trace(int code) {
    const machine::TTransport* transport = machine::CurrentTransport();
    std::string line = "Comm Error(" + std::to_string(code) + ")";
    if (transport && transport->LastError() != 0)
        line += " " + transport->Name() + ": " + transport->ErrorText();
    machine::Trace(line);
}

// The failures of a command the machine received: its answer came late, could not be read or
// was a refusal. The tool may be in the work with the spindle running.
constexpr int kMachineSideFailures[] = {machine::kNoReply,      machine::kBadReply,
                                        machine::kMissingValue, machine::kMachineError,
                                        machine::kBeyondTravel, machine::kEmergencyStop};

// The message waits for the user: where the machine still reads its line after such a
// failure, the head goes up (a refused move or an emergency stop by the Z origin first) and,
// outside a manual operation, where the user has taken the machine over, the spindle stops,
// before the user is told. A command the link did not send changed nothing at the machine.
void leave_machine_safe(int code) {
    using namespace machine;
    if (!MachinePolicy().LeaveSafeAfterFault || !LinkOpen() ||
        std::find(std::begin(kMachineSideFailures), std::end(kMachineSideFailures), code) ==
            std::end(kMachineSideFailures))
        return;
    if (code == kBeyondTravel || code == kEmergencyStop)
        Execute(CommandText(protocol::kOrigin, 3));
    if (CommState().ManualOperation)
        return;
    Execute(CommandText(protocol::kZLevel, 0));
    Execute(CommandText(protocol::kSpindleRun, 0));
}

} // namespace

int Cmd_CheckResult(int code) {
    using namespace machine;
    if (code == kOk)
        return 0;
    if (code != kStopped) {
        CommState().CommError = true;
        // What the machine did may differ from what was asked: read the position again.
        MachineState().PositionValid = false;
    }
    leave_machine_safe(code);
    if (MachinePolicy().MessageBeforeTrace) {
        show(code);
        trace(code);
    } else {
        trace(code);
        show(code);
    }
    return code == kStopped ? 1 : -1;
}
