/*
 * Checks default record blocks byte by byte at fixed offsets, and the merging of aperture tables
 * by number. The blocks are plain byte arrays, so two small readers assemble little-endian
 * integers and doubles from them before comparison. The merge cases run through both the variant
 * that writes a new table and the one that updates a table in place, which must agree.
 */
#include "usrcl/io/aperture_tables.h"
#include "usrcl/io/trace_pad_defaults.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace usrcl::io;

// Low byte first. The bytes are combined as an int, and the cast restores the sign: ff ff is 65535
// there and -1 as the result.
template <std::size_t N>
std::int16_t int16_at(const std::array<unsigned char, N>& b, std::size_t at) {
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

// Builds the bits from the highest byte, at offset 7, downwards, so the reading does not depend on
// the byte order of the machine. It also works at offsets that are not multiples of 8, such as 52
// in the header.
template <std::size_t N> double double_at(const std::array<unsigned char, N>& b, std::size_t at) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | b[at + i];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

TEST(TracePadDefaults, HeaderBlock) {
    trace_pad_header h;
    // Filled with a nonzero byte first, so that a zero found later must have been written by the
    // initialiser.
    h.fill(0xcc);
    InitTracePadHeader(h);
    EXPECT_EQ(h.size(), 210u);
    EXPECT_EQ(double_at(h, 0), 200.0);
    EXPECT_EQ(double_at(h, 8), 200.0);
    EXPECT_EQ(int16_at(h, 48), 1);
    EXPECT_EQ(int16_at(h, 50), 1);
    EXPECT_EQ(double_at(h, 52), 1.0);
    // Every other byte is 0: the four doubles at 16 to 47 and the texts from 60 on.
    for (std::size_t i = 16; i < 48; ++i)
        EXPECT_EQ(h[i], 0) << i;
    for (std::size_t i = 60; i < 210; ++i)
        EXPECT_EQ(h[i], 0) << i;
    // 200.0 is 0x4069000000000000, little-endian.
    EXPECT_EQ(h[7], 0x40);
    EXPECT_EQ(h[6], 0x69);
}

// The land table is 30 records of four 16-bit integers, 8 bytes each; the last starts at byte 232
// and opens with its own index, 29.
TEST(TracePadDefaults, LandAndArtworkTables) {
    trace_pad_land_table land;
    InitTracePadLandTable(land);
    EXPECT_EQ(land.size(), 240u);
    const std::int16_t last[] = {29, 0, 5, 0};
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(int16_at(land, 29 * 8 + 2 * f), last[f]);

    trace_pad_artwork_table art;
    InitTracePadArtworkTable(art);
    EXPECT_EQ(art.size(), 6000u);
    // The artwork table is 300 records of 20 bytes: two 16-bit integers, then doubles at 4 and 12
    // with no padding. Testing the first and the last, at byte 5980, shows that the filling
    // reaches the end.
    for (std::size_t i : {std::size_t(0), std::size_t(299)}) {
        EXPECT_EQ(int16_at(art, 20 * i), static_cast<std::int16_t>(i));
        EXPECT_EQ(int16_at(art, 20 * i + 2), 1);
        EXPECT_EQ(double_at(art, 20 * i + 4), 0.3);
        EXPECT_EQ(double_at(art, 20 * i + 12), 0.0);
    }
}

// A type of the test's own: the table functions work on it through its number and kind. The
// equality is needed to compare whole tables.
struct aperture {
    int number;
    int kind;
    bool operator==(const aperture& o) const { return number == o.number && kind == o.kind; }
};

TEST(ApertureTables, KindNames) {
    EXPECT_EQ(ApertureKindName(0), "No Aperture defined");
    EXPECT_EQ(ApertureKindName(4), "Oblong");
    // A number without a name, be it 6 or -1, gives an empty text and not an error.
    EXPECT_EQ(ApertureKindName(6), "");
    EXPECT_EQ(ApertureKindName(-1), "");
}

// An incoming entry replaces the base entry with its number and is removed from the incoming list.
// Entries that replace nothing stay in that list and are appended, so a number can occur twice: an
// incoming {11, 0}, whose kind means undefined, leaves {11, 3} alone and follows it.
TEST(ApertureTables, MergeByDCode) {
    const std::vector<aperture> base = {{10, 2}, {11, 3}};
    const struct {
        const char* name;
        std::vector<aperture> incoming;
        std::vector<aperture> merged;
        std::vector<aperture> left;
    } cases[] = {
        {"replace and append", {{11, 4}, {12, 2}}, {{10, 2}, {11, 4}, {12, 2}}, {{12, 2}}},
        {"undefined entries do not replace",
         {{11, 0}, {12, 2}},
         {{10, 2}, {11, 3}, {11, 0}, {12, 2}},
         {{11, 0}, {12, 2}}},
        {"the first of two with one D-code replaces",
         {{11, 4}, {11, 5}},
         {{10, 2}, {11, 4}, {11, 5}},
         {{11, 5}}},
    };
    for (const auto& c : cases) {
        // A copy, because the merge shortens the list it is given. The entry {99, 1} in the output
        // must vanish.
        std::vector<aperture> incoming = c.incoming;
        std::vector<aperture> out = {{99, 1}};
        MergeApertureTables(base, incoming, out);
        EXPECT_EQ(out, c.merged) << c.name;
        EXPECT_EQ(incoming, c.left) << c.name;

        std::vector<aperture> table = base;
        UpdateApertureTable(table, c.incoming);
        EXPECT_EQ(table, c.merged) << c.name;
    }
}

} // namespace
