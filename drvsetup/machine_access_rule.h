#pragma once

// The udev rule that gives the user at the seat access to the devices the machine lines reach:
// the machine's USB device, named by vendor:product, or the serial adaptor a line drives its
// machine through. Both come from the machine link's own settings, section Link of each line's
// "PCNATIV.SYS" in the shared data folder, so the rule and the link name the same devices.

#include <string>
#include <vector>

#include "mware/machine_run_state.h"

inline constexpr const char* kLineLinkFile = mware::pc_native_file_name;

struct UsbId {
    std::string vendor;  // four lower-case hexadecimal digits
    std::string product; // four lower-case hexadecimal digits
    bool operator==(const UsbId& other) const {
        return vendor == other.vendor && product == other.product;
    }
};

struct MachineDevices {
    std::vector<UsbId> usb;
    // The serial devices of the lines driven over RS-232C, as the lines name them
    // ("/dev/ttyUSB0", "/dev/serial/by-id/...").
    std::vector<std::string> serial_ports;
};

// "vvvv:pppp" in hexadecimal, read by the machine link's own reader: up to four digits on each
// side, nothing after.
bool ParseUsbId(const std::string& text, UsbId& id);

// The devices of the line folders in the shared data folder that hold a PCNATIV.SYS, in the
// folders' order, read by the machine link's own reader of section Link: a line whose Port is
// "USB" (or unset) reaches its UsbDevice, or the link's default device when the key is missing
// or unusable; any other Port is a serial device. With no such line, the default device alone.
MachineDevices ReadMachineDevices(const std::string& shared_folder);

// The rule file's text: a comment, then one line per device. A serial device is matched by its
// kernel name ("/dev/ttyUSB0") or by its link below /dev ("/dev/serial/by-id/..."); a port
// whose name holds other characters than letters, digits and "_.:-" gets no line, so nothing
// in a setting can widen the rule.
std::string MachineAccessRule(const MachineDevices& devices);
