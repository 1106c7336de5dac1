#include "machine/seeds_machine.h"

#include "machine/machine_operations.h"
#include "machine/machine_types.h"

#include "machine/command_reporting.h"
#include "machine/machine_messages.h"
#include "machine/machine_protocol.h"
#include "machine/operation_helpers.h"
#include "machine/result_codes.h"
#include "mware/spindle_speed.h"
#include "platform/user_services.h"

#include <cmath>

using namespace machine;
using namespace machine::operation;

namespace {

// A switch value that is not 0 or 1: message 32010.
bool refused_switch(int value) {
    if (value == 0 || value == 1)
        return false;
    ShowNumbered(32010, {static_cast<long long>(value)}, "Error",
                 platform::MB_OK | platform::MB_ICONERROR);
    return true;
}

} // namespace

int TSeedsTools::Spindle(int on, int speed) {
    if (!talks())
        return without_command_layer();
    TMachineState& s = state();
    if ((on != 0) == s.SpindleOn)
        return 0;
    if (on) {
        const std::optional<mware::TSpindleUnitRange> range = Mach_SpindleRange();
        if (range && (speed < range->lower || speed > range->upper)) {
            ShowNumbered(32012,
                         {static_cast<long long>(speed), static_cast<long long>(range->lower),
                          static_cast<long long>(range->upper)},
                         "Error", platform::MB_OK | platform::MB_ICONERROR);
            return -1;
        }
        int result = Mach_SetSpindleSpeed(speed);
        if (result == kOk)
            result = Cmd_Execute(CommandText(protocol::kSpindleRun, 1));
        if (result != kOk)
            return result;
    } else {
        const int result = Cmd_Execute(CommandText(protocol::kSpindleRun, 0));
        if (result != kOk)
            return result;
    }
    s.SpindleOn = on != 0;
    return dwell(s.Proc.SpinUpWait);
}

std::optional<mware::TSpindleUnitRange> Mach_SpindleRange() {
    // The speed counts thousands of rpm; SPDLLIMIT holds rpm.
    const mware::TToolLimits& limits = state().ToolLimits();
    if (limits.SpindleUpper <= 0)
        return std::nullopt;
    return mware::SpindleUnitRange(limits.SpindleLower, limits.SpindleUpper);
}

int TSeedsTools::SetSpindleSpeed(int speed) {
    if (!talks())
        return without_command_layer();
    const int result = Cmd_Execute(CommandText(protocol::kSpindleSpeed, speed));
    if (result == kOk)
        state().LastRPM = speed;
    return result;
}

int TSeedsMoves::SetSpeed(int speed) {
    return talks() ? Cmd_Execute(CommandText(protocol::kSpeed, speed)) : without_command_layer();
}

int TSeedsMoves::SetZSpeed(int which, int speed) {
    return talks() ? Cmd_Execute(CommandText(protocol::kZSpeed, which == 0 ? 1 : 2, speed))
                   : without_command_layer();
}

int TSeedsTools::ChangeTool(int pocket) {
    if (!talks())
        return without_command_layer();
    const int type = state().Proc.Type;
    if (HasToolChanger(type)) {
        const int result = Cmd_Execute(CommandText(protocol::kToolChange, pocket));
        if (result != kOk)
            return result;
        // The changer leaves the head up.
        state().HeadState = 0;
    }
    state().Proc.CurATC = pocket;
    return 0;
}

int TSeedsTools::FeedSolder(double before, double after, int count) {
    if (!talks())
        return without_command_layer();
    if (!MachineTypeRow(state().Proc.Type).SolderFeeder)
        return 0;
    return Cmd_Execute(CommandText(protocol::kSolder, static_cast<int>(std::lround(before)),
                                   static_cast<int>(std::lround(after)), count));
}

int TSeedsTools::SendPM(int n) {
    if (!talks())
        return without_command_layer();
    const int result = Cmd_Execute(CommandText(protocol::kPM, n));
    if (result == kOk)
        state().PMValue = n;
    return result;
}

int TSeedsTools::ToolCheckMode(int mode) {
    if (!talks())
        return without_command_layer();
    if (refused_switch(mode))
        return -1;
    return Cmd_Execute(CommandText(protocol::kToolCheck, mode));
}

int TSeedsTools::Air(int on) {
    if (!talks())
        return without_command_layer();
    if (refused_switch(on))
        return -1;
    return Cmd_Execute(CommandText(protocol::kAir, on));
}
