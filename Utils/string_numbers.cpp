// The program's own strict text-to-number conversions and the reader of scaled numbers.

#include "Utils/stringutils.h"

#include "platform/sysutils.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace cutils {

namespace {

const char* const kIllegalNumber = "string to double convert error: illegal number";
const char* const kIllegalInteger = "string to int convert error: illegal string";

struct IntegerRules {
    bool minus_signs;   // leading minus signs allowed (an odd count negates)
    bool skip_control;  // control characters are skipped instead of rejected
    bool stop_at_point; // a "." ends the text; what follows is ignored
};

bool is_control(char c) {
    return static_cast<unsigned char>(c) < 32;
}

// Reads [blanks and minus signs] digits [blanks]. A blank after the digits ends the number:
// the fixed-width fields that these texts come from pad with blanks on either side.
int scan_integer(const std::string& text, const IntegerRules& rules) {
    enum class Phase { Leading, Digits, Trailing } phase = Phase::Leading;
    double sum = 0.0;
    int minus_signs = 0;
    for (const char c : text) {
        if (c == '.' && rules.stop_at_point)
            break;
        if (is_control(c)) {
            if (!rules.skip_control)
                throw EConvertError(kIllegalInteger);
            continue;
        }
        if (c == ' ') {
            if (phase == Phase::Digits)
                phase = Phase::Trailing;
            continue;
        }
        if (c == '-' && rules.minus_signs && phase == Phase::Leading) {
            ++minus_signs;
            continue;
        }
        if (c < '0' || c > '9' || phase == Phase::Trailing)
            throw EConvertError(kIllegalInteger);
        phase = Phase::Digits;
        sum = sum * 10.0 + (c - '0');
    }
    if (minus_signs % 2 == 1)
        sum = -sum;
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max())
        throw EConvertError(kIllegalInteger);
    return static_cast<int>(sum);
}

struct Scale {
    char letter;
    double factor;
};

constexpr Scale kScales[] = {{'k', 1e3},   {'K', 1e3},  {'m', 1e-3}, {'c', 1e-2}, {'C', 1e-2},
                             {'u', 1e-6},  {'U', 1e-6}, {'n', 1e-9}, {'N', 1e-9}, {'p', 1e-12},
                             {'P', 1e-12}, {'M', 1e6},  {'G', 1e9}};

bool scale_of(char letter, double& factor) {
    for (const Scale& scale : kScales) {
        if (scale.letter == letter) {
            factor = scale.factor;
            return true;
        }
    }
    return false;
}

std::string without(const std::string& text, const std::string& word, bool ignore_case,
                    bool* found = nullptr) {
    std::string out = text;
    const int count = ReplaceAllEx(word, text, "", out, ignore_case);
    if (found)
        *found = count > 0;
    return out;
}

bool is_number_char(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// Collects the number text and the multiplier of a text without unit words; false when the
// number has a second exponent or a third minus sign.
bool split_scaled(const std::string& text, std::string& number, double& multiplier) {
    int exponents = 0;
    int minus_signs = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        double factor = 1.0;
        if (multiplier == 1.0 && scale_of(c, factor)) {
            multiplier = factor;
            if (c == 'M')
                ++i; // "M" is read together with the letter after it
            continue;
        }
        if (!is_number_char(c))
            break;
        if ((c == 'e' || c == 'E') && ++exponents > 1)
            return false;
        if (c == '-' && ++minus_signs > 2)
            return false;
        number += c;
    }
    return true;
}

} // namespace

double StringToDouble(const char* text) {
    if (text == nullptr || *text == '\0')
        return 0.0;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || (errno == ERANGE && std::isinf(value)))
        throw EConvertError(kIllegalNumber);
    return value;
}

int StringToInt(const std::string& text, bool strict) {
    return scan_integer(text, IntegerRules{true, !strict, true});
}

int CStrToInt(const char* text) {
    if (text == nullptr)
        return 0;
    return scan_integer(text, IntegerRules{false, false, false});
}

bool ParseScaledNumber(const std::string& text, double& out) {
    if (text.empty() || text == "NA")
        return false;
    std::string rest = text;
    for (const char* unit : {"sec", "s", "ohm", "h"})
        rest = without(rest, unit, true);
    rest = without(rest, "F", false);
    bool mega = false;
    rest = without(rest, "meg", true, &mega);

    double multiplier = mega ? 1e6 : 1.0;
    std::string number;
    if (!split_scaled(rest, number, multiplier) || number.empty())
        return false;
    double value = 0.0;
    if (!TryStrToFloat(number, value))
        return false;
    out = value * multiplier;
    return true;
}

} // namespace cutils
