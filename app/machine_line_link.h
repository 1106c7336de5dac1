#pragma once

// How this computer reaches a machine line's machine, as the line settings dialog shows and
// takes it: the port and the baud rate of section Link of the line's PCNATIV.SYS (the file
// the machine layer reads, machine/link_settings.h). The defaults follow the kind of the
// line's machine: the seeds' machines on "USB" at 38400 baud, a GRBL controller on a serial
// port at 115200 baud, GRBL's own rate. A port is refused before it is written when it names
// nothing the line could open.

#include <string>

#include "machine/machine_types.h"

struct TLineLink {
    std::string Port;
    int BaudRate = 0;
};

// The rates the dialog offers, slowest first.
inline constexpr int kLineBaudRates[] = {9600, 19200, 38400, 57600, 115200, 230400, 250000};

// What the line's machine kind starts with before its file says otherwise.
TLineLink DefaultLineLink(machine::TMachineKind kind);

// The line's link file, in its folder.
std::string LineLinkFile(const std::string& line_folder);

// The port and rate the line's file names, the kind's defaults for what it does not name (or
// names in a form the machine layer refuses).
TLineLink ReadLineLink(const std::string& line_folder, machine::TMachineKind kind);

// Why a link cannot be used, or None.
enum class TLineLinkFault {
    None,
    NoPort,      // no port chosen or typed
    PortMissing, // a device path that is not there (the controller unplugged, a typing slip)
    BadPort,     // a control character in the name
    BadRate,     // not a rate of kLineBaudRates
};

// `device_exists` answers whether a path names something on this computer.
TLineLinkFault CheckLineLink(const TLineLink& link, machine::TMachineKind kind,
                             bool (*device_exists)(const std::string& path));
// The real answer: a file (a device, a pseudo-terminal, a link to one) is there.
bool DeviceExists(const std::string& path);

// Port and BaudRate written into the line's file, its other keys kept (the folder made when
// missing); false with the system's reason in `error` when the file cannot be written.
bool WriteLineLink(const std::string& line_folder, const TLineLink& link, std::string& error);
