// The body writer's gathered fields: a record appended in one step holds the same bytes as its
// fields written one by one, a failed writer appends nothing, and fields past the room given
// are left out rather than written beyond it.

#include "mware/body_reader.h"
#include "mware/body_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using mware::body_fields;
using mware::body_writer;

// The fields go out twice, through single writes and through one gathered record, and the gathered
// bytes are then read back, so a mistake shared by both writers still shows up.
TEST(BodyFields, GatheredFieldsAreTheBytesOfSingleWrites) {
    struct Case {
        std::int32_t i;
        std::uint32_t u;
        std::uint16_t h;
        bool b;
        double d;
    };
    const Case cases[] = {
        {0, 0, 0, false, 0.0},
        {-1, 0xFFFFFFFFu, 0xFFFF, true, -0.0},
        {0x12345678, 0x89ABCDEFu, 0x1234, true, 1.0 / 3.0},
        {std::numeric_limits<std::int32_t>::min(), 7u, 0x8000, false,
         std::numeric_limits<double>::infinity()},
        {42, 1u << 31, 1, true, std::numeric_limits<double>::denorm_min()},
    };
    for (const Case& c : cases) {
        std::string one_by_one, gathered;
        body_writer single(one_by_one);
        single.write_int32(c.i);
        single.write_uint32(c.u);
        single.write_uint16(c.h);
        single.write_byte(c.b);
        single.write_double(c.d);
        body_writer batch(gathered);
        // The template argument is the room in bytes: 4 + 4 + 2 + 1 + 8 = 19, the size asserted
        // below. A sum that is too small would silently drop a field.
        batch.write_fields(
            body_fields<4 + 4 + 2 + 1 + 8>().int32(c.i).uint32(c.u).uint16(c.h).byte(c.b).real(
                c.d));
        EXPECT_EQ(gathered, one_by_one);
        ASSERT_EQ(gathered.size(), 19u);

        mware::body_reader r(gathered);
        std::int32_t i = 0;
        std::uint32_t u = 0;
        std::uint16_t h = 0;
        // Starts as the opposite of the expected value, so a read that reports success without
        // storing anything is caught.
        bool b = !c.b;
        double d = 0;
        ASSERT_TRUE(r.read_int32(i) && r.read_uint32(u) && r.read_uint16(h) && r.read_byte(b) &&
                    r.read_double(d));
        EXPECT_EQ(i, c.i);
        EXPECT_EQ(u, c.u);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(b, c.b);
        // -0.0 == 0.0 holds, so the comparison of values alone would let a lost sign through.
        EXPECT_EQ(std::signbit(d), std::signbit(c.d));
        EXPECT_EQ(d, c.d);
    }
}

TEST(BodyFields, LittleEndianImage) {
    std::string out;
    body_writer w(out);
    // The low byte comes first: 0x04030201 gives 01 02 03 04, then 0x0605 gives 05 06.
    w.write_fields(body_fields<6>().uint32(0x04030201u).uint16(0x0605));
    EXPECT_EQ(out, std::string("\x01\x02\x03\x04\x05\x06", 6));
}

TEST(BodyFields, AFailedWriterAppendsNothing) {
    std::string out;
    body_writer w(out);
    w.fail();
    w.write_fields(body_fields<8>().real(1.0));
    w.write_int32(5);
    w.write_byte(true);
    EXPECT_TRUE(out.empty());
}

TEST(BodyFields, FieldsBeyondTheRoomAreLeftOut) {
    body_fields<6> f;
    // The first field takes 4 of the 6 bytes. The second needs 4 more and is left out whole, while
    // the third still fits in the last 2, so one dropped field does not stop a smaller one after
    // it.
    f.uint32(1).uint32(2).uint16(3);
    EXPECT_EQ(f.size(), 6u);
    // The length is passed because the expected bytes contain zeros, at which a plain literal
    // would end.
    EXPECT_EQ(std::string(f.data(), f.size()), std::string("\x01\0\0\0\x03\0", 6));
}

// Writes a little of everything, a text longer than the smaller pieces among it.
void write_sample(body_writer& w) {
    for (int i = 0; i < 40; ++i) {
        w.write_int32(-i);
        w.write_fields(body_fields<8 + 2>().real(i / 7.0).uint16(static_cast<std::uint16_t>(i)));
        w.write_char(static_cast<char>('A' + i % 26));
        w.write_text(i % 9 == 0 ? std::string(300, static_cast<char>('a' + i % 26)) : "QX");
    }
}

TEST(BodyWriterPieces, PiecesOfAnySizeJoinToTheBytesWrittenInMemory) {
    // Both buffers start with "head": what a buffer already holds when its writer is made belongs
    // to the output and must reach the pieces too.
    std::string expected = "head";
    body_writer whole(expected);
    write_sample(whole);
    for (const std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(64),
                                    std::size_t(1000), std::size_t(1) << 20}) {
        SCOPED_TRACE(piece);
        std::string buffer = "head", joined;
        std::size_t pieces = 0;
        body_writer w(
            buffer,
            [&](std::string_view p) {
                joined.append(p);
                ++pieces;
                return !p.empty(); // an empty piece fails the writer
            },
            piece);
        write_sample(w);
        // Hands on the rest that has not reached the piece size. With pieces of 1 << 20 bytes the
        // sample never fills one, so all of it arrives here.
        w.flush();
        EXPECT_TRUE(w.good());
        EXPECT_EQ(joined, expected);
        // Each piece but the last reached the size asked for; none went far beyond it.
        EXPECT_GE(pieces, expected.size() / (piece + 128));
        EXPECT_LE(pieces, expected.size() / piece + 1);
    }
}

TEST(BodyWriterPieces, ARefusedPieceFailsTheWriterAndNothingMoreIsHandedOn) {
    std::string buffer;
    int calls = 0;
    body_writer w(
        buffer,
        [&calls](std::string_view) {
            ++calls;
            return false;
        },
        16);
    write_sample(w);
    w.flush();
    EXPECT_FALSE(w.good());
    // The sample is far longer than 16 bytes, yet neither the later writes nor the flush call the
    // refusing function again.
    EXPECT_EQ(calls, 1);
}

} // namespace
