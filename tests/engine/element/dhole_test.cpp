/*
 * Checks the hole record: its short size text in several units, reading that text back,
 * comparison, and conversion to and from apertures. Sizes are held in millimetres and angles in
 * radians, while the text uses the chosen unit and degrees. Parsing either sets the kind, sizes
 * and angle together or refuses and leaves the record alone. Records that carry text own a copy of
 * it and must be terminated. The last test feeds altered size texts through parsing and writing to
 * check that results stay finite and fit the buffer.
 */
#include "engine/element/dhole.h"

#include "engine/base/status.h"
#include "engine/element/apt_record.h"
#include "tests/engine/text/scrambled_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;

// The text stays null, so these records can be copied by value into the case tables with nothing
// to release.
dhole_t hole_of(int32_t kind, double x, double y, double angle) {
    dhole_t h;
    dhole_init(&h);
    h.kind = kind;
    h.size_x = x;
    h.size_y = y;
    h.angle = angle;
    return h;
}

// The form is size, or size x size, then the angle in degrees if it is not zero, then r or s for
// the slot's ends.
struct TextCase {
    const char* name;
    dhole_t hole;
    int32_t unit;
    const char* text;
};

class DholeSizeText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DholeSizeText, WritesTheShortForm) {
    const TextCase& c = GetParam();
    char buffer[DHOLE_TEXT_SIZE];
    ASSERT_EQ(dhole_size_text(&c.hole, c.unit, buffer), ST_OK);
    EXPECT_STREQ(buffer, c.text);
}

// 0.8 mm is 0.8 / 25.4 * 1000 = 31.49606 mil, written with four decimals as 31.4961. Whole sizes
// keep one decimal, as in 3.0, but a whole angle is written bare, as in 90. The unknown unit 99 is
// treated as millimetres.
INSTANTIATE_TEST_SUITE_P(
    Cases, DholeSizeText,
    ::testing::Values(
        TextCase{"RoundInMil", hole_of(DHOLE_ROUND, 0.8, 0, 0), DHOLE_UNIT_MIL, "31.4961"},
        TextCase{"RoundInMm", hole_of(DHOLE_ROUND, 0.8, 0, 0), DHOLE_UNIT_MM, "0.8"},
        TextCase{"RoundInInch", hole_of(DHOLE_ROUND, 2.54, 0, 0), DHOLE_UNIT_INCH, "0.1"},
        TextCase{"RoundInCm", hole_of(DHOLE_ROUND, 12.0, 0, 0), DHOLE_UNIT_CM, "1.2"},
        TextCase{"WholeRound", hole_of(DHOLE_ROUND, 3.0, 0, 0), 99, "3.0"},
        TextCase{"TurnedRoundSlot", hole_of(DHOLE_SLOT_ROUND, 1, 3, kPi / 2), DHOLE_UNIT_MM,
                 "1.0x3.0:90:r"},
        TextCase{"RoundSlot", hole_of(DHOLE_SLOT_ROUND, 1, 3, 0), DHOLE_UNIT_MM, "1.0x3.0:r"},
        TextCase{"SquareSlotAtAFraction", hole_of(DHOLE_SLOT_SQUARE, 0.5, 2, kPi / 8),
                 DHOLE_UNIT_MM, "0.5x2.0:22.5:s"},
        TextCase{"SlotInCm", hole_of(DHOLE_SLOT_SQUARE, 5, 25, 0), DHOLE_UNIT_CM, "0.5x2.5:s"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
    const char* name;
    const char* text;
    int32_t unit;
    int32_t kind;
    double x;
    double y;
    double angle;
};

class DholeSizeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DholeSizeParse, ReadsKindSizesAndAngle) {
    const ParseCase& c = GetParam();
    // Starting from a turned 9 by 9 slot shows that reading a round hole also resets size_y and
    // angle to 0.
    dhole_t h = hole_of(DHOLE_SLOT_ROUND, 9, 9, 1);
    h.count_a = 7; // the owner's fields stay
    ASSERT_EQ(dhole_size_parse(&h, c.unit, c.text), ST_OK);
    EXPECT_EQ(h.kind, c.kind);
    EXPECT_NEAR(h.size_x, c.x, 1e-12);
    EXPECT_NEAR(h.size_y, c.y, 1e-12);
    EXPECT_NEAR(h.angle, c.angle, 1e-12);
    EXPECT_EQ(h.count_a, 7);
}

// Letters are read in either case, and an end letter other than r gives square ends. Sizes are
// converted to millimetres: 0.1 in inches is 2.54, in centimetres 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DholeSizeParse,
    ::testing::Values(
        ParseCase{"UpperCaseSquareEnds", "2X5:S", DHOLE_UNIT_MM, DHOLE_SLOT_SQUARE, 2, 5, 0},
        ParseCase{"AngleAndRoundEnds", "2x5:45:r", DHOLE_UNIT_MM, DHOLE_SLOT_ROUND, 2, 5, kPi / 4},
        ParseCase{"AnyOtherEndIsSquare", "1x2:q", DHOLE_UNIT_MM, DHOLE_SLOT_SQUARE, 1, 2, 0},
        ParseCase{"RoundHole", "0.8", DHOLE_UNIT_MM, DHOLE_ROUND, 0.8, 0, 0},
        ParseCase{"RoundInMil", "31.4961", DHOLE_UNIT_MIL, DHOLE_ROUND, 31.4961 / 1000.0 * 25.4, 0,
                  0},
        ParseCase{"SlotInInch", "0.1x0.2:r", DHOLE_UNIT_INCH, DHOLE_SLOT_ROUND, 2.54, 5.08, 0},
        ParseCase{"SlotInCm", "0.1x0.2:r", DHOLE_UNIT_CM, DHOLE_SLOT_ROUND, 1, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The text keeps only a few decimals, so the record read back is compared by dhole_compare, which
// allows small differences, rather than bit for bit. 22.5 degrees, for example, has to come back
// as pi / 8.
TEST(DholeSizeParse, TextAndParseRoundTrip) {
    for (const dhole_t& h :
         {hole_of(DHOLE_ROUND, 0.8, 0, 0), hole_of(DHOLE_SLOT_ROUND, 1, 3, kPi / 2),
          hole_of(DHOLE_SLOT_SQUARE, 0.5, 2, kPi / 8)}) {
        char buffer[DHOLE_TEXT_SIZE];
        ASSERT_EQ(dhole_size_text(&h, DHOLE_UNIT_MM, buffer), ST_OK);
        dhole_t back;
        dhole_init(&back);
        ASSERT_EQ(dhole_size_parse(&back, DHOLE_UNIT_MM, buffer), ST_OK) << buffer;
        EXPECT_EQ(dhole_compare(&h, &back), 0) << buffer;
    }
}

TEST(DholeSizeParse, RefusesWhatIsNoSizeTextAndKeepsTheRecord) {
    // Each text breaks one rule: nothing to read, no number, a missing second or first size, a bad
    // angle, trailing characters, or a value that is not finite. 1e999 is already too large for a
    // double when it is read.
    for (const char* text :
         {"", "abc", "1x:r", "x2:r", "1x2:abc:r", "0.8mm", "1 2", "inf", "1e999"}) {
        dhole_t h = hole_of(DHOLE_SLOT_ROUND, 1, 3, 0.5);
        EXPECT_EQ(dhole_size_parse(&h, DHOLE_UNIT_MM, text), ST_RANGE) << text;
        EXPECT_EQ(h.kind, DHOLE_SLOT_ROUND) << text;
        EXPECT_EQ(h.size_x, 1.0) << text;
        EXPECT_EQ(h.angle, 0.5) << text;
    }
    // Sizes that read as numbers but are beyond any double once converted to millimetres.
    for (const char* text : {"1e308", "1e308x1:r", "1x1e308:45:s"}) {
        dhole_t h = hole_of(DHOLE_SLOT_ROUND, 1, 3, 0.5);
        // 1e308 inches is 2.54e309 mm, above the double limit of about 1.8e308. In the last text
        // only the second size overflows, so size_x may be stored only after both sizes have
        // passed.
        EXPECT_EQ(dhole_size_parse(&h, DHOLE_UNIT_INCH, text), ST_RANGE) << text;
        EXPECT_EQ(h.size_x, 1.0) << text;
        EXPECT_EQ(h.size_y, 3.0) << text;
    }
    dhole_t h;
    dhole_init(&h);
    EXPECT_EQ(dhole_size_parse(&h, DHOLE_UNIT_MM, nullptr), ST_BAD_ARG);
    EXPECT_EQ(dhole_size_parse(nullptr, DHOLE_UNIT_MM, "1"), ST_BAD_ARG);
}

// The status of a comparison is 0 for equal and 1 for different. Values within 1e-6 count as
// equal, and a null record equals only another null.
TEST(DholeRecord, DefaultsSetAndCompare) {
    dhole_t h;
    dhole_init(&h);
    EXPECT_EQ(h.kind, DHOLE_ROUND);
    EXPECT_EQ(h.count_a, 1);
    EXPECT_EQ(h.count_c, 1);
    EXPECT_EQ(h.value_b, DHOLE_NOT_SET);
    EXPECT_EQ(h.value_e, DHOLE_NOT_SET);
    EXPECT_EQ(h.text, nullptr);

    const char owner_text[] = "drill 1";
    dhole_t a;
    ASSERT_EQ(dhole_set(5, DHOLE_SLOT_ROUND, 2, 1, 3, 0.5, owner_text, 1.5, 3, 2.5, 3.5, &a),
              ST_OK);
    ASSERT_NE(a.text, nullptr);
    EXPECT_NE(a.text, owner_text); // an own copy
    EXPECT_STREQ(a.text, owner_text);
    // This copies the text pointer, not the string. Clearing b.text below leaves a as the only
    // holder, so a single dhole_term releases it.
    dhole_t b = a;
    b.word0 = 99;     // not compared
    b.text = nullptr; // not compared
    b.size_x += 5e-7; // within 1e-6
    EXPECT_EQ(dhole_compare(&a, &b), 0);
    b.angle += 1e-3;
    EXPECT_EQ(dhole_compare(&a, &b), 1);
    dhole_term(&a);
    EXPECT_EQ(a.text, nullptr);

    // Round holes leave size_y and angle out of the comparison.
    dhole_t r1 = hole_of(DHOLE_ROUND, 0.8, 1, 0);
    dhole_t r2 = hole_of(DHOLE_ROUND, 0.8, 2, 1);
    EXPECT_EQ(dhole_compare(&r1, &r2), 0);
    // Fields outside size_y and angle still count for a round hole, so a changed value_d makes the
    // two differ.
    r2.value_d = 0;
    EXPECT_EQ(dhole_compare(&r1, &r2), 1);
    EXPECT_EQ(dhole_compare(nullptr, nullptr), 0);
    EXPECT_EQ(dhole_compare(&r1, nullptr), 1);
}

// s0 and s1 are the aperture's two sizes in their stored order; the rest is the hole expected from
// them.
struct AptCase {
    const char* name;
    int32_t type;
    double s0;
    double s1;
    int32_t kind;
    double x;
    double y;
    double angle;
};

class DholeFromApt : public ::testing::TestWithParam<AptCase> {};

TEST_P(DholeFromApt, TakesSlotsFromRectanglesAndOblongs) {
    const AptCase& c = GetParam();
    apt_t apt{};
    apt.type = c.type;
    apt.size[0] = c.s0;
    apt.size[1] = c.s1;
    // The record starts full of sevens, so a field the conversion failed to set would show up.
    dhole_t h = hole_of(DHOLE_SLOT_SQUARE, 7, 7, 7);
    ASSERT_EQ(dhole_from_apt(&apt, &h), ST_OK);
    EXPECT_EQ(h.kind, c.kind);
    EXPECT_DOUBLE_EQ(h.size_x, c.x);
    EXPECT_DOUBLE_EQ(h.size_y, c.y);
    EXPECT_DOUBLE_EQ(h.angle, c.angle);
    EXPECT_EQ(h.value_b, DHOLE_NOT_SET);
}

// The smaller size goes to size_x and the larger to size_y. If size[1] is the larger, the slot is
// turned by a quarter: {1, 3} gives 1 by 3 at pi / 2, {3, 1} gives 1 by 3 at 0. A lead of 5e-7 is
// too small to count, so {2, 2 + 5e-7} is handled like a wide shape and its sizes are swapped.
// Rectangles become slots with round ends too, and other shapes become round holes from size[0]
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DholeFromApt,
    ::testing::Values(
        AptCase{"TallOblong", APT_OBLONG, 1, 3, DHOLE_SLOT_ROUND, 1, 3, 1.5707963267948966},
        AptCase{"WideOblong", APT_OBLONG, 3, 1, DHOLE_SLOT_ROUND, 1, 3, 0},
        AptCase{"TallRectangle", APT_RECTANGLE, 2, 4, DHOLE_SLOT_ROUND, 2, 4, kPi / 2},
        AptCase{"NearlySquareIsNotTurned", APT_RECTANGLE, 2, 2 + 5e-7, DHOLE_SLOT_ROUND, 2 + 5e-7,
                2, 0},
        AptCase{"Round", APT_ROUND, 0.8, 0, DHOLE_ROUND, 0.8, 0, 0},
        AptCase{"Octagon", APT_OCTAGON, 1.2, 0.3, DHOLE_ROUND, 1.2, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DholeToApt, ShapesSizesAndAngleName) {
    struct Case {
        dhole_t hole;
        int32_t type;
        const char* name;
    };
    // The angle is stored as the aperture's name, in degrees with six decimals. A round hole
    // passes on only size_x, so its 5 is dropped. The unknown kind 7 gives APT_NONE with zero
    // sizes but still gets a name.
    for (const Case& c : {Case{hole_of(DHOLE_ROUND, 0.8, 5, 0), APT_ROUND, "0.000000"},
                          Case{hole_of(DHOLE_SLOT_ROUND, 1, 3, kPi / 2), APT_OBLONG, "90.000000"},
                          Case{hole_of(DHOLE_SLOT_SQUARE, 1, 3, 0), APT_RECTANGLE, "0.000000"},
                          Case{hole_of(7, 1, 3, 0), APT_NONE, "0.000000"}}) {
        apt_t apt{};
        ASSERT_EQ(dhole_to_apt(&c.hole, &apt), ST_OK);
        EXPECT_EQ(apt.type, c.type);
        EXPECT_STREQ(apt.name, c.name);
        EXPECT_DOUBLE_EQ(apt.size[0], c.type == APT_NONE ? 0.0 : c.hole.size_x);
        EXPECT_DOUBLE_EQ(apt.size[1], c.type == APT_OBLONG || c.type == APT_RECTANGLE ? 3.0 : 0.0);
        apt_free(&apt); // the name is the aperture's own
    }
    apt_t apt{};
    // Setting a type first shows that a null hole resets the aperture instead of leaving it as it
    // was, and still returns ST_OK.
    apt.type = APT_ROUND;
    EXPECT_EQ(dhole_to_apt(nullptr, &apt), ST_OK);
    EXPECT_EQ(apt.type, APT_NONE);
    EXPECT_EQ(apt.name, nullptr);
    dhole_t h = hole_of(DHOLE_ROUND, 1, 0, 0);
    EXPECT_EQ(dhole_to_apt(&h, nullptr), ST_BAD_ARG);
}

// Scrambled size texts are read or refused in every unit, and what is read writes a short text
// within the buffer.
TEST(DholeSizeParse, ScrambledTextsAreReadOrRefused) {
    // The fixed seed gives the same number sequence on every run, so a failing text can be
    // produced again.
    std::mt19937 rng(1217);
    const char* const seeds[] = {"0.8", "1.0x3.0:90:r", "2X5:S", "2x5:45:r", "31.4961"};
    for (int round = 0; round < 3000; ++round) {
        const std::string text = scrambled::text(seeds[round % std::size(seeds)], rng);
        // The loop counts on the unit constants being consecutive from DHOLE_UNIT_MM to
        // DHOLE_UNIT_CM.
        for (int32_t unit = DHOLE_UNIT_MM; unit <= DHOLE_UNIT_CM; ++unit) {
            dhole_t hole;
            // A fresh record for each unit means that a refused text leaves the defaults, so the
            // checks below hold after either outcome.
            dhole_init(&hole);
            const int32_t status = dhole_size_parse(&hole, unit, text.c_str());
            ASSERT_TRUE(status == ST_OK || status == ST_RANGE) << text;
            EXPECT_TRUE(std::isfinite(hole.size_x) && std::isfinite(hole.size_y)) << text;
            char buffer[DHOLE_TEXT_SIZE];
            ASSERT_EQ(dhole_size_text(&hole, unit, buffer), ST_OK) << text;
            // The length must stay strictly below the buffer size, since the closing zero needs a
            // place as well.
            EXPECT_LT(std::strlen(buffer), static_cast<size_t>(DHOLE_TEXT_SIZE)) << text;
        }
    }
}

} // namespace
