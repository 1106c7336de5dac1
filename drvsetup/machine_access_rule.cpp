#include "drvsetup/machine_access_rule.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "machine/link_settings.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace {

namespace fs = std::filesystem;

template <class T> void add_unique(std::vector<T>& items, const T& item) {
    if (std::find(items.begin(), items.end(), item) == items.end())
        items.push_back(item);
}

UsbId usb_id(std::uint16_t vendor, std::uint16_t product) {
    char words[2][8];
    std::snprintf(words[0], sizeof words[0], "%04x", static_cast<unsigned>(vendor));
    std::snprintf(words[1], sizeof words[1], "%04x", static_cast<unsigned>(product));
    return UsbId{words[0], words[1]};
}

UsbId default_device() {
    const machine::TLinkSettings defaults;
    return usb_id(defaults.UsbVendor, defaults.UsbProduct);
}

void read_line(const std::string& file, MachineDevices& devices) {
    machine::TLinkSettings link;
    try {
        const TMemIniFile ini(file);
        machine::ReadLinkSettings(ini, link);
    } catch (const EConvertError& refused) {
        devices.refused.push_back(refused.what());
    } catch (const Exception&) {
        // A file the link cannot read leaves it on its defaults too.
    }
    if (link.Port == "USB") {
        add_unique(devices.usb, usb_id(link.UsbVendor, link.UsbProduct));
        return;
    }
    const std::string name = SerialDeviceName(link.Port);
    if (name.empty())
        devices.refused.push_back(file + ": Port=" + link.Port);
    else
        add_unique(devices.serial, name);
}

// Character classes in ASCII, as the install script checks them, whatever the locale.
bool letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}
bool link_character(char c) {
    return letter(c) || digit(c) || std::string("_.:-").find(c) != std::string::npos;
}

bool all_of_class(const std::string& text, bool (*in_class)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), in_class);
}

// "tty", then letters, then digits: the serial drivers' devices (ttyS0, ttyUSB0, ttyACM0,
// ttyAMA0), never a console (tty1) or the controlling terminal (tty).
bool serial_kernel_name(const std::string& name) {
    const std::string prefix = "tty";
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::size_t digits = name.find_first_of("0123456789", prefix.size());
    return digits != std::string::npos &&
           all_of_class(name.substr(prefix.size(), digits - prefix.size()), letter) &&
           all_of_class(name.substr(digits), digit);
}

bool link_name(const std::string& name) {
    return all_of_class(name, link_character) && name[0] != '.';
}

} // namespace

bool ParseUsbId(const std::string& text, UsbId& id) {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    if (!machine::ParseUsbDevice(text, vendor, product))
        return false;
    id = usb_id(vendor, product);
    return true;
}

std::string SerialDeviceName(const std::string& port) {
    const std::string dev = "/dev/";
    if (port.compare(0, dev.size(), dev) != 0)
        return "";
    const std::string rest = port.substr(dev.size());
    if (serial_kernel_name(rest))
        return rest;
    for (const std::string links : {"serial/by-id/", "serial/by-path/"})
        if (rest.compare(0, links.size(), links) == 0 && link_name(rest.substr(links.size())))
            return rest;
    return "";
}

MachineDevices ReadMachineDevices(const std::string& shared_folder) {
    std::vector<std::string> lines;
    std::error_code error;
    for (fs::directory_iterator it(shared_folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string file = (it->path() / kLineLinkFile).string();
        if (it->is_directory(error) && platform::file_exists(file))
            lines.push_back(file);
    }
    std::sort(lines.begin(), lines.end());
    MachineDevices devices;
    for (const std::string& file : lines)
        read_line(file, devices);
    if (lines.empty())
        devices.usb.push_back(default_device());
    return devices;
}

std::vector<std::string> InstallArguments(const MachineDevices& devices) {
    std::vector<std::string> arguments;
    for (const UsbId& id : devices.usb) {
        arguments.push_back("--usb");
        arguments.push_back(id.vendor + ":" + id.product);
    }
    for (const std::string& name : devices.serial) {
        arguments.push_back("--tty");
        arguments.push_back(name);
    }
    return arguments;
}
