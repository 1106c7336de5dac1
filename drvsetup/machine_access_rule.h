#pragma once

// The udev rule that gives the user at the seat access to the machine's USB device and to the
// USB serial adaptors of the machine lines driven over RS-232C. The devices are named by
// vendor:product in the machine link settings, the same setting by which the machine link finds
// the device, so the rule and the link cannot disagree.

#include <string>
#include <vector>

// The machine link settings in the shared data folder, and where they name the devices.
inline constexpr const char* kMachineLinkSettingsFile = "MachineLink.ini";
inline constexpr const char* kUsbSection = "USB";
inline constexpr const char* kMachineDeviceKey = "Device";
inline constexpr const char* kSerialAdaptorsKey = "SerialAdaptors";

struct UsbId {
    std::string vendor;  // four lower-case hexadecimal digits
    std::string product; // four lower-case hexadecimal digits
};

struct MachineDevices {
    UsbId machine;
    std::vector<UsbId> serial_adaptors;
};

// "vvvv:pppp" in hexadecimal, either letter case, blanks around it ignored.
bool ParseUsbId(const std::string& text, UsbId& id);

// Reads the devices from the settings file; false with a reason naming the file and the key
// when the file cannot be read or a device is not written as vendor:product.
bool ReadMachineDevices(const std::string& settings_file, MachineDevices& devices,
                        std::string& reason);

// The rule file's text: a comment, the machine's USB device, then one line per serial adaptor.
std::string MachineAccessRule(const MachineDevices& devices);
