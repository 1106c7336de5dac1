/*
 * Checks the helpers for a single aperture record: initialising it, measuring its box and oblong
 * ends, writing it as text and reading it back, and converting between names, table indices and
 * types. Records that a helper must fill usually start with other values, so a field left
 * unwritten shows up as a failure. Most tests run a table of cases through one loop and build
 * their records with test_aperture, which takes the type, two sizes and an angle in radians. Null
 * arguments are tried beside the normal cases, because each helper has its own answer for them: an
 * error status, zeros or a null pointer.
 */
#include "engine/base/status.h"
#include "engine/element/elem_records.h"
#include "engine/kernel/apt_box.h"
#include "engine/layers/apt_init.h"
#include "engine/layers/apt_names.h"
#include "engine/layers/apt_text.h"
#include "tests/engine/geometry_expectations.h"
#include "tests/engine/layers/apt_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

using init1_fn = int32_t (*)(apt_t*, double);
using init2_fn = int32_t (*)(apt_t*, double, double);

TEST(AptInit, EachInitialiserClearsTheRecordAndSetsTypeAndSizes) {
    const struct {
        init1_fn init;
        int32_t type;
    } one[] = {{apt_init_round, APT_ROUND},
               {apt_init_square, APT_SQUARE},
               {apt_init_target, APT_TARGET},
               {apt_init_octagon, APT_OCTAGON}};
    for (const auto& c : one) {
        // The start record is a turned thermal with 9 in both sizes, and none of the four types in
        // the table is a thermal. An initialiser that skipped the type, the second size, the angle
        // or aux would therefore leave a value the checks below reject.
        apt_t a = test_aperture(APT_THERMAL, 9, 9, 1.0);
        a.size[4] = 3;
        a.aux = 5;
        ASSERT_EQ(c.init(&a, 0.4), 0);
        EXPECT_EQ(a.type, c.type);
        EXPECT_EQ(a.size[0], 0.4);
        EXPECT_EQ(a.size[1], 0.0);
        EXPECT_EQ(a.size[4], 0.0);
        EXPECT_EQ(a.angle, 0.0);
        EXPECT_EQ(a.aux, 0);
        EXPECT_EQ(c.init(nullptr, 1), ST_BAD_ARG);
    }
    const struct {
        init2_fn init;
        int32_t type;
    } two[] = {{apt_init_rect, APT_RECTANGLE},
               {apt_init_thermal, APT_THERMAL},
               {apt_init_donut, APT_DONUT},
               {apt_init_oblong, APT_OBLONG}};
    for (const auto& c : two) {
        // Round is not among the four types of this table, and 9 is neither of the sizes passed
        // in, so both sizes and the type have to be overwritten.
        apt_t a = test_aperture(APT_ROUND, 9, 9, 0.5);
        ASSERT_EQ(c.init(&a, 2, 1), 0);
        EXPECT_EQ(a.type, c.type);
        EXPECT_EQ(a.size[0], 2.0);
        EXPECT_EQ(a.size[1], 1.0);
        EXPECT_EQ(a.angle, 0.0);
        EXPECT_EQ(c.init(nullptr, 1, 1), ST_BAD_ARG);
    }
}

TEST(AptInit, CustomRefersToTheShapeWithZeroSizesAndAZeroBox) {
    // The address is made up, so neither apt_init_custom nor the apt_box call below may read
    // through it.
    shape_t* shape = reinterpret_cast<shape_t*>(0x1000); // only the reference is stored
    apt_t a = test_aperture(APT_RECTANGLE, 3, 4);
    ASSERT_EQ(apt_init_custom(&a, shape), 0);
    EXPECT_EQ(a.type, APT_CUSTOM);
    EXPECT_EQ(a.shape, shape);
    EXPECT_EQ(a.shape_name, nullptr);
    // Starts at ones so that the zeros can only come from apt_box. A custom aperture is measured
    // by its sizes, which the initialiser left at zero, and not by the shape it refers to.
    box_t box{1, 1, 1, 1};
    apt_box(&a, &box);
    expect_box(box, 0, 0, 0, 0);
}

TEST(AptInit, DimCountsAndTheTrailingPair) {
    EXPECT_EQ(apt_dim_count(nullptr), 0);
    const int32_t counts[][2] = {{APT_ROUND, 1},    {APT_SQUARE_LINE, 1}, {APT_RECTANGLE, 2},
                                 {APT_THERMAL, 2},  {APT_OBLONG, 2},      {APT_CUSTOM, 0},
                                 {APT_TRIANGLE, 0}, {APT_LASER_ON, 0}};
    for (const auto& c : counts) {
        // Only one size is passed for each type, yet a rectangle must still answer 2: the count
        // follows from the type and not from the sizes that are filled in.
        const apt_t a = test_aperture(c[0], 1);
        EXPECT_EQ(apt_dim_count(&a), c[1]) << "type " << c[0];
    }
    apt_t a{};
    const pt_t p{2.5, -1};
    // The point goes into the last two of the five sizes, x into size[3] and y into size[4], and
    // apt_dim34 reads it back from there. A null record reads as the point 0, 0.
    apt_set_dim34(&a, &p);
    EXPECT_EQ(a.size[3], 2.5);
    EXPECT_EQ(a.size[4], -1.0);
    expect_pt(apt_dim34(&a), 2.5, -1);
    expect_pt(apt_dim34(nullptr), 0, 0);
}

TEST(AptInit, PairValidTakesRingsBetweenTheBoundsOnly) {
    // The first argument must lie above the second and below the second times 1 + sqrt 2. For 1.0
    // and 0.5 the bounds are 0.5 and about 1.207, so the pair is valid.
    EXPECT_EQ(apt_pair_valid(1.0, 0.5), 1);
    EXPECT_EQ(apt_pair_valid(1.0, 1.0), 0); // inner not below outer
    EXPECT_EQ(apt_pair_valid(2.5, 1.0), 0); // beyond b (1 + sqrt 2)
    // Stays 1e-5 under the upper bound of about 2.41421, which leaves the answer exactly on the
    // bound untested.
    EXPECT_EQ(apt_pair_valid(1.0 + std::sqrt(2.0) - 1e-5, 1.0), 1);
    // With a second value of zero both bounds fall to zero, so no positive first value can lie
    // between them.
    EXPECT_EQ(apt_pair_valid(1.0, 0.0), 0);
    EXPECT_EQ(apt_pair_valid(0.0, 0.0), 0);
}

struct BoxCase {
    const char* what;
    apt_t apt;
    box_t box;
};

TEST(AptBox, BoxesByTypeAboutTheOrigin) {
    // A square of side 2 turned by 45 degrees reaches half its diagonal along each axis, 1 * sqrt
    // 2. A square line of size 2 gets the same box without being turned.
    const double r2 = std::sqrt(2.0);
    apt_t custom = test_aperture(APT_CUSTOM, 2, 4);
    // Half the governing size is the reach on each side. The donut with 1 and 4 is measured by the
    // larger, so it reaches 4 / 2 = 2, and the 2 by 1 rectangle exchanges its reaches of 1 and 0.5
    // on a quarter turn. Laser switches and unknown types cover nothing, whatever their sizes are.
    const BoxCase cases[] = {
        {"round", test_aperture(APT_ROUND, 2), {-1, -1, 1, 1}},
        {"thermal ignores its second size", test_aperture(APT_THERMAL, 2, 1), {-1, -1, 1, 1}},
        {"donut", test_aperture(APT_DONUT, 2, 1), {-1, -1, 1, 1}},
        {"donut whose second diameter is the larger",
         test_aperture(APT_DONUT, 1, 4),
         {-2, -2, 2, 2}},
        {"rectangle", test_aperture(APT_RECTANGLE, 2, 1), {-1, -0.5, 1, 0.5}},
        {"rectangle turned a quarter",
         test_aperture(APT_RECTANGLE, 2, 1, kPi / 2),
         {-0.5, -1, 0.5, 1}},
        {"square turned an eighth", test_aperture(APT_SQUARE, 2, 0, kPi / 4), {-r2, -r2, r2, r2}},
        {"oblong wide", test_aperture(APT_OBLONG, 4, 2), {-2, -1, 2, 1}},
        {"oblong high", test_aperture(APT_OBLONG, 2, 4), {-1, -2, 1, 2}},
        {"oblong turned", test_aperture(APT_OBLONG, 4, 2, kPi / 2), {-1, -2, 1, 2}},
        {"custom extent in x and y", custom, {-1, -2, 1, 2}},
        {"triangle", test_aperture(APT_TRIANGLE, 3, 1), {-1.5, -0.5, 1.5, 0.5}},
        {"square line", test_aperture(APT_SQUARE_LINE, 2), {-r2, -r2, r2, r2}},
        {"laser switch", test_aperture(APT_LASER_ON, 2), {0, 0, 0, 0}},
        {"unknown type", test_aperture(50, 2, 2), {0, 0, 0, 0}},
    };
    for (const BoxCase& c : cases) {
        // The nines make sure that a zero box was really written, for instance for an unknown
        // type, and not just left alone.
        box_t box{9, 9, 9, 9};
        apt_box(&c.apt, &box);
        // The turned cases go through sine and cosine, where kPi / 2 does not give an exact zero,
        // hence the small tolerance.
        expect_box(box, c.box.xmin, c.box.ymin, c.box.xmax, c.box.ymax, c.what, 1e-12);
    }
    box_t box{9, 9, 9, 9};
    apt_box(nullptr, &box);
    expect_box(box, 0, 0, 0, 0, "null record");
    // There is nothing to compare here: the call passes if it returns without writing through the
    // null box.
    apt_box(&cases[0].apt, nullptr);
}

TEST(AptBox, OblongEndsFollowTheLongerSideAndTheAngle) {
    // The ends lie half the difference of the sides away from the centre: (4 - 2) / 2 = 1 along
    // the longer side. With equal sides the difference is zero and both ends fall on the centre,
    // as they do for a type that is not an oblong.
    const struct {
        apt_t apt;
        pt_t a, b;
    } cases[] = {
        {test_aperture(APT_OBLONG, 4, 2), {-1, 0}, {1, 0}},
        {test_aperture(APT_OBLONG, 2, 4), {0, -1}, {0, 1}},
        {test_aperture(APT_OBLONG, 4, 2, kPi / 2), {0, -1}, {0, 1}},
        {test_aperture(APT_OBLONG, 2, 2), {0, 0}, {0, 0}},
        {test_aperture(APT_RECTANGLE, 4, 2), {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        pt_t a{};
        pt_t b{};
        // A centre away from the origin shows that the ends are moved along with it: the first
        // case gives 9, 20 and 11, 20.
        apt_oblong_ends(&c.apt, 10, 20, &a, &b);
        expect_pt(a, c.a.x + 10, c.a.y + 20, apt_describe(&c.apt));
        expect_pt(b, c.b.x + 10, c.b.y + 20, apt_describe(&c.apt));
    }
    pt_t a{};
    // The second end pointer may be null too; the first end is still written.
    apt_oblong_ends(nullptr, 3, 4, &a, nullptr);
    expect_pt(a, 3, 4, "null record gives the centre");
}

TEST(AptText, RoundWithoutNamesHasItsFixedForm) {
    apt_t a{};
    EXPECT_EQ(0, apt_init_round(&a, 0.5));
    // The text holds the type, the five sizes, the angle, a dash and then the two names, which are
    // empty here. Whole numbers keep one decimal, and an empty name reads back as null.
    EXPECT_STREQ(apt_text(&a), "1,0.5,0.0,0.0,0.0,0.0,0.0,-,,");
    apt_t back = test_aperture(APT_SQUARE, 7, 7, 1);
    ASSERT_EQ(apt_from_text(apt_text(&a), &back), 0);
    EXPECT_EQ(back.type, APT_ROUND);
    EXPECT_EQ(back.size[0], 0.5);
    EXPECT_EQ(back.size[1], 0.0);
    EXPECT_EQ(back.angle, 0.0);
    EXPECT_EQ(back.name, nullptr);
    EXPECT_EQ(back.shape_name, nullptr);
}

TEST(AptText, EveryFieldRoundTripsAndNamesKeepCommasAndBlanks) {
    const double sizes[APT_SIZE_SLOTS] = {1.25, 0.5, 0.125, 3, -2};
    apt_t a{};
    // The angle is given in radians but written in degrees, so 30 degrees must appear as 30.0 in
    // the text.
    apt_set(APT_THERMAL, 0, sizes, 30.0 * kPi / 180.0, "pad, top 1", "outline \"x\"", nullptr, &a);
    std::string text;
    ASSERT_EQ(apt_to_text(&a, &text), 0);
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // beginning of the text and leaves the form of the names to the reading below.
    EXPECT_EQ(text.rfind("5,1.25,0.5,0.125,3.0,-2.0,30.0,-,", 0), 0u) << text;

    apt_t back{};
    apt_set(APT_ROUND, 4, nullptr, 0, "old", "old shape", nullptr, &back); // released on reading
    ASSERT_EQ(apt_from_text(text.c_str(), &back), 0);
    EXPECT_EQ(apt_compare(&a, &back), 0);
    EXPECT_NEAR(back.angle, a.angle, 1e-12);
    EXPECT_STREQ(back.name, "pad, top 1");
    EXPECT_STREQ(back.shape_name, "outline \"x\"");
    EXPECT_EQ(back.aux, 4); // not part of the text
    apt_free(&a);
    apt_free(&back);
}

TEST(AptText, ShortOrMalformedTextsReadAsZeros) {
    apt_t a = test_aperture(APT_RECTANGLE, 5, 5, 1);
    // A field that is no number reads as zero, and so do the fields that are absent. The call
    // still returns 0, so a caller cannot tell a damaged text from a short one by the status.
    ASSERT_EQ(apt_from_text("3,abc", &a), 0);
    EXPECT_EQ(a.type, APT_RECTANGLE);
    EXPECT_EQ(a.size[0], 0.0);
    EXPECT_EQ(a.size[1], 0.0);
    EXPECT_EQ(a.angle, 0.0);
    EXPECT_EQ(apt_from_text(nullptr, &a), ST_BAD_ARG);
    EXPECT_EQ(apt_from_text("1", nullptr), ST_BAD_ARG);
    std::string text;
    EXPECT_EQ(apt_to_text(nullptr, &text), ST_BAD_ARG);
    EXPECT_EQ(apt_text(nullptr), nullptr);
}

TEST(AptNames, TablesAndTypeIndexConversions) {
    int32_t count = 0;
    const char* const* upper = apt_names_upper(&count);
    EXPECT_EQ(count, 12);
    EXPECT_STREQ(upper[0], "UNDEFINED");
    EXPECT_STREQ(upper[11], "CUSTOM");
    const char* const* lower = apt_names(nullptr);
    EXPECT_STREQ(lower[9], "laser_on");

    // A name that is not found gives 0, the same answer as a null name.
    EXPECT_EQ(apt_type_by_name("ROUND"), 0); // small letters only
    EXPECT_EQ(apt_type_by_name("custom"), APT_CUSTOM);
    EXPECT_EQ(apt_type_by_name("laser_off"), APT_LASER_OFF);
    EXPECT_EQ(apt_type_by_name(nullptr), 0);

    // Index and type agree up to 8 and then part: the laser types 1000 and 1001 sit at 9 and 10,
    // and custom, type 9, comes last at 11. Indices outside the table give 0.
    const int32_t index_type[][2] = {{0, 0},     {1, 1},  {8, 8},  {9, 1000},
                                     {10, 1001}, {11, 9}, {12, 0}, {-1, 0}};
    for (const auto& c : index_type)
        EXPECT_EQ(apt_type_of_index(c[0]), c[1]) << "index " << c[0];
    // The way back is not limited to the twelve names: type 22 answers index 24, so check the
    // result against the count before using it as a subscript. An unknown type such as 23 gives 0.
    const int32_t type_index[][2] = {{1, 1},  {8, 8},   {1000, 9}, {1001, 10},
                                     {9, 11}, {22, 24}, {0, 0},    {23, 0}};
    for (const auto& c : type_index)
        EXPECT_EQ(apt_index_of_type(c[0]), c[1]) << "type " << c[0];
}

} // namespace
