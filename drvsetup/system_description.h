#pragma once

// What drvsetup tells the user about the system it installs on: the distribution's name and
// version from os-release, the kernel in the line that names the update level, and the
// architecture, which also chooses the driver folder.

#include <map>
#include <string>

#include "platform/os_release.h"

struct SystemDescription {
    std::string name;    // "Debian GNU/Linux"
    std::string edition; // "12 (bookworm)"
    std::string level;   // the kernel: "Linux 6.1.0-18-amd64"
    std::string arch;    // "x64", "x86" or empty
    std::string machine; // the kernel's own word for the architecture: "x86_64", "aarch64"
};

// NAME (else PRETTY_NAME) and VERSION (else VERSION_ID) of the os-release fields; "x64" for an
// x86_64 kernel, "x86" for i386 to i686, empty for every other architecture.
SystemDescription DescribeSystem(const std::map<std::string, std::string>& os_release,
                                 const platform::OperatingSystemInfo& kernel);

// The running system; false when the kernel could not be asked (the texts it could read are
// set all the same).
bool GetOSInfo(std::string& name, std::string& edition, std::string& level, std::string& arch,
               std::string& machine);
