#include "grbl/grbl_axes.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace grbl {

bool ParseNumber(std::string_view text, double& value) {
    // strtod also takes hexadecimal, "inf" and "nan": a controller never sends them.
    if (text.empty() || text.find_first_not_of("+-.0123456789") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno != 0 || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ParseNumbers(std::string_view text, double* values, int count) {
    for (int i = 0; i < count; ++i) {
        const std::size_t comma = text.find(',');
        const bool last = i + 1 == count;
        if (last != (comma == std::string_view::npos))
            return false;
        if (!ParseNumber(text.substr(0, comma), values[i]))
            return false;
        text = last ? std::string_view() : text.substr(comma + 1);
    }
    return true;
}

bool ParseAxes(std::string_view text, TAxes& axes) {
    double v[3];
    if (!ParseNumbers(text, v, 3))
        return false;
    axes = {v[0], v[1], v[2]};
    return true;
}

} // namespace grbl
