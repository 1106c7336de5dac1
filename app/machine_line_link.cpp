/*
 * Reads, checks and writes the port and baud rate in a machine line's link file. Reading starts
 * from the machine kind's defaults and lets the file override them. Checking returns the first
 * fault it finds, and writing checks nothing itself, so a link has to pass CheckLineLink
 * beforehand.
 */
#include "app/machine_line_link.h"

#include "machine/command_line.h"
#include "machine/link_settings.h"
#include "mware/machine_run_state.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The seeds' machines are reached over their USB pipes unless the line names a serial port.
constexpr const char* kSeedsUsbPort = "USB";
constexpr int kSeedsBaudRate = 38400;
constexpr int kGrblBaudRate = 115200;

bool offered_rate(int rate) {
    return std::find(std::begin(kLineBaudRates), std::end(kLineBaudRates), rate) !=
           std::end(kLineBaudRates);
}

} // namespace

TLineLink DefaultLineLink(machine::TMachineKind kind) {
    switch (kind) {
    case machine::TMachineKind::Grbl:
        return {"", kGrblBaudRate};
    case machine::TMachineKind::Seeds:
        break;
    }
    return {kSeedsUsbPort, kSeedsBaudRate};
}

std::string LineLinkFile(const std::string& line_folder) {
    return platform::join_path(line_folder, mware::pc_native_file_name);
}

TLineLink ReadLineLink(const std::string& line_folder, machine::TMachineKind kind) {
    // Kept apart from settings, so that a read failing midway gives back the untouched pair and
    // not a mix of file and default values.
    const TLineLink defaults = DefaultLineLink(kind);
    machine::TLinkSettings settings;
    settings.Port = defaults.Port;
    settings.BaudRate = defaults.BaudRate;
    try {
        machine::ReadLinkSettings(TMemIniFile(LineLinkFile(line_folder)), settings);
    } catch (const Exception&) {
        // An unreadable file or a refused port: the dialog offers the defaults to mend it.
        return defaults;
    }
    return {settings.Port, settings.BaudRate};
}

TLineLinkFault CheckLineLink(const TLineLink& link, machine::TMachineKind kind,
                             bool (*device_exists)(const std::string& path)) {
    if (link.Port.empty())
        return TLineLinkFault::NoPort;
    if (machine::ControlCharacterAt(link.Port) != std::string_view::npos)
        return TLineLinkFault::BadPort;
    // "USB" is no path, so it skips the lookup, but on the seeds' lines only: on a GRBL line the
    // same text is looked up as a device.
    const bool usb = kind == machine::TMachineKind::Seeds && link.Port == kSeedsUsbPort;
    if (!usb && !device_exists(link.Port))
        return TLineLinkFault::PortMissing;
    if (!offered_rate(link.BaudRate))
        return TLineLinkFault::BadRate;
    return TLineLinkFault::None;
}

bool DeviceExists(const std::string& path) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined counts as absent instead of
    // throwing.
    return std::filesystem::exists(path, error);
}

bool WriteLineLink(const std::string& line_folder, const TLineLink& link, std::string& error) {
    try {
        platform::make_directories(line_folder);
        // Loaded before the two keys are set, because UpdateFile writes the whole file and the
        // other keys must survive.
        TMemIniFile ini(LineLinkFile(line_folder));
        ini.WriteString(machine::kLinkSection, "Port", link.Port);
        ini.WriteInteger(machine::kLinkSection, "BaudRate", link.BaudRate);
        ini.UpdateFile();
    } catch (const Exception& failure) {
        error = failure.what();
        return false;
    }
    return true;
}
