/*
 * Builds aperture records and checks how they are stored, described, ordered, grown and measured.
 * The type decides how many size slots count, and most checks come down to that number: slots
 * beyond it must not affect the text, the order or the extremes. Records given names hold their
 * own copies and are released with apt_free, while those from the local helper have none and are
 * passed about by value in the case tables.
 */
#include "engine/element/apt_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// No names are passed, so the record owns no strings. It can be returned and copied into the
// parameter tables without a matching apt_free.
apt_t make(int32_t type, double s0 = 0, double s1 = 0, double s2 = 0, double angle = 0) {
    const double sizes[APT_SIZE_SLOTS] = {s0, s1, s2, 0, 0};
    apt_t a;
    apt_set(type, 0, sizes, angle, nullptr, nullptr, nullptr, &a);
    return a;
}

TEST(AptRecord, SetOwnsCopiesOfBothNamesAndStoresEmptyAsNull) {
    const double sizes[APT_SIZE_SLOTS] = {1, 2, 3, 4, 5};
    char name[] = "pad";
    apt_t a;
    apt_set(APT_CUSTOM, 7, sizes, 0.5, name, "", nullptr, &a);
    name[0] = 'x'; // the record keeps its own copy
    EXPECT_STREQ(a.name, "pad");
    // Empty and absent names end up the same, so a reader of the record needs only a null test.
    EXPECT_EQ(a.shape_name, nullptr);
    EXPECT_EQ(a.aux, 7);
    EXPECT_EQ(a.size[4], 5);
    apt_free(&a);
    // The pointer is cleared, not left pointing at released memory.
    EXPECT_EQ(a.name, nullptr);
    apt_free(nullptr); // a null record is no error
}

struct DescribeCase {
    apt_t apt;
    int32_t unit;
    const char* text;
};

class AptDescribe : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(AptDescribe, WritesTypeAndUsedSizes) {
    EXPECT_STREQ(apt_describe_unit(&GetParam().apt, GetParam().unit), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AptDescribe,
    ::testing::Values(
        DescribeCase{make(APT_ROUND, 0.2), APT_UNIT_MM, "round:0.2"},
        DescribeCase{make(APT_RECTANGLE, 1, 0.5), APT_UNIT_MM, "rectangle:1.0/0.5"},
        DescribeCase{make(APT_THERMAL, 2, 1, 0.3, 0), APT_UNIT_MM, "thermal:2.0/1.0(45.0)"},
        // 90 degrees folds back to the same spokes as 0
        DescribeCase{make(APT_THERMAL, 2, 1, 0.3, kPi / 2), APT_UNIT_MM, "thermal:2.0/1.0(45.0)"},
        DescribeCase{make(APT_THERMAL, 2, 1, 0.3, kPi / 6), APT_UNIT_MM, "thermal:2.0/1.0(75.0)"},
        DescribeCase{make(APT_LASER_OFF), APT_UNIT_MM, "laser_off:"},
        DescribeCase{make(50, 3), APT_UNIT_MM, "?:"},
        DescribeCase{make(APT_ROUND, 25.4), APT_UNIT_INCH, "round:1.0"},
        DescribeCase{make(APT_ROUND, 0.254), APT_UNIT_MIL, "round:10.0"},
        DescribeCase{make(APT_ROUND, 0.2), APT_UNIT_UM, "round:200.0"},
        DescribeCase{make(APT_ROUND, 0.2), 99, "round:0.2"}));

TEST(AptRecord, CustomDescribesByShapeName) {
    apt_t a;
    apt_set(APT_CUSTOM, 0, nullptr, 0, nullptr, "logo", nullptr, &a);
    EXPECT_STREQ(apt_describe(&a), "custom:logo");
    EXPECT_EQ(apt_describe(nullptr), nullptr);
    apt_free(&a);
}

struct CompareCase {
    apt_t a, b;
    int expected;
};

class AptCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(AptCompare, OrdersByTypeThenUsedSizes) {
    EXPECT_EQ(apt_compare(&GetParam().a, &GetParam().b), GetParam().expected);
    // The swapped call must give the opposite sign, which a sort needs for a consistent order.
    EXPECT_EQ(apt_compare(&GetParam().b, &GetParam().a), -GetParam().expected);
}

// Sizes 8e-7 apart compare equal and sizes 1e-5 apart do not. Type outranks size, so a round of 5
// comes before a square of 1. The two thermals differ only in angle and still compare equal, so a
// result of 0 does not mean identical records.
INSTANTIATE_TEST_SUITE_P(
    Cases, AptCompare,
    ::testing::Values(CompareCase{make(APT_ROUND, 1.0000001), make(APT_ROUND, 1.0000009), 0},
                      CompareCase{make(APT_ROUND, 1.0), make(APT_ROUND, 1.00001), -1},
                      CompareCase{make(APT_ROUND, 5), make(APT_SQUARE, 1), -1},
                      CompareCase{make(APT_THERMAL, 2, 1, 0.3, 0), make(APT_THERMAL, 2, 1, 0.3, 1),
                                  0},
                      // sizes beyond the type's count do not take part
                      CompareCase{make(APT_ROUND, 1, 7), make(APT_ROUND, 1, 9), 0},
                      CompareCase{make(APT_RECTANGLE, 1, 2), make(APT_RECTANGLE, 1, 3), -1}));

TEST(AptRecord, CompareNullsAndShapeNames) {
    apt_t unnamed, named;
    apt_set(APT_CUSTOM, 0, nullptr, 0, nullptr, nullptr, nullptr, &unnamed);
    apt_set(APT_CUSTOM, 0, nullptr, 0, nullptr, "a", nullptr, &named);
    // A missing shape name sorts before a present one, as a null record sorts before a real one.
    EXPECT_EQ(apt_compare(&unnamed, &named), -1);
    EXPECT_EQ(apt_compare(nullptr, nullptr), 0);
    EXPECT_EQ(apt_compare(nullptr, &named), -1);
    EXPECT_EQ(apt_compare(&named, nullptr), 1);
    apt_free(&named);
}

TEST(AptRecord, GrowWidensUsedSizesOnly) {
    apt_t out;
    // With no source record the result is a round of twice the margin, as if a point had been
    // grown by 0.1 on each side.
    apt_grow(nullptr, 0.1, &out);
    EXPECT_EQ(out.type, APT_ROUND);
    EXPECT_DOUBLE_EQ(out.size[0], 0.2);

    const apt_t rect = make(APT_RECTANGLE, 1, 2, 0, 0.3);
    // The margin is added on both sides, so 1 becomes 1 + 2 * 0.25 = 1.5. The third slot is unused
    // by a rectangle and stays 0, and the angle is carried over.
    apt_grow(&rect, 0.25, &out);
    EXPECT_DOUBLE_EQ(out.size[0], 1.5);
    EXPECT_DOUBLE_EQ(out.size[1], 2.5);
    EXPECT_EQ(out.size[2], 0);
    EXPECT_EQ(out.angle, 0.3);

    // A custom aperture has no used sizes, so growing leaves its slots as they were.
    const apt_t custom = make(APT_CUSTOM, 3, 4);
    apt_grow(&custom, 1, &out);
    EXPECT_EQ(out.size[0], 3);
    EXPECT_EQ(out.size[1], 4);
}

TEST(AptRecord, SizeCountsAndExtremes) {
    EXPECT_EQ(apt_type_size_count(APT_THERMAL), 3);
    EXPECT_EQ(apt_type_size_count(APT_LASER_ON), 0);
    EXPECT_EQ(apt_type_size_count(-4), 0);
    EXPECT_STREQ(apt_type_name_of(22), "square_line");
    // All three used sizes take part, in whatever order they stand: here the largest is in the
    // third slot and the smallest in the second.
    const apt_t thermal = make(APT_THERMAL, 2, 0.5, 3);
    EXPECT_EQ(apt_max_size(&thermal), 3);
    EXPECT_EQ(apt_min_size(&thermal), 0.5);
    // The 5 sits in a slot the type does not use, so both extremes of such a record are 0.0, as
    // for a null one.
    const apt_t none = make(APT_CUSTOM, 5);
    EXPECT_EQ(apt_max_size(&none), 0.0);
    EXPECT_EQ(apt_min_size(nullptr), 0.0);
}

} // namespace
