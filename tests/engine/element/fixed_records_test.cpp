/*
 * Checks the conversion of element records between millimetres in doubles and integer units of
 * 1/10000 mm. Lengths and positions are scaled and rounded, while angles, directions, names and
 * flags pass over as they are. elem_to_fixed and elem_from_fixed choose the conversion by kind and
 * hand back a pointer to a record they keep. A later conversion of the same kind can overwrite it,
 * so a result has to be used or copied first.
 */
#include "engine/element/fixed_records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct UnitCase {
    double mm;
    int32_t units;
};

class FixedUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(FixedUnits, HalfAwayFromZero) {
    EXPECT_EQ(fixed_from_mm(GetParam().mm), GetParam().units);
}

// 1.23456 mm is 12345.6 units and rounds to 12346, and -12345.5 goes away from zero to -12346. 1e9
// mm would be 1e13 units and is held at the int32 limit. The lowest value is written as a
// difference because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Cases, FixedUnits,
                         ::testing::Values(UnitCase{1.23456, 12346}, UnitCase{-1.23455, -12346},
                                           UnitCase{0.0, 0}, UnitCase{1.2345, 12345},
                                           UnitCase{1e9, 2147483647}, // saturates
                                           UnitCase{-1e9, -2147483647 - 1}));

TEST(FixedRecords, UnitsToMillimetres) {
    EXPECT_DOUBLE_EQ(mm_from_fixed(12345), 1.2345);
}

// The two records store their sizes in opposite order, so a copy by position would swap 30000 and
// 20000.
TEST(FixedRecords, RectangleHoldsHeightBeforeWidth) {
    rect_t r{2, {1, 1}, 3.0, 2.0, 0.5};
    irect_t fixed{};
    rect_to_fixed(r, &fixed);
    EXPECT_EQ(fixed.height, 20000);
    EXPECT_EQ(fixed.width, 30000);
    EXPECT_EQ(fixed.code, 2);
    rect_t back{};
    rect_from_fixed(fixed, &back);
    EXPECT_EQ(back.width, 3.0);
    EXPECT_EQ(back.height, 2.0);
    EXPECT_EQ(back.angle, 0.5);
}

TEST(FixedRecords, ArcDirectionAndAnglesPassUnchanged) {
    const double odd = 0.1 + 0.2; // not exactly representable in units
    arc_t a{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1.0, -1, odd, 3.0 * odd};
    elem_t fixed{};
    ASSERT_EQ(elem_to_fixed(ELEM_ARC, &a, &fixed), 0);
    ASSERT_EQ(fixed.flags, ELEM_ARC);
    const iarc_t* ia = static_cast<const iarc_t*>(fixed.data);
    EXPECT_EQ(ia->radius, 10000);
    EXPECT_EQ(ia->end.x, -10000);
    elem_t back{};
    ASSERT_EQ(elem_from_fixed(ELEM_ARC, ia, &back), 0);
    const arc_t* b = static_cast<const arc_t*>(back.data);
    EXPECT_EQ(b->dir, -1);
    // Comparing the bytes catches even a last-bit change, which a trip through integer units would
    // cause.
    EXPECT_EQ(std::memcmp(&b->start_angle, &a.start_angle, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&b->end_angle, &a.end_angle, sizeof(double)), 0);
}

TEST(FixedRecords, KindsOutsideTheTableGiveAnEmptyResult) {
    int dummy = 0;
    // The result starts non-empty so that the clearing can be seen. The status is 0 even though
    // nothing was converted, so callers have to look at data.
    elem_t out{7, &dummy};
    EXPECT_EQ(elem_from_fixed(ELEM_PATH, &dummy, &out), 0);
    EXPECT_EQ(out.flags, 0u);
    EXPECT_EQ(out.data, nullptr);
    out = {7, &dummy};
    EXPECT_EQ(elem_to_fixed(ELEM_PATH, &dummy, &out), 0);
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(elem_to_fixed(ELEM_POINT, &dummy, nullptr), ST_BAD_ARG);
}

TEST(FixedRecords, ResultsShareOneStaticRecordPerKind) {
    const ipt_t p1{10000, 0};
    const ipt_t p2{20000, 0};
    elem_t a{};
    elem_t b{};
    EXPECT_EQ(0, elem_from_fixed(ELEM_POINT, &p1, &a));
    EXPECT_EQ(0, elem_from_fixed(ELEM_POINT, &p2, &b));
    EXPECT_EQ(a.data, b.data);
    // Reading through the first result gives the second point, 20000 units or 2.0 mm, since both
    // share one record.
    EXPECT_EQ(static_cast<pt_t*>(a.data)->x, 2.0);
}

TEST(FixedRecords, TextScalesSizesAndCarriesTheRest) {
    etext_t t{};
    t.pos = {1.5, -2.25};
    t.height = 2.54;
    t.width = 1.27;
    t.angle = 0.75;
    char text[] = "A";
    t.text = text;
    std::strcpy(t.name, "label");
    t.flags = ETEXT_MIRROR_X;
    itext_t fixed{};
    text_to_fixed(t, &fixed);
    EXPECT_EQ(fixed.x, 15000);
    EXPECT_EQ(fixed.y, -22500);
    EXPECT_EQ(fixed.height, 25400);
    // This compares pointers: the text is shared, not copied, and must live as long as the
    // converted record is used, while the name is held in the record itself.
    EXPECT_EQ(fixed.text, text);
    EXPECT_STREQ(fixed.name, "label");
    etext_t back{};
    text_from_fixed(fixed, &back);
    EXPECT_EQ(back.width, 1.27);
    EXPECT_EQ(back.angle, 0.75);
    EXPECT_EQ(back.flags, static_cast<uint32_t>(ETEXT_MIRROR_X));
}

TEST(FixedRecords, LinesCirclesBoxesAndMarks) {
    // 0.00005 mm is exactly half a unit, which rounds to 1 and, with the minus sign, to -1.
    line_t l{{0.00005, -0.00005}, {1, 2}};
    iline_t il{};
    line_to_fixed(l, &il);
    EXPECT_EQ(il.start.x, 1);
    EXPECT_EQ(il.start.y, -1);
    circle_t c{2, {0, 0}, 0.5};
    icircle_t ic{};
    circle_to_fixed(c, &ic);
    EXPECT_EQ(ic.radius, 5000);
    EXPECT_EQ(ic.dir_code, 2);
    box_t b{-1, -2, 3, 4};
    ibox_t ib{};
    box_to_fixed(b, &ib);
    box_t bb{};
    box_from_fixed(ib, &bb);
    EXPECT_EQ(bb.ymin, -2.0);
    EXPECT_EQ(bb.xmax, 3.0);
    mark_t m{{1, 1}, 0.25, 1.0, nullptr};
    imark_t im{};
    stext_to_fixed(m, &im);
    EXPECT_EQ(im.size, 2500);
}

} // namespace
