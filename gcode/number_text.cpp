#include "gcode/number_text.h"

#include <cmath>
#include <cstdlib>

namespace gcode {

namespace {

constexpr long long kPerUnit = 1000;
constexpr int kDecimals = 3;

} // namespace

long long Thousandths(double value) {
    return std::llround(value * kPerUnit);
}

double RoundedValue(double value) {
    return static_cast<double>(Thousandths(value)) / kPerUnit;
}

std::string NumberText(double value) {
    const long long thousandths = Thousandths(value);
    const unsigned long long magnitude =
        static_cast<unsigned long long>(thousandths < 0 ? -thousandths : thousandths);
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / kPerUnit);
    unsigned long long fraction = magnitude % kPerUnit;
    if (fraction == 0)
        return text;
    std::string digits = std::to_string(fraction);
    digits.insert(0, static_cast<std::size_t>(kDecimals) - digits.size(), '0');
    while (digits.back() == '0')
        digits.pop_back();
    return text + "." + digits;
}

} // namespace gcode
