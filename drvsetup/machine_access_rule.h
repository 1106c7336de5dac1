#pragma once

// The devices the udev rule gives the user at the seat access to: the machine's USB device,
// named by vendor:product, or the serial adaptor a line drives its machine through. Both come
// from the machine link's own settings, section Link of each line's "PCNATIV.SYS" in the shared
// data folder, so the rule and the link name the same devices. The rule itself is written by
// the install script from these parameters alone (InstallArguments).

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
    // The serial devices of the lines driven over RS-232C, by the names the rule matches: the
    // kernel name ("ttyUSB0") or the link below /dev ("serial/by-id/...").
    std::vector<std::string> serial;
    // What the user is told: the refusal of a line's link settings (the link then keeps its
    // defaults, and so does the rule), or a line's port that no rule can name (file: port).
    std::vector<std::string> refused;
};

// "vvvv:pppp" in hexadecimal, read by the machine link's own reader: up to four digits on each
// side, nothing after.
bool ParseUsbId(const std::string& text, UsbId& id);

// The name a rule matches a serial port by, as the install script takes it: "/dev/" and a kernel
// name of "tty", letters and digits ("ttyUSB0", "ttyACM1", "ttyS0"; no console), or a link of
// /dev/serial/by-id/ or /dev/serial/by-path/ whose name holds letters, digits and "_.:-" and does
// not begin with "."; empty for any other port, so nothing in a setting can widen the rule.
std::string SerialDeviceName(const std::string& port);

// The devices of the line folders in the shared data folder that hold a PCNATIV.SYS, in the
// folders' order, read by the machine link's own reader of section Link: a line whose Port is
// "USB" (or unset) reaches its UsbDevice, or the link's default device when the key is missing
// or unusable; any other Port is a serial device. With no such line, the default device alone.
MachineDevices ReadMachineDevices(const std::string& shared_folder);

// The install script's arguments for the devices: "--usb" vvvv:pppp, "--tty" name, each device
// once, in the order of MachineDevices.
std::vector<std::string> InstallArguments(const MachineDevices& devices);
