/*
 * Scans a format once from left to right, copying plain characters and turning each recognised
 * conversion into text. FormatMessageText cuts out the flags, width and precision, and convert
 * adds a length and letter that fit the stored value before printed hands the result to snprintf.
 * Values are consumed strictly in order, and a directive that is copied unchanged consumes none.
 */
#include "Utils/message_format.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace mware {

namespace {

constexpr const char* kFlags = "-+ #0";
constexpr const char* kIntegerConversions = "diuxXoc";
constexpr const char* kFloatConversions = "fFeEgGaA";

// strchr also finds the terminating zero of the set, so the zero that stands for the end of the
// format has to be refused first.
bool one_of(char c, const char* set) {
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// The value as text when its type does not fit the conversion.
std::string plain_text(const TMessageArgument& argument) {
    if (const auto* text = std::get_if<std::string>(&argument))
        return *text;
    if (const auto* integer = std::get_if<long long>(&argument))
        return std::to_string(*integer);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", std::get<double>(argument));
    return buffer;
}

// printf of one checked conversion, as long as it comes out.
template <class T> std::string printed(const std::string& directive, T value) {
    // The first pass only measures. The buffer then gets one more character for the terminator,
    // which the final resize removes. An error and an empty result both give an empty string.
    const int size = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (size <= 0)
        return {};
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), directive.c_str(), value);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

// One conversion ("%" flags width precision, then the letter) filled with the value.
std::string convert(std::string directive, char conversion, const TMessageArgument& argument) {
    // The letter c counts as known but is never printed as a character: its value goes to
    // plain_text, so 65 comes out as "65".
    if (conversion == 's') {
        if (const auto* text = std::get_if<std::string>(&argument))
            return printed(directive + 's', text->c_str());
    } else if (one_of(conversion, kIntegerConversions) && conversion != 'c') {
        // Integers are stored as long long, hence the added ll: "%05ld" arrives here as "%05",
        // becomes "%05lld" and prints 42 as 00042.
        if (const auto* integer = std::get_if<long long>(&argument))
            return printed(directive + "ll" + conversion, *integer);
    } else if (one_of(conversion, kFloatConversions)) {
        if (const auto* value = std::get_if<double>(&argument))
            return printed(directive + conversion, *value);
    }
    return plain_text(argument);
}

} // namespace

std::string FormatMessageText(const std::string& format,
                              const std::vector<TMessageArgument>& arguments) {
    std::string out;
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // Flags, a width and a precision of at most two digits each: enough for any message.
        std::size_t j = i + 1;
        while (j < format.size() && one_of(format[j], kFlags))
            ++j;
        // The mask keeps the argument of isdigit non-negative for characters above 127. In "%123d"
        // the scan stops at the 3, which is no conversion, so the directive is copied as it
        // stands.
        for (int digits = 0; digits < 2 && j < format.size() && std::isdigit(format[j] & 0xFF);
             ++digits)
            ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            for (int digits = 0; digits < 2 && j < format.size() && std::isdigit(format[j] & 0xFF);
                 ++digits)
                ++j;
        }
        std::string directive = format.substr(i, j - i);
        // Length modifiers are the caller's business: the value's own type decides.
        while (j < format.size() && one_of(format[j], "hlLqjzt"))
            ++j;
        const char conversion = j < format.size() ? format[j] : '\0';
        const bool known = conversion == 's' || one_of(conversion, kIntegerConversions) ||
                           one_of(conversion, kFloatConversions);
        if (!known || next >= arguments.size()) {
            // An unknown letter is left for the next round because it may be a percent sign:
            // "%5%d" copies "%5" and then converts "%d". As j is at least i + 1, the loop moves on
            // in either case.
            out += format.substr(i, (known ? j + 1 : j) - i);
            i = known ? j + 1 : j;
            continue;
        }
        out += convert(directive, conversion, arguments[next++]);
        i = j + 1;
    }
    return out;
}

} // namespace mware
