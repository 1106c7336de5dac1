#pragma once

// The default content of three records of the TRACE/PAD ".pcb" export: the header block
// (section 101), the land combination table (section 201) and the artwork aperture table
// (section 202). The export writes them unchanged. Layouts are little-endian with no padding;
// the records are built byte by byte, never by dumping a struct.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace usrcl::io {

using trace_pad_header = std::array<unsigned char, 210>;
using trace_pad_land_table = std::array<unsigned char, 30 * 8>;
using trace_pad_artwork_table = std::array<unsigned char, 300 * 20>;

namespace trace_pad_detail {

template <std::size_t N>
void put_int16(std::array<unsigned char, N>& block, std::size_t at, std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    block[at] = static_cast<unsigned char>(v & 0xff);
    block[at + 1] = static_cast<unsigned char>(v >> 8);
}

template <std::size_t N>
void put_double(std::array<unsigned char, N>& block, std::size_t at, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        block[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}

} // namespace trace_pad_detail

// 200.0, 200.0, four zero doubles, the int16 1 and 1, 1.0, then five empty texts.
inline void InitTracePadHeader(trace_pad_header& header) {
    using namespace trace_pad_detail;
    header.fill(0);
    put_double(header, 0, 200.0);
    put_double(header, 8, 200.0);
    put_int16(header, 48, 1);
    put_int16(header, 50, 1);
    put_double(header, 52, 1.0);
}

// Entry i: number i, land kind 0, artwork 4 (stored plus one), no hole.
inline void InitTracePadLandTable(trace_pad_land_table& table) {
    using namespace trace_pad_detail;
    for (std::size_t i = 0; i < 30; ++i) {
        put_int16(table, 8 * i, static_cast<std::int16_t>(i));
        put_int16(table, 8 * i + 2, 0);
        put_int16(table, 8 * i + 4, 5);
        put_int16(table, 8 * i + 6, 0);
    }
}

// Entry i: D-code i, shape 1, width 0.3 mm, second width 0.
inline void InitTracePadArtworkTable(trace_pad_artwork_table& table) {
    using namespace trace_pad_detail;
    for (std::size_t i = 0; i < 300; ++i) {
        put_int16(table, 20 * i, static_cast<std::int16_t>(i));
        put_int16(table, 20 * i + 2, 1);
        put_double(table, 20 * i + 4, 0.3);
        put_double(table, 20 * i + 12, 0.0);
    }
}

} // namespace usrcl::io
