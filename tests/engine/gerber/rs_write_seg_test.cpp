// A compact path's segments written straight from their integers give the bytes the writer
// gives for the real primitives the path's walk makes of them: points, lines, arcs of either
// sense at equal and nearly equal radii, arcs whose ends lie at radii apart (refitted), whole
// circles, an arc with an end at its centre (a chord), arcs whose offsets the format cannot hold
// (chords), arcs through a point, and every arc as chords where arcs are switched off.

#include "engine/element/arc.h"
#include "engine/element/elem_records.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_numbers.h"
#include "engine/gerber/rs_write_coords.h"
#include "engine/gerber/rs_write_elem.h"
#include "engine/gerber/rs_writer.h"
#include "engine/items/cpath_segments.h"
#include "engine/items/cpath_walk.h"
#include "tests/engine/gerber/writer_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kAperture = 10;

// RS-274X blocks with leading zeros omitted, absolute.
gbr_format_t format_of(int32_t unit, int32_t integers, int32_t decimals) {
    return writer_output::format_of(unit, integers, decimals);
}

// The bytes a writer in the format writes for the steps after its aperture's select, arcs
// switched on or off.
std::string written(const gbr_format_t& format, bool arcs,
                    const std::function<void(rs_ctx_t*)>& steps) {
    return writer_output::written(format, [&](rs_ctx_t* ctx) {
        ctx->write_arcs = arcs ? 1 : 0;
        EXPECT_EQ(0, rs_write_select(ctx, kAperture));
        steps(ctx);
    });
}

// The segment as the path's walk hands it to the writer: its real primitive.
void write_as_primitive(rs_ctx_t* ctx, const cseg_t& s) {
    const pt_t start = cpath_real_pt(s.x0, s.y0);
    const pt_t end = cpath_real_pt(s.x1, s.y1);
    switch (s.type) {
    case CSEG_POINT: {
        pt_t at = start;
        elem_t e{};
        e.flags = ELEM_POINT;
        e.data = &at;
        EXPECT_EQ(0, rs_write_elem(ctx, &e));
        return;
    }
    case CSEG_LINE: {
        line_t line{start, end};
        elem_t e{};
        e.flags = ELEM_LINE;
        e.data = &line;
        EXPECT_EQ(0, rs_write_elem(ctx, &e));
        return;
    }
    default: {
        arc_t arc = cpath_real_arc(s);
        elem_t e{};
        e.flags = ELEM_ARC;
        e.data = &arc;
        EXPECT_EQ(0, rs_write_elem(ctx, &e));
        return;
    }
    }
}

// Segments in millionths of a millimetre, each from where the one before ended, so that the
// writer's carried position (a line going on from an arc's end) is compared too.
std::vector<cseg_t> segments() {
    return {
        {CSEG_POINT, 500000, 500000, 500000, 500000, 0, 0},
        {CSEG_LINE, 500000, 500000, 2000000, 500000, 0, 0},
        // A quarter, counter-clockwise, and a half, clockwise: equal radii.
        {CSEG_CCW_ARC, 2000000, 500000, 1000000, 1500000, 1000000, 500000},
        {CSEG_CW_ARC, 1000000, 1500000, 1000000, -500000, 1000000, 500000},
        // Radii apart by less than a millionth of a millimetre (5e-13 mm).
        {CSEG_CCW_ARC, 1000000, -500000, 2000000, 500001, 1000000, 500000},
        {CSEG_LINE, 2000000, 500001, 2000000, 3000000, 0, 0},
        // Radii apart by 2 um: the record is refitted before it is written.
        {CSEG_CCW_ARC, 2000000, 3000000, 1000000, 4000002, 1000000, 3000000},
        // A whole circle.
        {CSEG_CW_ARC, 1000000, 4000002, 1000000, 4000002, 1000000, 3000001},
        // An end at the centre: no direction about it, the chord's record.
        {CSEG_CCW_ARC, 1000000, 4000002, 1000000, 4000002, 1000000, 4000002},
        {CSEG_CCW_ARC, 1000000, 4000002, 3000000, 4000002, 3000000, 4000002},
        // Offsets of 30 mm, beyond a format of one whole digit.
        {CSEG_CW_ARC, 3000000, 4000002, 33000000, 34000002, 33000000, 4000002},
        // Through a point, and through points on a line (a chord).
        {CSEG_THROUGH_ARC, 33000000, 34000002, 35000000, 34000002, 34000000, 35000002},
        {CSEG_THROUGH_ARC, 35000000, 34000002, 37000000, 34000002, 36000000, 34000002},
        {CSEG_LINE, 37000000, 34000002, 500000, 500000, 0, 0},
    };
}

TEST(RsWriteSeg, SegmentsWriteTheBytesOfTheirPrimitives) {
    const struct {
        const char* name;
        gbr_format_t format;
    } formats[] = {
        {"mm 3.3", format_of(GBR_UNIT_MM, 3, 3)},
        {"mm 4.6", format_of(GBR_UNIT_MM, 4, 6)},
        {"inch 2.4", format_of(GBR_UNIT_INCH, 2, 4)},
        {"mm 1.3: offsets of 30 mm do not fit", format_of(GBR_UNIT_MM, 1, 3)},
    };
    const std::vector<cseg_t> path = segments();
    for (const auto& f : formats) {
        for (const bool arcs : {true, false}) {
            const std::string by_primitive = written(f.format, arcs, [&](rs_ctx_t* ctx) {
                for (const cseg_t& s : path)
                    write_as_primitive(ctx, s);
            });
            const std::string by_segment = written(f.format, arcs, [&](rs_ctx_t* ctx) {
                for (const cseg_t& s : path)
                    EXPECT_EQ(0, rs_write_seg(ctx, s));
            });
            EXPECT_FALSE(by_primitive.empty());
            EXPECT_EQ(by_segment, by_primitive) << f.name << (arcs ? ", arcs" : ", chords");
        }
    }
}

// Each kind of arc the table holds takes the way it is meant to test: written as one arc block,
// refitted, as a chord, as chords, through a point.
TEST(RsWriteSeg, TheTableHoldsEachWayAnArcIsWritten) {
    const gbr_format_t mm = format_of(GBR_UNIT_MM, 3, 3);
    auto one = [&](const gbr_format_t& format, const cseg_t& s) {
        return written(format, true, [&](rs_ctx_t* ctx) { EXPECT_EQ(0, rs_write_seg(ctx, s)); });
    };
    const std::vector<cseg_t> path = segments();
    // A centred arc of equal radii: one G03 block with its offsets.
    EXPECT_NE(one(mm, path[2]).find("G03X1000Y1500I-1000J0D01*"), std::string::npos);
    // Radii 2 um apart: the refit moves the centre, so the block is not the one of the
    // segment's own centre.
    const gbr_format_t fine = format_of(GBR_UNIT_MM, 4, 6);
    const cseg_t& apart = path[6];
    const std::string refit = one(fine, apart);
    const std::string own_centre = written(fine, true, [&](rs_ctx_t* ctx) {
        EXPECT_EQ(0, rs_write_arc(ctx, cpath_real_pt(apart.x0, apart.y0),
                                  cpath_real_pt(apart.x1, apart.y1),
                                  cpath_real_pt(apart.cx, apart.cy), 1, 0));
    });
    EXPECT_NE(refit.find("G03"), std::string::npos);
    EXPECT_NE(refit, own_centre);
    // An end at the centre: a straight draw, no arc.
    const std::string chord = one(mm, path[8]);
    EXPECT_EQ(chord.find("G02"), std::string::npos);
    EXPECT_EQ(chord.find("G03"), std::string::npos);
    // Offsets of 30 mm in a format of one whole digit: several draws, no arc block.
    const std::string chords = one(format_of(GBR_UNIT_MM, 1, 3), path[10]);
    EXPECT_EQ(chords.find("G02"), std::string::npos);
    EXPECT_GT(std::count(chords.begin(), chords.end(), '\n'), 5);
    // Through a point: an arc block.
    EXPECT_NE(one(mm, path[11]).find("G0"), std::string::npos);
}

} // namespace
