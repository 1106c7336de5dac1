#pragma once

// Little-endian fields of the older program's files at any byte offset (its records are packed,
// so doubles lie at odd offsets): read from and written into byte buffers, whatever the host's
// byte order.

#include <cstdint>
#include <cstring>
#include <string>

namespace tracefile {

template <class T> T get_le(const std::uint8_t* bytes, std::size_t offset) {
    static_assert(sizeof(T) <= 8);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    T value;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&value, &bits, 8);
    } else {
        const auto narrow = [&](auto n) {
            std::memcpy(&value, &n, sizeof(T));
        };
        if constexpr (sizeof(T) == 4)
            narrow(static_cast<std::uint32_t>(bits));
        else if constexpr (sizeof(T) == 2)
            narrow(static_cast<std::uint16_t>(bits));
        else
            narrow(static_cast<std::uint8_t>(bits));
    }
    return value;
}

template <class T> void put_le(std::uint8_t* bytes, std::size_t offset, T value) {
    static_assert(sizeof(T) <= 8);
    std::uint64_t bits = 0;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&bits, &value, 8);
    } else if constexpr (sizeof(T) == 4) {
        std::uint32_t n;
        std::memcpy(&n, &value, 4);
        bits = n;
    } else if constexpr (sizeof(T) == 2) {
        std::uint16_t n;
        std::memcpy(&n, &value, 2);
        bits = n;
    } else {
        std::uint8_t n;
        std::memcpy(&n, &value, 1);
        bits = n;
    }
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The zero-terminated text of a field of `width` bytes (a text filling the field has no end
// byte).
inline std::string get_text(const std::uint8_t* bytes, std::size_t offset, std::size_t width) {
    std::size_t length = 0;
    while (length < width && bytes[offset + length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(bytes + offset), length);
}

} // namespace tracefile
