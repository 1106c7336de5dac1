#pragma once

// Formats that come from files or settings are checked before printf sees them: every
// conversion must fit the argument at its place, so a text such as "%s" can never be fed an
// integer. A signature names the arguments in order: 'i' an integer, 'f' a real, 's' a text.

#include <cstdint>
#include <type_traits>

// 1 when the conversions of the format take the arguments of the signature in order (the
// format may use fewer arguments than the signature names, never more or others).
int32_t fmt_matches(const char* format, const char* signature);

template <typename T> constexpr char fmt_type_code() {
    using U = std::decay_t<T>;
    if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
        return sizeof(U) <= 4 ? 'i' : 'l';
    else if constexpr (std::is_floating_point_v<U>)
        return 'f';
    else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
        return 's';
    else
        return '?';
}

// The signature of an argument list, e.g. "is" for (int, const char*).
template <typename... Args> struct fmt_signature {
    static constexpr char text[sizeof...(Args) + 1] = {fmt_type_code<Args>()..., '\0'};
};
