#include "machine/seeds_machine.h"

#include "machine/machine_operations.h"
#include "machine/machine_types.h"

#include "machine/comm_link.h"
#include "machine/command_layer.h"
#include "machine/link_settings.h"
#include "machine/machine_protocol.h"
#include "machine/operation_helpers.h"
#include "machine/result_codes.h"
#include "machine/serial_transport.h"
#include "machine/simulator_process.h"
#include "machine/usb_transport.h"
#include "platform/folders.h"

#include <algorithm>

using namespace machine;
using namespace machine::operation;

namespace {

// The transport the settings ask for: the simulated machine in simulation mode, else the
// serial port or the USB device of the link settings.
std::unique_ptr<TTransport> make_transport() {
    const TLinkSettings& link = LinkSettings();
    const TMachineState& s = state();
    if (s.Proc.SIMMODE == 1) {
        std::vector<std::string> arguments{"--type", std::to_string(s.Proc.Type)};
        if (!s.Settings().Folder.empty())
            arguments.insert(arguments.end(),
                             {"--log", platform::join_path(s.Settings().Folder, "Simulator.log")});
        arguments.insert(arguments.end(), link.SimulatorOptions.begin(),
                         link.SimulatorOptions.end());
        return std::make_unique<TSimulatedMachineTransport>(SimulatorProgram(link.Simulator),
                                                            std::move(arguments));
    }
    if (link.Port != "USB")
        return std::make_unique<TSerialTransport>(
            TSerialSettings{link.Port, link.BaudRate, link.Framing});
    return MakeUsbTransport(link.UsbVendor, link.UsbProduct);
}

// The state a fresh connection starts from: the head may stand anywhere, the spindle may run.
void forget_machine_state() {
    TMachineState& s = state();
    s.PositionValid = false;
    s.HeadState = 2;
    s.SpindleOn = true;
}

int first_failure(std::initializer_list<int (*)()> steps) {
    for (int (*step)() : steps) {
        const int result = step();
        if (result != 0)
            return result;
    }
    return 0;
}

} // namespace

int TSeedsConnection::Open() {
    if (!talks())
        return without_command_layer();
    TCommState& comm = CommState();
    comm.Timeouts = LinkSettings().Timeouts;
    comm.SendCmdMax = state().Proc.SendCmdMax;
    if (!LinkOpen())
        SetTransport(make_transport());
    const int connected = Cmd_Init();
    if (connected != 0)
        return connected;
    forget_machine_state();
    return first_failure({
        [] {
            return MachineTypeRow(state().Proc.Type).ParameterMemory ? Cmd_ReadMachineParams() : 0;
        },
        [] { return Cmd_SendToolSetup(); },
        [] { return Mach_HeadUp(0, 1); },
        [] { return Mach_Spindle(0, 0); },
        [] { return Mach_SetSpeed(state().Proc.RapidSpeed); },
        [] { return Mach_ReadPosition(); },
    });
}

int TSeedsConnection::Close() {
    // Without a command layer (or a machine line) nothing was connected: nothing to end.
    if (!talks())
        return 0;
    int result = 0;
    if (LinkOpen()) {
        result = Mach_HeadUp(0, 0);
        const int stopped = Mach_Spindle(0, 0);
        if (result == 0)
            result = stopped;
    }
    Cmd_Term();
    return result;
}

int Cmd_SendToolSetup() {
    TMachineState& s = state();
    const int type = s.Proc.Type;
    if (!UsesCommandLayer(type))
        return 0;
    if (HasToolChanger(type)) {
        const int last = std::min(s.ToolLimits().AtcUpper, kAtcPockets - 1);
        for (int pocket = 0; pocket <= last; ++pocket) {
            const TStepPoint& p = s.Proc.ATCPOSINF[pocket];
            const int sent = Cmd_Execute(CommandText(protocol::kPocket, pocket, p.x, p.y));
            if (sent != 0)
                return sent;
        }
    }
    const TStepPoint& offset = s.Proc.ATCOFFSET;
    int result = Cmd_Execute(CommandText(protocol::kPocketOffset, offset.x, offset.y));
    if (result == 0)
        result = Mach_SendZLevels();
    if (result == 0)
        result = Mach_SetZSpeed(0, s.Proc.ZSpeed1);
    if (result == 0)
        result = Mach_SetZSpeed(1, s.Proc.ZSpeed2);
    return result;
}

bool TSeedsStatus::Connected() const {
    const TLinkChannel& channel = machine_.Channel();
    return channel.transport && channel.transport->IsOpen();
}

bool TSeedsStatus::PositionKnown() const {
    return machine_.State().PositionValid;
}
