// printf's "%.*f" and "%g" texts of a double without the format machinery. Most numbers a
// writer prints are coordinates of a few decimals: a double is m * 2^e exactly, so the value
// in units of the last decimal is the integer m * 10^d shifted by e, and rounding it to the
// nearest unit (halves to even, as printf rounds the exact value in the default rounding
// mode) needs neither a decimal expansion nor floating point. What does not fit that (large
// counts, NaN, infinities, "%g"'s exponent form) goes to std::to_chars with the precision,
// which by definition writes printf's characters in the C locale.

#include "Utils/utils_math.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

namespace cutils {

namespace {

using wide = unsigned __int128;

// printf reads a negative precision as none given.
constexpr int kDefaultPrecision = 6;
// The longest "%.*f" text of a double before its decimals: sign, 309 integer digits, point.
constexpr std::size_t kLongestFixedInteger = 1 + 309 + 1;
// "-1.23457e-308" is the longest six-digit "%g" text.
constexpr std::size_t kLongestGeneralText = 16;

// The binary form of a double: 52 stored mantissa bits, an exponent biased by 1023.
constexpr int kMantissaBits = 52;
constexpr int kExponentBias = 1023;
constexpr int kExponentMask = 0x7ff;
// Units counted in 64 bits: at most 19 digits, so at most 18 decimals (m * 10^18 < 2^113).
constexpr int kMostUnitDecimals = 18;
constexpr std::uint64_t kMostUnits = 9'999'999'999'999'999'999u;
constexpr int kWideBits = 128;

// "%g" prints six significant digits; its fixed form serves exponents -4 to 5.
constexpr int kGeneralDigits = 6;
constexpr int kLowestFixedExponent = -4;
constexpr std::uint64_t kLowestSixDigits = 100'000, kAboveSixDigits = 1'000'000;
// The powers of ten from 10^-5 to 10^6: a first guess of the decimal exponent, which the
// rounding then corrects by one where the guess was off.
constexpr int kLowestTabledExponent = -5;
constexpr double kPowersOfTen[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

constexpr std::uint64_t kTenToThe[kMostUnitDecimals + 1] = {1u,
                                                            10u,
                                                            100u,
                                                            1'000u,
                                                            10'000u,
                                                            100'000u,
                                                            1'000'000u,
                                                            10'000'000u,
                                                            100'000'000u,
                                                            1'000'000'000u,
                                                            10'000'000'000u,
                                                            100'000'000'000u,
                                                            1'000'000'000'000u,
                                                            10'000'000'000'000u,
                                                            100'000'000'000'000u,
                                                            1'000'000'000'000'000u,
                                                            10'000'000'000'000'000u,
                                                            100'000'000'000'000'000u,
                                                            1'000'000'000'000'000'000u};

// |value| * 10^decimals rounded to the nearest integer, halves to even; nothing for a value
// that is not finite or whose count does not fit.
std::optional<std::uint64_t> rounded_units(double value, int decimals) {
    if (decimals < 0 || decimals > kMostUnitDecimals)
        return std::nullopt;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> kMantissaBits) & kExponentMask;
    if (biased == kExponentMask)
        return std::nullopt;
    const std::uint64_t stored = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
    // Subnormals have no hidden bit and the exponent of the smallest normal.
    const std::uint64_t mantissa =
        biased == 0 ? stored : stored | std::uint64_t{1} << kMantissaBits;
    const int exponent = (biased == 0 ? 1 : biased) - kExponentBias - kMantissaBits;
    const wide scaled = static_cast<wide>(mantissa) * kTenToThe[decimals];
    wide units = 0;
    if (exponent >= 0) {
        // A value of 2^52 or more: only small shifts keep its count within 19 digits.
        if (exponent >= kWideBits / 2 || scaled > (wide{kMostUnits} >> exponent))
            return std::nullopt;
        units = scaled << exponent;
    } else {
        const int shift = -exponent;
        // m * 10^18 < 2^113: below half a unit whenever the shift is this large.
        if (shift >= kWideBits)
            return std::uint64_t{0};
        units = scaled >> shift;
        const wide rest = scaled - (units << shift);
        const wide half = wide{1} << (shift - 1);
        if (rest > half || (rest == half && (units & 1) != 0))
            ++units;
    }
    if (units > kMostUnits)
        return std::nullopt;
    return static_cast<std::uint64_t>(units);
}

// The digits of a count of units with the point before the last `decimals` of them and at
// least one digit before it, after a sign for a negative value; the length.
std::size_t place_units(std::uint64_t units, int decimals, bool negative, char* text) {
    char digits[24];
    const std::size_t written =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, units).ptr - digits);
    const std::size_t fraction = static_cast<std::size_t>(decimals);
    const std::size_t width = std::max(written, fraction + 1);
    const std::size_t zeros = width - written;
    std::size_t length = 0;
    if (negative)
        text[length++] = '-';
    for (std::size_t k = 0; k < width; ++k) {
        if (fraction > 0 && k == width - fraction)
            text[length++] = '.';
        text[length++] = k < zeros ? '0' : digits[k - zeros];
    }
    return length;
}

// A finished text cut to what snprintf leaves in a buffer of the capacity, NUL ended.
std::size_t cut_to_capacity(const char* text, std::size_t length, char* out, std::size_t capacity) {
    if (capacity == 0)
        return 0;
    const std::size_t kept = std::min(length, capacity - 1);
    std::memmove(out, text, kept);
    out[kept] = '\0';
    return kept;
}

// to_chars straight into the caller's buffer when the text fits, else into a buffer long
// enough for any text and then cut to the capacity.
template <class Convert>
std::size_t print_by_to_chars(char* out, std::size_t capacity, std::size_t longest,
                              const Convert& convert) {
    if (capacity > 1) {
        const std::to_chars_result direct = convert(out, out + capacity - 1);
        if (direct.ec == std::errc()) {
            *direct.ptr = '\0';
            return static_cast<std::size_t>(direct.ptr - out);
        }
    }
    std::string whole(longest, '\0');
    const std::to_chars_result full = convert(whole.data(), whole.data() + whole.size());
    return cut_to_capacity(whole.data(), static_cast<std::size_t>(full.ptr - whole.data()), out,
                           capacity);
}

// The "%g" text in fixed form, or nothing where printf takes the exponent form (or the value
// is zero or not finite).
std::optional<std::size_t> general_by_units(double value, char* text) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= kPowersOfTen[0]) || !(magnitude < kPowersOfTen[std::size(kPowersOfTen) - 1]))
        return std::nullopt;
    int exponent = static_cast<int>(std::upper_bound(std::begin(kPowersOfTen),
                                                     std::end(kPowersOfTen), magnitude) -
                                    std::begin(kPowersOfTen)) -
                   1 + kLowestTabledExponent;
    // The exponent is that of the value rounded to six digits: a guess off by one (the table's
    // powers are not exact) or a rounding up to the next power moves it.
    std::uint64_t units = 0;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 3)
            return std::nullopt;
        const std::optional<std::uint64_t> rounded =
            rounded_units(magnitude, kGeneralDigits - 1 - exponent);
        if (!rounded)
            return std::nullopt;
        units = *rounded;
        if (units < kLowestSixDigits) {
            --exponent;
        } else if (units > kAboveSixDigits) {
            ++exponent;
        } else {
            if (units == kAboveSixDigits) {
                ++exponent;
                units = kLowestSixDigits;
            }
            break;
        }
    }
    if (exponent < kLowestFixedExponent || exponent >= kGeneralDigits)
        return std::nullopt;
    std::size_t length = place_units(units, kGeneralDigits - 1 - exponent, value < 0, text);
    // "%g" drops the fraction's trailing zeros, and the point with them.
    if (std::memchr(text, '.', length) != nullptr) {
        while (text[length - 1] == '0')
            --length;
        if (text[length - 1] == '.')
            --length;
    }
    return length;
}

} // namespace

std::size_t print_fixed(double value, int decimals, char* out, std::size_t capacity) {
    const int precision = decimals < 0 ? kDefaultPrecision : decimals;
    if (const std::optional<std::uint64_t> units = rounded_units(value, precision)) {
        char text[48];
        return cut_to_capacity(text, place_units(*units, precision, std::signbit(value), text), out,
                               capacity);
    }
    return print_by_to_chars(
        out, capacity, kLongestFixedInteger + static_cast<std::size_t>(precision),
        [value, precision](char* first, char* last) {
            return std::to_chars(first, last, value, std::chars_format::fixed, precision);
        });
}

std::size_t print_general(double value, char* out, std::size_t capacity) {
    char text[kLongestGeneralText + 8];
    if (const std::optional<std::size_t> length = general_by_units(value, text))
        return cut_to_capacity(text, *length, out, capacity);
    return print_by_to_chars(out, capacity, kLongestGeneralText, [value](char* first, char* last) {
        return std::to_chars(first, last, value, std::chars_format::general, kDefaultPrecision);
    });
}

} // namespace cutils
