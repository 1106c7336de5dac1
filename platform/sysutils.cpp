/*
 * Converts between numbers and text and compares names without regard to ASCII case. The accepted
 * number syntax lives in the two Try functions, which return false and leave the output untouched
 * when the text is refused. The raising forms turn that false into EConvertError and the Def forms
 * turn it into the caller's fallback, so a change to a Try function changes all three. In the
 * other direction, FloatToStr takes printf's scientific form apart and lays the digits out again.
 */
#include "platform/sysutils.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trimmed(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_blank(text[first]))
        ++first;
    while (last > first && is_blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts [sign] digits [. digits] [e [sign] digits] with at least one mantissa digit; rejects
// the hexadecimal, "inf" and "nan" forms that strtod would also take.
bool is_decimal_number(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && is_digit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i]))
            ++i, ++digits;
    }
    // "5." and ".5" pass, while an empty text, "." and "e5" stop here.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponent_digits = 0;
        while (i < text.size() && is_digit(text[i]))
            ++i, ++exponent_digits;
        if (exponent_digits == 0)
            return false;
    }
    // The whole text must be used up, so "1.5x" fails. This is also why the strtod call needs no
    // end pointer.
    return i == text.size();
}

} // namespace

bool TryStrToFloat(const std::string& text, double& value) {
    const std::string number = trimmed(text);
    if (!is_decimal_number(number))
        return false;
    // strtod follows the C locale, which the programs never change: the point is the separator.
    errno = 0;
    const double parsed = std::strtod(number.c_str(), nullptr);
    // ERANGE is also set on underflow, so infinity is tested too: "1e999" is refused, but "1e-999"
    // is accepted as a value at or next to zero.
    if (errno == ERANGE && std::isinf(parsed))
        return false;
    value = parsed;
    return true;
}

double StrToFloat(const std::string& text) {
    double value = 0.0;
    if (!TryStrToFloat(text, value))
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

double StrToFloatDef(const std::string& text, double fallback) {
    double value = 0.0;
    return TryStrToFloat(text, value) ? value : fallback;
}

// Blanks are skipped only in front: "12 " fails at its last character, unlike in TryStrToFloat.
// The sign comes before the base prefix, so "-$1F" is -31 and "$-1F" is refused.
bool TryStrToInt(const std::string& text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Texts without a digit end here: "", "-", "$" and "0x".
    if (i == text.size())
        return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (is_digit(c))
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        magnitude = magnitude * base + digit;
        // One more than the largest int is let through because "-2147483648" needs it; the same
        // digits without the minus are refused by the signed check after the loop. Testing after
        // each digit keeps the long long from overflowing however long the text is.
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const long long signed_value = negative ? -magnitude : magnitude;
    if (signed_value > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signed_value);
    return true;
}

int StrToInt(const std::string& text) {
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

int StrToIntDef(const std::string& text, int fallback) {
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

std::string FloatToStr(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // Negative zero compares equal too, so it gives "0" and not "-0".
    if (value == 0.0)
        return "0";

    // 15 significant digits, then decide the form from the decimal exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    std::string text = buffer;
    const std::size_t e = text.find('e');
    // The exponent is read from the rounded text, not computed from the value: 999999999999999.9
    // rounds to 1.00000000000000e+15 and so takes the scientific form, "1E15".
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);
    const bool negative = mantissa[0] == '-';
    if (negative)
        mantissa.erase(0, 1);
    std::string digits = mantissa.substr(0, 1) + mantissa.substr(2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string result;
    if (exponent >= 15 || exponent < -5) {
        result = digits.substr(0, 1);
        if (digits.size() > 1)
            result += "." + digits.substr(1);
        result += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        // 0.00123 has the digits "123" and exponent -3, so two zeros go in between: "0.00123".
        result = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const std::size_t integer_digits = static_cast<std::size_t>(exponent) + 1;
        // 1500 has the digits "15" and four integer places, so it is padded to "1500"; 12.5 has
        // "125" and two places, so it is split into "12.5".
        if (digits.size() <= integer_digits) {
            result = digits + std::string(integer_digits - digits.size(), '0');
        } else {
            result = digits.substr(0, integer_digits) + "." + digits.substr(integer_digits);
        }
    }
    return negative ? "-" + result : result;
}

std::string IntToStr(long long value) {
    return std::to_string(value);
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, byte by byte and independently of the locale; other letters in
        // UTF-8 text must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}
