#include "app/serial_port_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The device names a USB serial adapter or a CDC-ACM controller (most GRBL boards) gets.
constexpr const char* kAdapterPrefixes[] = {"ttyUSB", "ttyACM"};

bool is_adapter(const std::string& name) {
    return std::any_of(std::begin(kAdapterPrefixes), std::end(kAdapterPrefixes),
                       [&](const char* prefix) { return name.rfind(prefix, 0) == 0; });
}

// The entries of a folder whose name passes, as full paths; none when it cannot be read.
template <typename Keep> std::vector<std::string> entries(const fs::path& folder, Keep keep) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (keep(it->path().filename().string()))
            found.push_back(it->path().string());
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

std::vector<std::string> ListSerialPorts(const std::string& device_folder) {
    const fs::path dev(device_folder);
    std::vector<std::string> ports =
        entries(dev / "serial" / "by-id", [](const std::string&) { return true; });
    if (ports.empty())
        ports = entries(dev, is_adapter);
    return ports;
}
