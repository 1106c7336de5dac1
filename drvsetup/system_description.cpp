#include "drvsetup/system_description.h"

namespace {

std::string field(const std::map<std::string, std::string>& fields, const char* key) {
    const auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

std::string first_of(const std::map<std::string, std::string>& fields, const char* key,
                     const char* fallback) {
    const std::string value = field(fields, key);
    return value.empty() ? field(fields, fallback) : value;
}

std::string arch_of(const std::string& machine) {
    if (machine == "x86_64")
        return "x64";
    if (machine.size() == 4 && machine[0] == 'i' && machine.compare(2, 2, "86") == 0 &&
        machine[1] >= '3' && machine[1] <= '6')
        return "x86";
    return "";
}

} // namespace

SystemDescription DescribeSystem(const std::map<std::string, std::string>& os_release,
                                 const platform::OperatingSystemInfo& kernel) {
    SystemDescription description;
    description.name = first_of(os_release, "NAME", "PRETTY_NAME");
    description.edition = first_of(os_release, "VERSION", "VERSION_ID");
    description.level = kernel.kernel_name;
    if (!kernel.kernel_release.empty())
        description.level += (description.level.empty() ? "" : " ") + kernel.kernel_release;
    description.arch = arch_of(kernel.machine);
    description.machine = kernel.machine;
    return description;
}

bool GetOSInfo(std::string& name, std::string& edition, std::string& level, std::string& arch,
               std::string& machine) {
    platform::OperatingSystemInfo kernel;
    const bool asked = platform::read_operating_system_info(kernel);
    const SystemDescription description = DescribeSystem(platform::read_os_release(), kernel);
    name = description.name;
    edition = description.edition;
    level = description.level;
    arch = description.arch;
    machine = description.machine;
    return asked;
}
