// Numbers of the RS-274X library: coordinate texts read and written by the file's format, the
// writer's grid, and exact sums of incremental coordinates.

#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

gbr_format_t format_of(int32_t integers, int32_t decimals, int32_t zero_omit,
                       int32_t inch = GBR_UNIT_MM) {
    gbr_format_t f;
    EXPECT_EQ(0, gbr_format_init(&f));
    f.integers = integers;
    f.decimals = decimals;
    f.zero_omit = zero_omit;
    f.inch = inch;
    return f;
}

TEST(RsNumbers, CoordinateTextsReadByTheFormat) {
    const struct {
        int32_t integers, decimals, zero_omit;
        const char* text;
        double value;
    } cases[] = {
        {2, 4, GBR_ZERO_LEADING, "123", 0.0123},  {2, 4, GBR_ZERO_LEADING, "-5000", -0.5},
        {2, 4, GBR_ZERO_LEADING, "1.5", 1.5},     {2, 4, GBR_ZERO_TRAILING, "123", 12.3},
        {2, 4, GBR_ZERO_TRAILING, "-123", -12.3}, {2, 4, GBR_ZERO_TRAILING, "123456", 12.3456},
        {3, 0, GBR_ZERO_LEADING, "125", 125.0},   {2, 4, GBR_ZERO_TRAILING, "1234567", 12.3456},
    };
    for (const auto& c : cases) {
        const gbr_format_t f = format_of(c.integers, c.decimals, c.zero_omit);
        double v = 0;
        EXPECT_EQ(rs_text_to_value(&f, c.text, &v), 0);
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST(RsNumbers, ValuesWrittenByTheFormat) {
    const struct {
        int32_t zero_omit;
        double value;
        const char* text;
    } cases[] = {
        {GBR_ZERO_LEADING, -0.05, "-50"},     {GBR_ZERO_LEADING, 12.5, "12500"},
        {GBR_ZERO_LEADING, 0.0000001, "0"},   {GBR_ZERO_TRAILING, 12.5, "0125"},
        {GBR_ZERO_TRAILING, -1.25, "-00125"},
    };
    for (const auto& c : cases) {
        const gbr_format_t f = format_of(3, 3, c.zero_omit);
        char text[64];
        EXPECT_EQ(0, rs_value_to_text(&f, c.value, text));
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

// The writer's text as printf forms it: "%.*f" or "%0*.*f", nothing below a millionth, the
// point and the omitted zeros dropped.
std::string printf_value_text(const gbr_format_t& f, double value) {
    const int32_t decimals = f.decimals;
    const double biased = value >= 0 ? value + 1e-10 : value - 1e-10;
    char printed[64];
    if (f.zero_omit == GBR_ZERO_LEADING) {
        std::snprintf(printed, sizeof printed, "%.*f", decimals, biased);
    } else {
        const int32_t width = std::min(f.integers + decimals + 1 + (value < 0 ? 1 : 0), 40);
        std::snprintf(printed, sizeof printed, "%0*.*f", width, decimals, biased);
    }
    if (std::fabs(std::strtod(printed, nullptr)) < 1e-6)
        return "0";
    std::string text;
    const char* p = printed;
    if (*p == '-')
        text += *p++;
    bool leading = f.zero_omit == GBR_ZERO_LEADING;
    for (; *p; ++p) {
        if (*p == '.' || (leading && *p == '0'))
            continue;
        leading = false;
        text += *p == ' ' ? '0' : *p;
    }
    if (f.zero_omit != GBR_ZERO_LEADING)
        while (text.size() > 1 && text.back() == '0' && std::isdigit(text[text.size() - 2]))
            text.pop_back();
    return text;
}

TEST(RsNumbers, ValuesAreWrittenAsPrintfWritesThem) {
    std::vector<double> values = {0.0,     -0.0,    1e-7,   -1e-7,  9.99e-7, 1e-6,   -1e-6,
                                  5e-7,    0.0005,  0.0015, 2.5,    -2.5,    1e9,    -1e9,
                                  1e54,    -1e60,   1e300,  HUGE_VAL, -HUGE_VAL, NAN};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-9, 9);
    for (int k = 0; k < 20000; ++k)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Values on a grid of the last decimal, as the writer hands them over, and values about half
    // a unit from it, where the rounding turns, each with its neighbours a few steps away; and
    // values about the largest product the text of a whole number of units is made from.
    for (int32_t decimals = 0; decimals <= 6; ++decimals) {
        const double unit = std::pow(10.0, -decimals);
        for (double units : {1.0, 7.0, 12345.0, 98765432.0, 4503599.0}) {
            for (double frac : {0.0, 0.5, 0.49, 0.51, 0.499999, 0.500001}) {
                double v = (units + frac) * unit;
                for (int step = 0; step < 3; ++step) {
                    values.push_back(v);
                    values.push_back(-v);
                    v = std::nextafter(v, HUGE_VAL);
                }
            }
        }
        const double largest = 1099511627776.0 * unit; // 2^40 units
        for (double v : {largest, std::nextafter(largest, 0.0), std::nextafter(largest, HUGE_VAL),
                         largest + 0.5 * unit, largest - 0.5 * unit})
            values.push_back(v);
    }
    for (int32_t zero_omit : {GBR_ZERO_LEADING, GBR_ZERO_TRAILING})
        for (int32_t decimals = 0; decimals <= 9; ++decimals)
            for (int32_t integers : {1, 3, 6}) {
                const gbr_format_t f = format_of(integers, decimals, zero_omit);
                for (double v : values) {
                    char text[64];
                    ASSERT_EQ(0, rs_value_to_text(&f, v, text));
                    ASSERT_EQ(printf_value_text(f, v), text)
                        << v << " with " << integers << "." << decimals << " zeros " << zero_omit;
                    char counted[RS_VALUE_TEXT_SIZE];
                    ASSERT_EQ(rs_value_to_text_length(&f, v, counted),
                              static_cast<int32_t>(std::strlen(text)));
                    ASSERT_STREQ(counted, text);
                }
            }
}

TEST(RsNumbers, TheGridRoundsAwayFromZeroInTheFileUnit) {
    const gbr_format_t f = format_of(2, 4, GBR_ZERO_LEADING, GBR_UNIT_INCH);
    EXPECT_DOUBLE_EQ(rs_round_to_grid(&f, 25.4), 1.0);
    EXPECT_DOUBLE_EQ(rs_round_to_grid(&f, 0.00127), 0.0001);
    EXPECT_DOUBLE_EQ(rs_round_to_grid(&f, -0.00127), -0.0001);
}

TEST(RsNumbers, IncrementalSumsDoNotDrift) {
    rs_pos_t pos;
    rs_pos_reset(&pos);
    for (int k = 0; k < 10000; ++k)
        rs_pos_add(&pos, 0.001, -0.001);
    double x = 0;
    double y = 0;
    rs_pos_get(&pos, &x, &y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, -10.0);
}

// The parts of an exact position as plainly worked out: the whole part cut toward zero and held
// to the int32 range, the rest in millionths rounded half away from zero (with the allowance of
// 1e-10 for a half the conversion came short of).
void plain_split(double v, int32_t* whole, int32_t* fraction) {
    const double w = std::trunc(v);
    *whole = w > INT32_MAX ? INT32_MAX : w < INT32_MIN ? INT32_MIN : static_cast<int32_t>(w);
    const double f = (v - w) * 1000000.0;
    *fraction = static_cast<int32_t>(f >= 0 ? f + 0.5 + 1e-10 : f - 0.5 - 1e-10);
}

// A position set from a value splits it as the plain way does: zeros of either sign, halves of a
// millionth, the edges of the int32 range and past them, far beyond the int64 range, and random
// coordinates of every size.
TEST(RsNumbers, PositionsSplitAsWorkedOutPlainly) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  5e-7,
                                  -5e-7,
                                  4.999999e-7,
                                  1e-7,
                                  0.9999995,
                                  -0.9999995,
                                  123.4567895,
                                  -3.9697,
                                  2147483647.0,
                                  2147483647.9999999,
                                  -2147483647.9999999,
                                  2147483648.0,
                                  -2147483648.0,
                                  -2147483648.5,
                                  2147483648.25,
                                  -2147483649.75,
                                  1e12,
                                  -1e12,
                                  0x1p62,
                                  -0x1p62,
                                  5e18,
                                  1e300,
                                  -1e300};
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 10);
    for (int k = 0; k < 20000; ++k)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    for (const double v : values) {
        rs_pos_t pos;
        rs_pos_reset(&pos);
        rs_pos_set(&pos, v, -v);
        int32_t whole = 0;
        int32_t fraction = 0;
        plain_split(v, &whole, &fraction);
        ASSERT_EQ(pos.xw, whole) << v;
        ASSERT_EQ(pos.xf, fraction) << v;
        plain_split(-v, &whole, &fraction);
        ASSERT_EQ(pos.yw, whole) << -v;
        ASSERT_EQ(pos.yf, fraction) << -v;
    }
}

TEST(RsNumbers, WordsOfABlockAndARepeatedCoordinate) {
    rs_ctx_t ctx;
    ASSERT_EQ(0, rs_ctx_init_inplace(&ctx));
    ctx.format = format_of(2, 4, GBR_ZERO_LEADING);
    rs_words_t w;
    EXPECT_EQ(rs_parse_words(&ctx, "G01X100Y-2.5D010Z5", &w), 0);
    EXPECT_EQ(w.g.value, 1);
    EXPECT_EQ(w.d.value, 10);
    EXPECT_DOUBLE_EQ(w.x.value, 0.01);
    EXPECT_DOUBLE_EQ(w.y.value, -2.5);
    EXPECT_EQ(w.i.absent, 1);
    EXPECT_NE(rs_parse_words(&ctx, "X1Y2X3", &w), 0);
    ASSERT_EQ(ctx.messages.count, 1);
    EXPECT_EQ(ctx.messages.head->code, RS_MSG_BAD_BLOCK);
    EXPECT_STREQ(ctx.messages.head->text, "X1Y2X3");
    rs_ctx_release(&ctx);
}

// The whole numbers of G, D, N, M and T words read as strtol reads them, held to the int32
// range: signs, a point ending the number, blanks before it, digits far past the range.
TEST(RsNumbers, WholeWordsReadAsStrtolHeldToTheRange) {
    rs_ctx_t ctx;
    ASSERT_EQ(0, rs_ctx_init_inplace(&ctx));
    ctx.format = format_of(2, 4, GBR_ZERO_LEADING);
    const struct {
        const char* text;
        int32_t d;
    } cases[] = {
        {"D01", 1},
        {"D+7", 7},
        {"D-12", -12},
        {"D-0", 0},
        {"D3.9", 3},
        {"D.5", 0},
        {"D-", 0},
        {"D 02", 2},
        {"D2147483647", INT32_MAX},
        {"D2147483648", INT32_MAX},
        {"D-2147483648", INT32_MIN},
        {"D-2147483649", INT32_MIN},
        {"D000000000000000000000000000000000009", 9},
        {"D99999999999999999999999999999999", INT32_MAX},
        {"D-99999999999999999999999999999999", INT32_MIN},
    };
    for (const auto& c : cases) {
        rs_words_t w;
        EXPECT_EQ(rs_parse_words(&ctx, c.text, &w), 0) << c.text;
        EXPECT_EQ(w.d.absent, 0) << c.text;
        EXPECT_EQ(w.d.value, c.d) << c.text;
    }
    rs_ctx_release(&ctx);
}

// Long digit runs: every prefix of an 18-digit text reads as its digits gathered one by one in
// doubles (exact up to 15 digits, rounded step by step past them), scaled by the decimals.
TEST(RsNumbers, LongDigitRunsReadAsGatheredInDoubles) {
    const std::string digits = "987654321098765432";
    for (const int32_t zero_omit : {GBR_ZERO_LEADING, GBR_ZERO_TRAILING}) {
        const gbr_format_t f = format_of(10, 8, zero_omit);
        for (size_t n = 1; n <= digits.size(); ++n) {
            const std::string text = "-" + digits.substr(0, n);
            const size_t width = zero_omit == GBR_ZERO_LEADING ? digits.size() : 18;
            double gathered = 0;
            for (size_t k = 0; k < n && k < width; ++k)
                gathered = gathered * 10 + (digits[k] - '0');
            if (zero_omit == GBR_ZERO_TRAILING) // missing digits are zeros on the right
                gathered *= std::pow(10.0, static_cast<double>(width - n));
            double v = 0;
            EXPECT_EQ(rs_text_to_value(&f, text.c_str(), &v), 0);
            EXPECT_EQ(v, -(gathered / 1e8)) << text << " zero_omit " << zero_omit;
        }
    }
}

// A coordinate word reads as its text read alone, whatever the format and however many digits
// it has (the word parser gathers the digits while it scans them): fewer digits than the format
// keeps, more, past what a whole number holds exactly, signs and points.
TEST(RsNumbers, CoordinateWordsReadAsTheirTexts) {
    rs_ctx_t ctx;
    ASSERT_EQ(0, rs_ctx_init_inplace(&ctx));
    const std::string digits = "98765432109876543210";
    std::vector<std::string> texts;
    for (size_t n = 1; n <= digits.size(); ++n)
        for (const char* sign : {"", "-", "+"}) {
            texts.push_back(sign + digits.substr(0, n));
            texts.push_back(sign + digits.substr(0, n / 2) + "." + digits.substr(n / 2, n - n / 2));
        }
    for (const int32_t zero_omit : {int32_t{GBR_ZERO_LEADING}, int32_t{GBR_ZERO_TRAILING}, 0})
        for (const int32_t variant : {0, 1})
            for (const int32_t decimals : {0, 3, 6, 9}) {
                ctx.format = format_of(2, decimals, zero_omit);
                ctx.format.number_variant = variant;
                for (const std::string& text : texts) {
                    rs_words_t w;
                    ASSERT_EQ(rs_parse_words(&ctx, ("X" + text + "D01").c_str(), &w), 0);
                    EXPECT_EQ(w.x.value, rs_coord_value(&ctx.format, text.c_str(),
                                                        static_cast<int32_t>(text.size())))
                        << text << " zero_omit " << zero_omit << " variant " << variant
                        << " decimals " << decimals;
                }
            }
    rs_ctx_release(&ctx);
}

} // namespace

namespace {

// The context keeps how coordinates are read with the format fields it comes from: a change of
// any one of them between two blocks reads the next block by the new format.
TEST(RsNumbers, AFormatChangedBetweenBlocksReadsTheNextBlock) {
    rs_ctx_t ctx;
    ASSERT_EQ(0, rs_ctx_init_inplace(&ctx));
    // Each change moves the value of "125" under its starting omission.
    const struct {
        const char* change;
        int32_t zero_omit;
        void (*apply)(gbr_format_t*);
    } cases[] = {
        {"zero_omit", GBR_ZERO_TRAILING, [](gbr_format_t* f) { f->zero_omit = GBR_ZERO_LEADING; }},
        {"decimals", GBR_ZERO_LEADING, [](gbr_format_t* f) { f->decimals = 3; }},
        {"integers", GBR_ZERO_TRAILING, [](gbr_format_t* f) { f->integers = 3; }},
        {"number_variant", GBR_ZERO_TRAILING, [](gbr_format_t* f) { f->number_variant = 1; }},
    };
    for (const auto& c : cases) {
        ctx.format = format_of(2, 4, c.zero_omit);
        rs_words_t w;
        ASSERT_EQ(rs_parse_words(&ctx, "X125D01", &w), 0);
        const double before = w.x.value;
        EXPECT_EQ(before, rs_coord_value(&ctx.format, "125", 3)) << c.change;
        c.apply(&ctx.format);
        ASSERT_EQ(rs_parse_words(&ctx, "X125D01", &w), 0);
        EXPECT_EQ(w.x.value, rs_coord_value(&ctx.format, "125", 3)) << c.change;
        EXPECT_NE(w.x.value, before) << c.change;
    }
    rs_ctx_release(&ctx);
}

} // namespace
