/*
 * Turns the table sections of a board file into bytes and back, and checks single table entries.
 * Encoders write each entry at a fixed little-endian offset into a zeroed buffer. Decoders first
 * bring the section to the exact table length, so they can read at the same offsets without a
 * length check, and they accept whatever values they find. Judging those values is left to the
 * IsValid functions, which a loader calls entry by entry with the entry's position.
 */
#include "TraceFile/trace_tables.h"

#include <algorithm>
#include <vector>

#include "TraceFile/trace_bytes.h"

namespace tracefile {

namespace {

constexpr std::size_t kLandSize = 8;
// Packed size: two 16-bit fields, then doubles at offsets 4 and 12. The struct in memory is
// usually padded to more than 20 bytes, so entries are converted field by field and not copied as
// a block.
constexpr std::size_t kApertureSize = 20;
constexpr std::size_t kSizeEntrySize = 10;

// The section's bytes padded with zeros or cut to the table's length.
std::vector<std::uint8_t> table_bytes(const std::string& data, std::size_t length) {
    // The cut may fall inside an entry. With 25 bytes of a size table, entries 0 and 1 are whole,
    // and entry 2 gets its number and three bytes of its size, the rest being zero.
    std::vector<std::uint8_t> bytes(length, 0);
    std::copy_n(data.begin(), std::min(length, data.size()), bytes.begin());
    return bytes;
}

std::string as_text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

bool within(double value, double low, double high) {
    return value >= low && value <= high; // false for NaN
}

} // namespace

std::string EncodeBoardData() {
    std::vector<std::uint8_t> bytes(kBoardDataSize, 0);
    put_le<double>(bytes.data(), 0, 200.0);
    put_le<double>(bytes.data(), 8, 200.0);
    put_le<std::int16_t>(bytes.data(), 48, 1);
    put_le<std::int16_t>(bytes.data(), 50, 1);
    put_le<double>(bytes.data(), 52, 1.0);
    return as_text(bytes);
}

std::string EncodeLands(const TLandTable& table) {
    std::vector<std::uint8_t> bytes(table.size() * kLandSize, 0);
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::uint8_t* at = bytes.data() + i * kLandSize;
        // The width written follows from the field's type, so changing a type in the entry struct
        // changes the file layout as well.
        put_le(at, 0, table[i].number);
        put_le(at, 2, table[i].first);
        put_le(at, 4, table[i].second);
        put_le(at, 6, table[i].third);
    }
    return as_text(bytes);
}

void DecodeLands(const std::string& data, TLandTable& table) {
    const std::vector<std::uint8_t> bytes = table_bytes(data, table.size() * kLandSize);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::uint8_t* at = bytes.data() + i * kLandSize;
        table[i] = {get_le<std::int16_t>(at, 0), get_le<std::int16_t>(at, 2),
                    get_le<std::int16_t>(at, 4), get_le<std::int16_t>(at, 6)};
    }
}

std::string EncodeApertures(const TApertureTable& table) {
    std::vector<std::uint8_t> bytes(table.size() * kApertureSize, 0);
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::uint8_t* at = bytes.data() + i * kApertureSize;
        put_le(at, 0, table[i].number);
        put_le(at, 2, table[i].shape);
        put_le(at, 4, table[i].size1);
        put_le(at, 12, table[i].size2);
    }
    return as_text(bytes);
}

void DecodeApertures(const std::string& data, TApertureTable& table) {
    const std::vector<std::uint8_t> bytes = table_bytes(data, table.size() * kApertureSize);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::uint8_t* at = bytes.data() + i * kApertureSize;
        table[i] = {get_le<std::int16_t>(at, 0), get_le<std::int16_t>(at, 2),
                    get_le<double>(at, 4), get_le<double>(at, 12)};
    }
}

template <std::size_t N> std::string EncodeSizes(const std::array<TSizeEntry, N>& table) {
    std::vector<std::uint8_t> bytes(N * kSizeEntrySize, 0);
    for (std::size_t i = 0; i < N; ++i) {
        put_le(bytes.data() + i * kSizeEntrySize, 0, table[i].number);
        put_le(bytes.data() + i * kSizeEntrySize, 2, table[i].size);
    }
    return as_text(bytes);
}

template <std::size_t N>
void DecodeSizes(const std::string& data, std::array<TSizeEntry, N>& table) {
    const std::vector<std::uint8_t> bytes = table_bytes(data, N * kSizeEntrySize);
    for (std::size_t i = 0; i < N; ++i)
        table[i] = {get_le<std::int16_t>(bytes.data() + i * kSizeEntrySize, 0),
                    get_le<double>(bytes.data() + i * kSizeEntrySize, 2)};
}

// The template bodies are in this source file, so other files can link just the lengths
// instantiated here. A table of another length needs its own pair of lines.
template std::string EncodeSizes<30>(const std::array<TSizeEntry, 30>&);
template std::string EncodeSizes<300>(const std::array<TSizeEntry, 300>&);
template void DecodeSizes<30>(const std::string&, std::array<TSizeEntry, 30>&);
template void DecodeSizes<300>(const std::string&, std::array<TSizeEntry, 300>&);

// A zero-filled land entry fails even at position 0, because the second value starts at 1.
// Zero-filled aperture and size entries pass at position 0 and fail from position 1 on, where the
// number no longer matches.
bool IsValidLand(const TLandEntry& entry, std::size_t position) {
    return entry.number == static_cast<std::int16_t>(position) && within(entry.first, 0, 2) &&
           within(entry.second, 1, 300) && within(entry.third, 0, 300);
}

// The shape code is not checked here; an unknown shape does not make the entry invalid.
bool IsValidAperture(const TApertureEntry& entry, std::size_t position) {
    return entry.number == static_cast<std::int16_t>(position) && within(entry.size1, 0, 999) &&
           within(entry.size2, 0, 999);
}

bool IsValidSize(const TSizeEntry& entry, std::size_t position) {
    return entry.number == static_cast<std::int16_t>(position) && within(entry.size, 0, 30);
}

} // namespace tracefile
