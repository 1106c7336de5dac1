#include "app/os_description.h"

namespace {

std::string architecture_of(const std::string& machine) {
    if (machine == "x86_64" || machine == "amd64")
        return "x64";
    if (machine == "i386" || machine == "i486" || machine == "i586" || machine == "i686")
        return "x86";
    if (machine == "aarch64" || machine == "arm64")
        return "ARM64";
    return machine;
}

} // namespace

void DescribeOperatingSystem(const platform::OperatingSystemInfo& info, std::string& name,
                             std::string& edition, std::string&, std::string& architecture) {
    name = info.pretty_name.empty() ? info.kernel_name : info.pretty_name;
    edition = info.kernel_name + " " + info.kernel_release;
    architecture = architecture_of(info.machine);
}

bool DescribeOperatingSystem(std::string& name, std::string& edition, std::string& service_pack,
                             std::string& architecture) {
    platform::OperatingSystemInfo info;
    if (!platform::read_operating_system_info(info))
        return false;
    DescribeOperatingSystem(info, name, edition, service_pack, architecture);
    return true;
}
