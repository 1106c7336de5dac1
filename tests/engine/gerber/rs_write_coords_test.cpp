// The coordinate blocks of the writer, byte for byte: moves, draws, flashes and arcs in absolute
// and incremental formats, millimetres and inches, either zero omission, short and long values,
// the end-of-block texts and line ends, the converted character codes, and the longest block the
// writer can make.

#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_numbers.h"
#include "engine/gerber/rs_write_coords.h"
#include "engine/gerber/rs_writer.h"
#include "tests/engine/gerber/writer_output.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int32_t kAperture = 10;
constexpr int32_t kClockwise = 0;
constexpr int32_t kCounterClockwise = 1;

using writer_output::format_of;
using writer_output::written;

// A select, a move, a draw along each axis, a flash, a half circle (the first arc, so both
// offsets and the G75 before it), a whole circle, a draw after the arcs and a move: each word
// the writer can leave out is left out once and kept once. Lengths in millimetres.
void path_steps(rs_ctx_t* ctx) {
    EXPECT_EQ(0, rs_write_select(ctx, kAperture));
    EXPECT_EQ(0, rs_move_to(ctx, 1.5, -2.25));
    EXPECT_EQ(0, rs_draw_to(ctx, 10.125, -2.25));
    EXPECT_EQ(0, rs_draw_to(ctx, 10.125, 3.0));
    EXPECT_EQ(0, rs_write_flash(ctx, -0.5, 3.0));
    EXPECT_EQ(0, rs_write_arc(ctx, {-0.5, 3.0}, {1.5, 3.0}, {0.5, 3.0}, kClockwise, 0));
    EXPECT_EQ(0, rs_write_arc(ctx, {1.5, 3.0}, {1.5, 3.0}, {1.5, 4.0}, kCounterClockwise, 0));
    EXPECT_EQ(0, rs_draw_to(ctx, -123.4567, 0.0004));
    EXPECT_EQ(0, rs_move_to(ctx, 234.5678, -0.001));
}

TEST(RsWriteCoords, BlocksOfEachFormat) {
    const struct {
        const char* name;
        gbr_format_t format;
        const char* blocks;
    } cases[] = {
        {"mm 3.3 leading, absolute", format_of(GBR_UNIT_MM, 3, 3, GBR_ZERO_LEADING, 0),
         "G54D10*\nX1500Y-2250D02*\nG01X10125D01*\nY3000*\nX-500D03*\nG75*\n"
         "G02X1500Y3000I1000J0D01*\nG03X1500Y3000J1000*\nG01X-123457Y0*\nX234568Y-1D02*\n"},
        {"inch 2.4 leading, absolute", format_of(GBR_UNIT_INCH, 2, 4, GBR_ZERO_LEADING, 0),
         "G54D10*\nX591Y-886D02*\nG01X3986D01*\nY1181*\nX-197D03*\nG75*\n"
         "G02X591Y1181I394J0D01*\nG03X591Y1181J394*\nG01X-48605Y0*\nX92350D02*\n"},
        {"mm 3.3 trailing, absolute", format_of(GBR_UNIT_MM, 3, 3, GBR_ZERO_TRAILING, 0),
         "G54D10*\nX0015Y-00225D02*\nG01X010125D01*\nY003*\nX-0005D03*\nG75*\n"
         "G02X0015Y003I001J0D01*\nG03X0015Y003J001*\nG01X-123457Y0*\nX234568Y-000001D02*\n"},
        {"mm 4.6 leading, incremental", format_of(GBR_UNIT_MM, 4, 6, GBR_ZERO_LEADING, 1),
         "G54D10*\nX1500000Y-2250000D02*\nG01X8625000D01*\nY5250000*\nX-10625000D03*\nG75*\n"
         "G02X2000000Y0I1000000J0D01*\nG03X0Y0J1000000*\nG01X-124956700Y-2999600*\n"
         "X358024500Y-1400D02*\n"},
        {"inch 2.6 trailing, incremental", format_of(GBR_UNIT_INCH, 2, 6, GBR_ZERO_TRAILING, 1),
         "G54D10*\nX00059055Y-00088583D02*\nG01X00339567D01*\nY00206693*\nX-00418307D03*\n"
         "G75*\nG02X0007874Y0I0003937J0D01*\nG03X0Y0J0003937*\nG01X-04919555Y-00118094*\n"
         "X14095453Y-00000055D02*\n"},
        {"mm 6.8 leading, absolute", format_of(GBR_UNIT_MM, 6, 8, GBR_ZERO_LEADING, 0),
         "G54D10*\nX150000000Y-225000000D02*\nG01X1012500000D01*\nY300000000*\nX-50000000D03*\n"
         "G75*\nG02X150000000Y300000000I100000000J0D01*\nG03X150000000Y300000000J100000000*\n"
         "G01X-12345670000Y40000*\nX23456780000Y-100000D02*\n"},
        {"mm 8.8 trailing, absolute", format_of(GBR_UNIT_MM, 8, 8, GBR_ZERO_TRAILING, 0),
         "G54D10*\nX000000015Y-0000000225D02*\nG01X00000010125D01*\nY00000003*\n"
         "X-000000005D03*\nG75*\nG02X000000015Y00000003I00000001J0D01*\n"
         "G03X000000015Y00000003J00000001*\nG01X-000001234567Y000000000004*\n"
         "X000002345678Y-00000000001D02*\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.format, path_steps), c.blocks) << c.name;
}

TEST(RsWriteCoords, EndsOfBlockAndLineEnds) {
    const struct {
        const char* eob;
        int32_t file_format;
        const char* blocks;
    } cases[] = {
        {"*", 1, "X1500Y-2250D02*\n"},
        {"", 1, "X1500Y-2250D02\n"},
        {"*\r", 2, "X1500Y-2250D02*\r"},
        {"!#", 1, "X1500Y-2250D02!#\n"},
    };
    for (const auto& c : cases) {
        gbr_format_t f = format_of(GBR_UNIT_MM, 3, 3, GBR_ZERO_LEADING, 0);
        ASSERT_EQ(0, gbr_format_set_eob(&f, c.eob));
        f.file_format = c.file_format;
        EXPECT_EQ(written(f, [](rs_ctx_t* ctx) { EXPECT_EQ(0, rs_move_to(ctx, 1.5, -2.25)); }),
                  c.blocks)
            << "eob '" << c.eob << "'";
    }
}

// A block given by its length ends there, whether or not a zero follows; the end of block goes
// after it as after a block of rs_write_block.
TEST(RsWriteCoords, ABlockOfAGivenLengthEndsThere) {
    const gbr_format_t f = format_of(GBR_UNIT_MM, 3, 3, GBR_ZERO_LEADING, 0);
    const std::string blocks = written(f, [](rs_ctx_t* ctx) {
        EXPECT_EQ(0, rs_write_block_length(ctx, "X1Y2D02X3", 7));
        EXPECT_EQ(0, rs_write_block_length(ctx, "", 0));
        EXPECT_EQ(0, rs_write_block(ctx, "M02"));
    });
    EXPECT_EQ(blocks, "X1Y2D02*\n*\nM02*\n");
}

// A file in another character code holds the blocks of ASCII converted, without line ends.
TEST(RsWriteCoords, ConvertedCodesHoldTheConvertedBlocks) {
    gbr_format_t ascii = format_of(GBR_UNIT_MM, 3, 3, GBR_ZERO_TRAILING, 1);
    ascii.file_format = 2;
    const std::string plain = written(ascii, path_steps);
    ASSERT_FALSE(plain.empty());
    for (const int32_t code : {2, 3, 4}) {
        gbr_format_t f = format_of(GBR_UNIT_MM, 3, 3, GBR_ZERO_TRAILING, 1);
        f.code = code;
        std::string converted(plain.size(), '\0');
        ASSERT_EQ(0, rs_convert_output(code, static_cast<int32_t>(plain.size()), plain.data(),
                                       &converted[0]));
        EXPECT_EQ(written(f, path_steps), converted) << "code " << code;
    }
}

// An arc whose four words each have the longest text a value can have: 63 characters, the most
// the value's conversion holds. The block is written whole.
TEST(RsWriteCoords, TheLongestBlockIsWrittenWhole) {
    constexpr int32_t kManyIntegers = 70;
    const gbr_format_t f = format_of(GBR_UNIT_MM, kManyIntegers, 0, GBR_ZERO_TRAILING, 0);
    const auto text = [&](double value) {
        char t[RS_VALUE_TEXT_SIZE];
        EXPECT_EQ(0, rs_value_to_text(&f, value, t));
        return std::string(t);
    };
    const auto grid = [&](double mm) { return rs_round_to_grid(&f, mm); };
    const pt_t start{-3.1e70, -7.3e70};
    const pt_t end{-5.7e70, -9.1e70};
    const pt_t centre{8.9e70, 6.7e70};
    const std::string arc = "G02X" + text(grid(end.x)) + "Y" + text(grid(end.y)) + "I" +
                            text(grid(centre.x) - grid(start.x)) + "J" +
                            text(grid(centre.y) - grid(start.y)) + "D01*\n";
    constexpr size_t kLongestArc = 3 + 4 * RS_VALUE_TEXT_SIZE + 3 + 2; // G02, words, D01, "*\n"
    EXPECT_EQ(arc.size(), kLongestArc);
    const std::string blocks = written(f, [&](rs_ctx_t* ctx) {
        EXPECT_EQ(0, rs_write_arc(ctx, start, end, centre, kClockwise, 1));
    });
    ASSERT_GE(blocks.size(), arc.size());
    EXPECT_EQ(blocks.substr(blocks.size() - arc.size()), arc);
}

} // namespace
