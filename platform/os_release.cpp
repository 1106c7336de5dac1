#include "platform/os_release.h"

#include <sys/utsname.h>

#include "platform/file_io.h"

namespace platform {

namespace {

std::string unquote(const std::string& value) {
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') ||
        value.back() != value.front())
        return value;
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        out += value[i];
    }
    return out;
}

} // namespace

std::map<std::string, std::string> parse_os_release(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos || equals == 0)
            continue;
        fields[line.substr(0, equals)] = unquote(line.substr(equals + 1));
    }
    return fields;
}

std::string os_release_name(const std::map<std::string, std::string>& fields) {
    const auto get = [&fields](const char* key) {
        const auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    };
    if (!get("PRETTY_NAME").empty())
        return get("PRETTY_NAME");
    std::string name = get("NAME");
    if (!get("VERSION").empty())
        name += (name.empty() ? "" : " ") + get("VERSION");
    return name;
}

std::map<std::string, std::string> read_os_release() {
    std::string text;
    if (read_file("/etc/os-release", text) || read_file("/usr/lib/os-release", text))
        return parse_os_release(text);
    return {};
}

bool read_operating_system_info(OperatingSystemInfo& info) {
    info.pretty_name = os_release_name(read_os_release());
    struct utsname names {};
    if (uname(&names) != 0)
        return false;
    info.kernel_name = names.sysname;
    info.kernel_release = names.release;
    info.machine = names.machine;
    return true;
}

} // namespace platform
