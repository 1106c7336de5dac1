#include "drvsetup/machine_access_rule.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "machine/link_settings.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace {

namespace fs = std::filesystem;

void add_unique(std::vector<UsbId>& ids, const UsbId& id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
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
    } catch (const Exception&) {
        // A file the link cannot read leaves it on its defaults too.
    }
    if (link.Port != "USB") {
        if (std::find(devices.serial_ports.begin(), devices.serial_ports.end(), link.Port) ==
            devices.serial_ports.end())
            devices.serial_ports.push_back(link.Port);
        return;
    }
    add_unique(devices.usb, usb_id(link.UsbVendor, link.UsbProduct));
}

bool plain_name(const std::string& name, const char* extra) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(), [extra](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::strchr(extra, c);
    });
}

// The match of a serial device: KERNEL for /dev/name, SYMLINK for a link below /dev; empty for
// any other name.
std::string serial_match(const std::string& port) {
    const std::string dev = "/dev/";
    if (port.compare(0, dev.size(), dev) != 0)
        return "";
    const std::string rest = port.substr(dev.size());
    if (rest.find('/') == std::string::npos)
        return plain_name(rest, "_") ? "KERNEL==\"" + rest + "\"" : "";
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t slash = std::min(rest.find('/', start), rest.size());
        if (!plain_name(rest.substr(start, slash - start), "_.:-"))
            return "";
        start = slash + 1;
    }
    return "SYMLINK==\"" + rest + "\"";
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

std::string MachineAccessRule(const MachineDevices& devices) {
    // TAG "uaccess" hands the device to the user at the seat (systemd-logind), for as long as
    // that user is logged in there; no group membership and no world-writable mode is needed.
    std::string rule = "# Access of the logged-in user to the milling machine (QX Path drvsetup)\n";
    for (const UsbId& id : devices.usb)
        rule += "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"" + id.vendor + "\", ATTR{idProduct}==\"" +
                id.product + "\", TAG+=\"uaccess\"\n";
    for (const std::string& port : devices.serial_ports) {
        const std::string match = serial_match(port);
        if (!match.empty())
            rule += "SUBSYSTEM==\"tty\", " + match + ", TAG+=\"uaccess\"\n";
    }
    return rule;
}
