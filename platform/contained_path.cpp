#include "platform/contained_path.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// The name's parts with "." dropped and ".." taking the part before it away; false when a ".."
// climbs above the start.
bool relative_parts(const std::string& name, std::vector<std::string>& parts) {
    std::string part;
    const auto take = [&]() {
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
        return true;
    };
    for (const char c : name) {
        if (c == '/' || c == '\\') {
            if (!take())
                return false;
        } else {
            part.push_back(c);
        }
    }
    return take();
}

// The path with its links followed; empty when it does not exist.
std::string real_path(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

} // namespace

std::string path_inside_folder(const std::string& folder, const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') == 1)
        return std::string();
    std::vector<std::string> parts;
    if (!relative_parts(name, parts) || parts.empty())
        return std::string();
    std::string path = folder.empty() ? std::string(".") : folder;
    for (const std::string& part : parts)
        path += "/" + part;
    const std::string real = real_path(path);
    if (real.empty())
        return path;
    const std::string base = real_path(folder.empty() ? std::string(".") : folder);
    if (base.empty())
        return std::string();
    const std::string inside = base == "/" ? base : base + "/";
    return real.compare(0, inside.size(), inside) == 0 ? path : std::string();
}

} // namespace platform
