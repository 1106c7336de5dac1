#pragma once

// Keys of the settings files that number their entries: a name followed by the number with at
// least three digits ("HOLENO007", "ArtworkNo012Code"), as printf's "%03d" writes it (a minus
// sign counts as one of the three places: "-05"). Built without printf, since readers and
// writers build one key for each of the hundreds of entries in a file.

#include <charconv>
#include <string>
#include <string_view>

namespace mware {

inline std::string numbered_key(std::string_view name, long long number) {
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const bool negative = number < 0;
    const char* const first = digits + (negative ? 1 : 0);
    const std::size_t count = static_cast<std::size_t>(end - first);
    const std::size_t width = negative ? 2 : 3;
    std::string key;
    key.reserve(name.size() + 4 + count);
    key.append(name);
    if (negative)
        key.push_back('-');
    if (count < width)
        key.append(width - count, '0');
    key.append(first, count);
    return key;
}

} // namespace mware
