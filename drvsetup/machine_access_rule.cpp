#include "drvsetup/machine_access_rule.h"

#include <cctype>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/vcl/strings.h"

namespace {

bool hex_word(const std::string& text, std::string& word) {
    if (text.size() != 4)
        return false;
    word.clear();
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return true;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

bool ParseUsbId(const std::string& text, UsbId& id) {
    const std::string value = trimmed(text);
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos)
        return false;
    UsbId parsed;
    if (!hex_word(value.substr(0, colon), parsed.vendor) ||
        !hex_word(value.substr(colon + 1), parsed.product))
        return false;
    id = parsed;
    return true;
}

bool ReadMachineDevices(const std::string& settings_file, MachineDevices& devices,
                        std::string& reason) {
    if (!platform::file_readable(settings_file)) {
        reason = settings_file + ": the file cannot be read";
        return false;
    }
    MachineDevices read;
    try {
        const TMemIniFile ini(settings_file);
        const std::string machine = ini.ReadString(kUsbSection, kMachineDeviceKey, "");
        if (!ParseUsbId(machine, read.machine)) {
            reason = settings_file + ": [" + kUsbSection + "] " + kMachineDeviceKey + "=" +
                     machine + " is not vendor:product in hexadecimal";
            return false;
        }
        TStrings adaptors;
        adaptors.SetCommaText(ini.ReadString(kUsbSection, kSerialAdaptorsKey, ""));
        for (int i = 0; i < adaptors.Count(); ++i) {
            UsbId adaptor;
            if (!ParseUsbId(adaptors[i], adaptor)) {
                reason = settings_file + ": [" + kUsbSection + "] " + kSerialAdaptorsKey +
                         " holds " + adaptors[i] + ", which is not vendor:product in hexadecimal";
                return false;
            }
            read.serial_adaptors.push_back(adaptor);
        }
    } catch (const Exception& e) {
        reason = settings_file + ": " + e.what();
        return false;
    }
    devices = read;
    return true;
}

std::string MachineAccessRule(const MachineDevices& devices) {
    // TAG "uaccess" hands the device to the user at the seat (systemd-logind), for as long as
    // that user is logged in there; no group membership and no world-writable mode is needed.
    std::string rule = "# Access of the logged-in user to the milling machine (QX Path drvsetup)\n";
    rule += "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"" + devices.machine.vendor +
            "\", ATTR{idProduct}==\"" + devices.machine.product + "\", TAG+=\"uaccess\"\n";
    for (const UsbId& adaptor : devices.serial_adaptors)
        rule += "SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"" + adaptor.vendor +
                "\", ATTRS{idProduct}==\"" + adaptor.product + "\", TAG+=\"uaccess\"\n";
    return rule;
}
