#pragma once

// The ascending order of a list of numbers as their places, by a least-significant-digit radix
// sort of their bit patterns: a few passes over the list in place of a comparison sort's
// n log n, for lists of hundreds of thousands of keys sorted once each.
//
// A double's bits become an unsigned key that orders as the number does (negative numbers
// below positive ones, -0 just below +0); each pass distributes the places by one byte of the
// keys, lowest first, and a byte that every key shares is skipped. Equal keys keep their
// places' order. NaN has no place in an order; the keys must be numbers, fewer than 2^32 of
// them.

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace usrcl::utility {

// The key of `value` whose unsigned order is the number's order.
inline std::uint64_t radix_key(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return (bits & sign) != 0 ? ~bits : bits | sign;
}

// The places 0 .. size - 1 of `values` in ascending order of their values, equal values in the
// order of their places.
inline std::vector<std::uint32_t> ascending_places(const std::vector<double>& values) {
    constexpr int kDigits = 8;
    constexpr std::size_t kBuckets = 256;
    struct keyed {
        std::uint64_t key;
        std::uint32_t place;
    };
    std::vector<keyed> items(values.size());
    std::array<std::array<std::uint32_t, kBuckets>, kDigits> counts{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint64_t key = radix_key(values[i]);
        items[i] = {key, static_cast<std::uint32_t>(i)};
        for (int d = 0; d < kDigits; ++d)
            ++counts[static_cast<std::size_t>(d)][(key >> (8 * d)) & 0xff];
    }
    std::vector<keyed> spare(items.size());
    for (int d = 0; d < kDigits; ++d) {
        std::array<std::uint32_t, kBuckets>& count = counts[static_cast<std::size_t>(d)];
        const std::uint32_t first_digit =
            items.empty() ? 0 : static_cast<std::uint32_t>((items.front().key >> (8 * d)) & 0xff);
        if (count[first_digit] == items.size())
            continue; // every key has this byte: the pass would move nothing
        std::uint32_t start = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t n = c;
            c = start;
            start += n;
        }
        for (const keyed& item : items)
            spare[count[(item.key >> (8 * d)) & 0xff]++] = item;
        items.swap(spare);
    }
    std::vector<std::uint32_t> places(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        places[i] = items[i].place;
    return places;
}

} // namespace usrcl::utility
