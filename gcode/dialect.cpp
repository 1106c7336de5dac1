#include "gcode/dialect.h"

#include <algorithm>
#include <cctype>

namespace gcode {

namespace {

const TDialectTraits kDialects[] = {
    {TDialect::Grbl, "grbl", "GRBL 1.1", false, "M0", false, "(", "", "M30"},
    {TDialect::LinuxCnc, "linuxcnc", "LinuxCNC", true, "", true, "(MSG, ", "G64 P0.002", "M2"},
    {TDialect::Ngc, "ngc", "RS-274/NGC", true, "M0", true, "(", "G61", "M2"},
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

const TDialectTraits& DialectTraits(TDialect dialect) {
    for (const TDialectTraits& traits : kDialects)
        if (traits.dialect == dialect)
            return traits;
    return kDialects[0];
}

std::vector<TDialect> AllDialects() {
    std::vector<TDialect> all;
    for (const TDialectTraits& traits : kDialects)
        all.push_back(traits.dialect);
    return all;
}

bool DialectOfKey(const std::string& key, TDialect& dialect) {
    const std::string wanted = lower(key);
    for (const TDialectTraits& traits : kDialects)
        if (wanted == traits.key) {
            dialect = traits.dialect;
            return true;
        }
    return false;
}

} // namespace gcode
