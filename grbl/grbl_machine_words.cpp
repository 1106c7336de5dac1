#include "grbl/grbl_machine_words.h"

#include "gcode/number_text.h"
#include "mware/spindle_speed.h"

namespace grbl {

std::string Millimetres(double mm) {
    return gcode::NumberText(mm);
}

std::string SafeHeightLine(double height) {
    return MoveLine(false, std::nullopt, std::nullopt, height);
}

std::string MoveLine(bool cut, std::optional<double> x, std::optional<double> y,
                     std::optional<double> z, std::optional<double> feed) {
    std::string line = cut ? "G1" : "G0";
    const auto word = [&line](char letter, std::optional<double> value) {
        if (value)
            line += std::string(" ") + letter + gcode::NumberText(*value);
    };
    word('X', x);
    word('Y', y);
    word('Z', z);
    word('F', feed);
    return line;
}

std::string SpindleLine(bool on, int speed) {
    return on ? "M3 S" + std::to_string(mware::RpmOfSpindleUnits(speed)) : "M5";
}

} // namespace grbl
