// Numbers that pass through text: rounding, reversed digits and coordinates with an implied
// decimal point.

#include "Utils/stringutils.h"
#include "Utils/utils_math.h"

#include "platform/sysutils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace cutils {

namespace {

constexpr unsigned kMaxRoundingDigits = 1023;
constexpr int kMaxReversedDigits = 100;

// "%.*f" of one double into a text of whatever length it needs.
std::string fixed_text(int precision, double value) {
    // Sign, 309 integer digits, the point and the decimals, and the NUL.
    std::string text(1 + 309 + 1 + static_cast<std::size_t>(precision) + 1, '\0');
    text.resize(print_fixed(value, precision, text.data(), text.size()));
    return text;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Leading zeros omitted: the digits end with the last decimal.
double read_leading_zeros_omitted(const std::string& digits, int decimal_digits) {
    double integer = 0.0;
    for (const char c : digits)
        integer = integer * 10.0 + (c - '0');
    return decimal_digits > 0 ? integer / std::pow(10.0, decimal_digits) : integer;
}

// Trailing zeros omitted: the digits begin with the first integer digit and are padded with
// zeros to the full width of the format.
double read_trailing_zeros_omitted(const std::string& digits, int integer_digits,
                                   int decimal_digits, bool negative) {
    std::string text = negative ? "-" : "";
    if (integer_digits <= 0)
        text += '.';
    const int width = std::max(integer_digits, 0) + std::max(decimal_digits, 0);
    for (int i = 0; i <= width; ++i) {
        const std::size_t index = static_cast<std::size_t>(i);
        text += index < digits.size() ? digits[index] : '0';
        if (i + 1 == integer_digits)
            text += '.';
    }
    return StringToDouble(text.c_str());
}

} // namespace

int calc_round_decimals(const double& value, unsigned digits, double& out) {
    out = value;
    if (digits > kMaxRoundingDigits)
        return 2;
    if (digits == 0)
        return 1;
    const std::string text = fixed_text(static_cast<int>(digits), value);
    out = std::strtod(text.c_str(), nullptr);
    return 0;
}

int calc_reverse_digits(const double& value, int count) {
    if (count > kMaxReversedDigits || count <= 0)
        return 0;
    const std::string text = fixed_text(0, value);
    const std::size_t taken = std::min(text.size(), static_cast<std::size_t>(count));
    const std::string reversed(text.rbegin(), text.rbegin() + static_cast<long>(taken));
    return CStrToInt(reversed.c_str());
}

bool coordinate_text_to_double(const std::string& text, int integer_digits, int decimal_digits,
                               int zero_form, double& value) {
    value = 0.0;
    if (text.find('.') != std::string::npos) {
        try {
            value = StringToDouble(text.c_str());
            return true;
        } catch (const EConvertError&) {
            value = 0.0;
            return false;
        }
    }
    const bool negative = !text.empty() && text.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        if (text[i] != '+')
            digits += text[i];
    }
    if (!std::all_of(digits.begin(), digits.end(), is_digit))
        return false;
    if (zero_form == kLeadingZerosOmitted) {
        const double read = read_leading_zeros_omitted(digits, decimal_digits);
        value = negative ? -read : read;
        return true;
    }
    value = read_trailing_zeros_omitted(digits, integer_digits, decimal_digits, negative);
    return true;
}

std::size_t print_short(double value, char* out, std::size_t capacity) {
    if (value != 0.0)
        return print_general(value, out, capacity);
    // Either zero is "0", never "-0".
    if (capacity == 0)
        return 0;
    const std::size_t length = capacity > 1 ? 1 : 0;
    out[0] = '0';
    out[length] = '\0';
    return length;
}

std::string double_to_string(double value) {
    char buffer[40];
    return std::string(buffer, print_short(value, buffer, sizeof buffer));
}

} // namespace cutils
