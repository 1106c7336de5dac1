#pragma once

// What the running system says about itself: the distribution from /etc/os-release (else
// /usr/lib/os-release) and the kernel and machine from uname.

#include <map>
#include <string>

namespace platform {

struct OperatingSystemInfo {
    std::string pretty_name;    // "Debian GNU/Linux 12 (bookworm)"; empty when unknown
    std::string kernel_name;    // "Linux"
    std::string kernel_release; // "6.1.0-18-amd64"
    std::string machine;        // "x86_64"
};

// The KEY=value lines of an os-release file; values lose their quotes and escapes.
std::map<std::string, std::string> parse_os_release(const std::string& text);
// The distribution's display name from parsed os-release fields: PRETTY_NAME, else NAME and
// VERSION.
std::string os_release_name(const std::map<std::string, std::string>& fields);
// The fields of /etc/os-release, else of /usr/lib/os-release; empty when neither is readable.
std::map<std::string, std::string> read_os_release();
// False when the kernel could not be asked.
bool read_operating_system_info(OperatingSystemInfo& info);

} // namespace platform
