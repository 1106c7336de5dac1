#pragma once

// Keys of the settings files that number their entries: a name followed by the number with at
// least three digits ("HOLENO007", "ArtworkNo012Code"), as printf's "%03d" writes it (a minus
// sign counts as one of the three places: "-05"). Built without printf, since readers and
// writers build one key for each of the hundreds of entries in a file.

#include <charconv>
#include <string>
#include <string_view>

namespace mware {

// Appends the key to text: readers and writers of whole files build every key in one buffer
// that they clear between keys, so that a key costs no allocation.
inline void append_numbered_key(std::string& text, std::string_view name, long long number) {
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const bool negative = number < 0;
    const char* const first = digits + (negative ? 1 : 0);
    const std::size_t count = static_cast<std::size_t>(end - first);
    const std::size_t width = negative ? 2 : 3;
    text.append(name);
    if (negative)
        text.push_back('-');
    if (count < width)
        text.append(width - count, '0');
    text.append(first, count);
}

inline std::string numbered_key(std::string_view name, long long number) {
    std::string key;
    key.reserve(name.size() + 24);
    append_numbered_key(key, name, number);
    return key;
}

} // namespace mware
