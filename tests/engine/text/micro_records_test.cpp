/*
 * Tests the conversion of geometry records between doubles in millimetres and integers in
 * millionths of a millimetre, together with the point distance helpers. Coordinates and lengths
 * are scaled and rounded on the way in and scaled back on the way out, while angles, directions,
 * tags and flags pass through unchanged. Record conversions write into storage the caller
 * supplies; element views instead hand out a pointer to a static record, whose contents last until
 * the next conversion of that kind.
 */
#include "engine/text/micro_records.h"

#include "engine/element/ielem_ends.h"
#include "engine/element/path.h"
#include "engine/element/point_distance.h"
#include "engine/items/gitem_iview.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PointDistance, AxisPairsAreExact) {
    EXPECT_EQ(pt_dist(0, 0, 3, 4), 5.0);
    EXPECT_EQ(pt_dist(1, 2, 1, 7), 5.0);
    // Squared, 1e-11 is 1e-22, far below the spacing of doubles near 4, so the exact comparison
    // holds.
    EXPECT_EQ(pt_dist(0, 0, 1e-11, 2), 2.0);
    EXPECT_EQ(pt_dist2(0, 0, 3, 4), 25.0);
    EXPECT_EQ(pt_dist2(0, 0, 1e-11, 2), 4.0);
}

struct RoundCase {
    double mm;
    int32_t micro;
};

class MicroRounding : public ::testing::TestWithParam<RoundCase> {};

// Every coordinate and length goes through the one rounding rule: half away from zero.
TEST_P(MicroRounding, HalvesRoundAwayFromZero) {
    const RoundCase& c = GetParam();
    // Using the value and its negative checks the rule on both sides of zero: 2.5e-6 mm is 2.5
    // units and must give 3 and -3, where truncation would give 2 and -2.
    const line_t line{{c.mm, -c.mm}, {0, c.mm}};
    iline_t micro{};
    iline_to_micro(&line, &micro);
    EXPECT_EQ(micro.start.x, c.micro);
    EXPECT_EQ(micro.start.y, -c.micro);
    EXPECT_EQ(micro.end.y, c.micro);
    // Negative cases reach the radius too, so the conversion has to round it by sign like a
    // coordinate and not reject it.
    const circle_t circle{2, {0, 0}, c.mm};
    icircle_t ic{};
    icircle_to_micro(&circle, &ic);
    EXPECT_EQ(ic.radius, c.micro);
    EXPECT_EQ(ic.dir_code, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, MicroRounding,
                         ::testing::Values(RoundCase{2.5e-6, 3}, RoundCase{-2.5e-6, -3},
                                           RoundCase{5e-7, 1}, RoundCase{1.23456749, 1234567},
                                           RoundCase{0.0, 0}));

TEST(MicroRecords, ArcsCarryDirectionAndAnglesBothWays) {
    // The fields deliberately disagree: the points run counter-clockwise from angle 0, yet dir is
    // -1 and the angles are 0.25 and 1.5. The values survive only if the conversion copies them
    // and does not recompute them from the points.
    const arc_t arc{{1, 0}, {0.7071, 0.7071}, {0, 1}, {0, 0}, 1.0, -1, 0.25, 1.5};
    iarc_t micro{};
    iarc_to_micro(&arc, &micro);
    EXPECT_EQ(micro.start.x, 1000000);
    EXPECT_EQ(micro.mid.y, 707100);
    EXPECT_EQ(micro.end.y, 1000000);
    EXPECT_EQ(micro.radius, 1000000);
    EXPECT_EQ(micro.dir, -1);
    EXPECT_EQ(micro.start_angle, 0.25);
    EXPECT_EQ(micro.end_angle, 1.5);
    arc_t back{};
    iarc_from_micro(&micro, &back);
    // Scaling back may differ in the last bits, hence the comparison within a few units of the
    // last place; the angle was never scaled and must match exactly.
    EXPECT_DOUBLE_EQ(back.mid.x, 0.7071);
    EXPECT_DOUBLE_EQ(back.radius, 1.0);
    EXPECT_EQ(back.dir, -1);
    EXPECT_EQ(back.end_angle, 1.5);

    const ipt_t p{-1500000, 2};
    pt_t q{};
    ipt_from_micro(&p, &q);
    EXPECT_DOUBLE_EQ(q.x, -1.5);
    EXPECT_DOUBLE_EQ(q.y, 2e-6);
}

TEST(MicroRecords, TextsShareTheirPointersAndCopyTheName) {
    etext_t text;
    EXPECT_EQ(0, etext_init(&text));
    text.pos = {1.5, -2};
    text.height = 2.5;
    text.width = 1.25;
    text.pitch = 0.5;
    text.line_gap = 0.75;
    text.angle = 0.3;
    char body[] = "A1";
    // Both conversions pass this address along, so the buffer has to outlive all three text
    // records.
    text.text = body;
    std::strcpy(text.name, "label");
    text.tag = 7;
    text.flags = 0x21;
    itext_t micro{};
    itext_to_micro(&text, &micro);
    EXPECT_EQ(micro.x, 1500000);
    EXPECT_EQ(micro.y, -2000000);
    EXPECT_EQ(micro.height, 2500000);
    EXPECT_EQ(micro.width, 1250000);
    EXPECT_EQ(micro.pitch, 500000);
    EXPECT_EQ(micro.line_gap, 750000);
    EXPECT_EQ(micro.angle, 0.3);
    EXPECT_EQ(micro.text, body); // shared, not copied
    EXPECT_STREQ(micro.name, "label");
    EXPECT_EQ(micro.tag, 7);
    EXPECT_EQ(micro.flags, 0x21u);
    EXPECT_EQ(micro.glyphs, nullptr);

    etext_t back;
    EXPECT_EQ(0, etext_init(&back));
    itext_from_micro(&micro, &back);
    EXPECT_DOUBLE_EQ(back.pos.x, 1.5);
    EXPECT_DOUBLE_EQ(back.line_gap, 0.75);
    EXPECT_EQ(back.text, body);
    EXPECT_STREQ(back.name, "label");
}

TEST(MicroRecords, NullPointersDoNothing) {
    const line_t line{{1, 1}, {2, 2}};
    iline_t untouched{{5, 5}, {6, 6}};
    // With a null source the output keeps its old values and is not zeroed, so a caller cannot
    // take an unchanged record as a converted one.
    iline_to_micro(nullptr, &untouched);
    iline_to_micro(&line, nullptr);
    EXPECT_EQ(untouched.start.x, 5);
    line_t out{{9, 9}, {9, 9}};
    iline_from_micro(nullptr, &out);
    EXPECT_EQ(out.start.x, 9.0);
}

TEST(MicroElements, OneStaticRecordPerKindAndNoneForPaths) {
    const line_t first{{1, 0}, {2, 0}};
    const line_t second{{3, 0}, {4, 0}};
    // elem_t holds a non-const pointer, hence the cast; the lines themselves are const, so the
    // conversion may only read through it.
    const elem_t a{ELEM_LINE, const_cast<line_t*>(&first)};
    const elem_t b{ELEM_LINE, const_cast<line_t*>(&second)};
    elem_t* va = nullptr;
    elem_t* vb = nullptr;
    elem_int_view(&a, &va);
    elem_int_view(&b, &vb);
    ASSERT_NE(va, nullptr);
    EXPECT_EQ(va->data, vb->data); // the later conversion overwrote the earlier one
    // Read through the first view, yet it shows the second line's 3 mm. A caller that needs two
    // views of one kind must copy the first record before converting again.
    EXPECT_EQ(static_cast<const iline_t*>(va->data)->start.x, 3000000);

    epath_t path;
    epath_init(&path);
    const elem_t p{ELEM_PATH, &path};
    // Starts non-null, so the null found afterwards proves that the call wrote it; the same reset
    // precedes the opposite conversion below.
    elem_t* out = va;
    elem_int_view(&p, &out);
    EXPECT_EQ(out, nullptr);
    out = va;
    ielem_to_elem(&p, &out);
    EXPECT_EQ(out, nullptr);
    ielem_to_elem(&b, nullptr); // a null out does nothing
    elem_int_view(&b, nullptr);
}

} // namespace
