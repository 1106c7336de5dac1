#pragma once

// How this computer reaches the machine of a machine line: section Link of the line's
// PCNATIV.SYS (the line's file of this computer).
//   Port       "USB" (the default) or a serial device (/dev/ttyUSB0, /dev/ttyACM0, ...)
//   BaudRate   serial baud rate (default 38400)
//   Framing    data bits, parity, stop bits (default "8N1")
//   UsbDevice  the USB vendor:product pair in hexadecimal (default "1209:0001")
//   ReplyTimeout, WaitTimeout   ms for a command's answer and for the machine's queue
//   Simulator  the simulated machine's program (default: qxpath-machine-sim beside the
//              program)
//   SimulatorOptions  further arguments of the simulated machine, separated by blanks (for
//              example "--fault silent --fault-after 20" to try a machine that stops answering)
// In simulation mode (SIMMODE 1) the simulated machine is started and reached on its
// pseudo-terminal through the serial transport, whatever Port says.

#include "machine/comm_link.h"

#include <cstdint>
#include <string>
#include <vector>

class TMemIniFile;

namespace machine {

struct TLinkSettings {
    std::string Port = "USB";
    int BaudRate = 38400;
    std::string Framing = "8N1";
    std::uint16_t UsbVendor = 0x1209;
    std::uint16_t UsbProduct = 0x0001;
    TLinkTimeouts Timeouts;
    std::string Simulator;
    std::vector<std::string> SimulatorOptions;
};

inline constexpr const char* kLinkSection = "Link";

// Reads the section; a value that cannot be used keeps its default. A Port holding a control
// character (a NUL byte, a line end ...) names no device and would reach further than the
// port where it is used (the access rule, the log): it raises EConvertError naming the file and
// the key, in the user's language, and the settings are left as they were.
void ReadLinkSettings(const TMemIniFile& ini, TLinkSettings& settings);

// "vvvv:pppp" in hexadecimal; false for anything else.
bool ParseUsbDevice(const std::string& text, std::uint16_t& vendor, std::uint16_t& product);

TLinkSettings& LinkSettings();

} // namespace machine
