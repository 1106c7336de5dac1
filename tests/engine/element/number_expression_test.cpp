/*
 * Checks the reading of arithmetic text into numbers, and the length units and length texts that
 * go with it. Two groups of tests compare one way of evaluating with another: groups in
 * parentheses against their written-out text, and named values against the same text with the
 * values filled in. Those comparisons are bit for bit, so a change in rounding counts as a
 * failure. A refused expression returns a status and sets its result to 0, but expr_eval_named
 * returns false and leaves its result alone.
 */
#include "engine/element/number_expression.h"

#include "engine/element/length_units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct ExprCase {
    const char* text;
    double value;
};

class ExprEval : public testing::TestWithParam<ExprCase> {};

TEST_P(ExprEval, EvaluatesWithTheUsualPrecedence) {
    // No case expects -1, so a result that was never written cannot pass.
    double v = -1;
    ASSERT_EQ(expr_eval(GetParam().text, &v), 0) << GetParam().text;
    EXPECT_DOUBLE_EQ(v, GetParam().value) << GetParam().text;
}

// The letter x, in either case, multiplies like *. Operators of equal rank work from the left, so
// 10-4-3 is 3 and 8/4/2 is 1, and a sign after an operator belongs to the number, so 2--3 is 5.
INSTANTIATE_TEST_SUITE_P(Cases, ExprEval,
                         testing::Values(ExprCase{"2*(3+4)", 14}, ExprCase{"2+3*4", 14},
                                         ExprCase{"10/4", 2.5}, ExprCase{"3x4", 12},
                                         ExprCase{"3X4", 12}, ExprCase{"-2*-3", 6},
                                         ExprCase{"1.5e-3", 0.0015}, ExprCase{"2E+2", 200},
                                         ExprCase{"((1+2))*3", 9}, ExprCase{" 1 +\t2 ", 3},
                                         ExprCase{"10-4-3", 3}, ExprCase{"8/4/2", 1},
                                         ExprCase{"2*(1.5+0.25)", 3.5}, ExprCase{"+7", 7},
                                         ExprCase{"2--3", 5}, ExprCase{"(1+2)*(3+4)", 21}));

class ExprRefused : public testing::TestWithParam<const char*> {};

// Text that has no value is refused instead of reading as some number.
TEST_P(ExprRefused, FailsWithZero) {
    double v = -1;
    EXPECT_EQ(expr_eval(GetParam(), &v), ST_BAD_ARG) << GetParam();
    EXPECT_EQ(v, 0.0) << GetParam();
}

// A divisor as small as 0.0000001 is refused just like 0. Text left over after a number, as in
// 1.5mm, and a value too large for a double, as in 1e999, are refused too.
INSTANTIATE_TEST_SUITE_P(Cases, ExprRefused,
                         testing::Values("", "5/0", "1/0.0000001", "1+2)", "(1+2", "2*", "*2",
                                         "abc", "1.5.3", "1.5mm", "inf", "nan", "1e999", "2**3"));

TEST(ExprEval, RefusesMissingArguments) {
    double v = 0;
    EXPECT_EQ(expr_eval(nullptr, &v), ST_BAD_ARG);
    EXPECT_EQ(expr_eval("1", nullptr), ST_BAD_ARG);
}

// The length of a single number is bounded. One of 302 characters is refused rather than cut
// short, although its value is plainly 1, while 202 characters still pass.
TEST(ExprEval, LongNumbersAreRefused) {
    double v = 0;
    EXPECT_EQ(expr_eval(("1." + std::string(300, '0')).c_str(), &v), ST_BAD_ARG);
    EXPECT_EQ(expr_eval(("1." + std::string(200, '0')).c_str(), &v), 0);
    EXPECT_EQ(v, 1.0);
}

// The value of a text with every group written back as its text, one at a time, and the flat
// text read at the end: what a group stands for wherever it appears.
int32_t eval_by_writing_groups(const char* text, double* out) {
    *out = 0.0;
    // For (1/3)*3 the text becomes 0.33333333*3, which gives 0.99999999 and not 1. The tested
    // function has to reproduce that loss.
    std::string work(text);
    // The start value 1 only gets the loop going; expr_reduce_group then sets found to 0 once no
    // group is left to replace.
    for (int32_t found = 1; found;)
        if (int32_t st = expr_reduce_group(&work, &found))
            return st;
    // A parenthesis that is still open here never found its partner, as in ((2), so the text has
    // no value.
    if (work.find('(') != std::string::npos)
        return ST_BAD_ARG;
    return expr_eval_flat(work.c_str(), out);
}

class ExprGroups : public testing::TestWithParam<const char*> {};

// Groups count as their value to 8 decimals; a group's text that runs into its neighbours
// ("2(3)" reads 23) reads as the joined text. Status and value are the same to the last bit.
TEST_P(ExprGroups, GiveTheValueOfTheirWrittenText) {
    double want = -1;
    const int32_t want_status = eval_by_writing_groups(GetParam(), &want);
    double got = -1;
    EXPECT_EQ(expr_eval(GetParam(), &got), want_status) << GetParam();
    // A byte comparison also tells -0.0 from 0.0, which == would treat as equal. It holds for
    // refused texts as well, since both sides then give 0.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << GetParam() << " " << got << " " << want;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExprGroups,
    testing::Values("(1/3)*3", "((1/3)+(2/3))/7", "(2/3)", "1/3", "2*(1/7)-(1/7)", "(0.000000004)",
                    "(-0.000000004)*5", "(-1/3)", "2-(-1/3)", "2*(-1/3)", "2--(1/3)", "-(1/3)",
                    "+(1/3)", "2(3)", "(2)(3)", "(2)3", "(2)e-3", "(2)e+3*2", "(1e300)*1",
                    "(1e20/3)", "( 1/3 )", "2 *(1/3)", "(1/3) +1", "()", "(1+)", "(*2)",
                    "((2)", "(2))", ")2(", "(5/0)", "(5/(1/3))", "(1e-7)*1e9", "(2)x(3)",
                    "(((((1/3)))))", "1e-2*(3e-1)"));

// Names $1 .. $9 standing for the values 0.5, -1/3, 2 and 1e20 (the rest 0) written to 6
// decimals.
constexpr double kNamedValues[] = {0.5, -1.0 / 3.0, 2.0, 1e20};

// For example, $1 becomes 0.500000, $2 becomes -0.333333 and $7 becomes 0.000000. The rounding to
// 6 decimals is part of the value, so $2*3 is -0.999999.
std::string named_value_text(char digit) {
    const int32_t n = digit - '0';
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", n >= 1 && n <= 4 ? kNamedValues[n - 1] : 0.0);
    return text;
}

bool names_start(char first, char second) {
    return first == '$' && second >= '0' && second <= '9';
}

// Reads the name at *p into text, including the terminator. If that does not fit, it returns false
// with *p unmoved; otherwise *p ends up just past the two characters of the name.
bool names_read(const void*, const char** p, char* text, size_t room) {
    const std::string value = named_value_text((*p)[1]);
    if (value.size() + 1 > room)
        return false;
    std::memcpy(text, value.c_str(), value.size() + 1);
    *p += 2;
    return true;
}

class ExprNamed : public testing::TestWithParam<const char*> {};

// A text with names gives what expr_eval gives for the text with each name written as its
// group, or declines; a text expr_eval refuses is always declined.
TEST_P(ExprNamed, GivesTheValueOfTheWrittenText) {
    std::string written;
    for (const char* p = GetParam(); *p; ++p) {
        // The increment inside the call steps to the digit and the loop's own increment steps past
        // it, so both characters are consumed. $1e-3 turns into (0.500000)e-3.
        if (names_start(p[0], p[1]))
            written += "(" + named_value_text(*++p) + ")";
        else
            written += *p;
    }
    double want = -1;
    const int32_t want_status = expr_eval(written.c_str(), &want);
    const expr_names_t names{names_start, names_read, nullptr};
    double got = -1;
    // Declining is allowed for any text, but the result must then still hold the -1 it started
    // with. Once a text is accepted, the written form must evaluate as well, and to the same bits.
    if (!expr_eval_named(GetParam(), &names, &got)) {
        EXPECT_EQ(got, -1.0) << GetParam();
        return;
    }
    EXPECT_EQ(want_status, 0) << GetParam();
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << GetParam() << " " << got << " " << want;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExprNamed,
                         testing::Values("$1", "$2", "$1+$2", "$1x$3", "$2*3", "($1+$2)/3",
                                         "$3/$2", "$4*$2", "-$1", "2$1", "$1$2", "$1e-3",
                                         "$1(2)", "$1/$7", "($2)", "$2-(-$1)", "$9+1", "1-$2"));

// The cases above would also pass if every text were declined. This one demands an answer: 0.5 + 2
// * 2 = 4.5.
TEST(ExprNamed, ReadsWithoutWritingTheText) {
    const expr_names_t names{names_start, names_read, nullptr};
    double v = 0;
    ASSERT_TRUE(expr_eval_named("$1+$3*$3", &names, &v));
    EXPECT_EQ(v, 4.5);
    EXPECT_FALSE(expr_eval_named("$1/$9", &names, &v)); // a division by zero is refused
}

TEST(ExprTokens, CountAndSplit) {
    int32_t n = 0;
    EXPECT_EQ(0, expr_token_count("2*-3+1e-2", &n));
    // The count is an upper bound for sizing the array. The minus of -3 is counted but then merged
    // into its number, so only 5 tokens are filled in.
    EXPECT_EQ(n, 7); // the exponent's sign is not an operator
    expr_token_t tokens[7];
    int32_t count = 0;
    ASSERT_EQ(expr_tokenize("2*-3+1e-2", n, tokens, &count), 0);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(tokens[0].value, 2.0);
    EXPECT_EQ(tokens[1].kind, 3);
    EXPECT_EQ(tokens[2].value, -3.0);
    EXPECT_EQ(tokens[3].kind, 1);
    EXPECT_DOUBLE_EQ(tokens[4].value, 0.01);
}

struct UnitCase {
    int32_t unit;
    const char* name;
    double mm_per_unit;
};

class LengthUnits : public testing::TestWithParam<UnitCase> {};

// Two inches become 50.8 mm and return as 2. The second call reads and writes the same variable,
// which works because the input is passed by value.
TEST_P(LengthUnits, ConvertBothWays) {
    const UnitCase& c = GetParam();
    EXPECT_STREQ(lunit_name(c.unit, 0), c.name);
    double v = 0;
    ASSERT_EQ(lunit_to_mm(c.unit, 2.0, &v), 0);
    EXPECT_DOUBLE_EQ(v, 2.0 * c.mm_per_unit);
    ASSERT_EQ(mm_to_lunit(c.unit, v, &v), 0);
    EXPECT_DOUBLE_EQ(v, 2.0);
}

// Unit -1 is treated as millimetres, just like 0.
INSTANTIATE_TEST_SUITE_P(Cases, LengthUnits,
                         testing::Values(UnitCase{-1, "mm", 1}, UnitCase{0, "mm", 1},
                                         UnitCase{1, "inch", 25.4}, UnitCase{2, "mil", 0.0254},
                                         UnitCase{3, "cm", 10}, UnitCase{4, "um", 0.001},
                                         UnitCase{5, "nm", 0.000001}));

TEST(LengthUnits, UnknownUnitsAreNamedAndRefused) {
    EXPECT_STREQ(lunit_name(9, 0), "??");
    EXPECT_STREQ(lunit_name(1, 1), "[inch]");
    EXPECT_STREQ(lunit_name(0, 1), "[mm]");
    double v = 5;
    EXPECT_EQ(mm_to_lunit(9, 1, &v), ST_BAD_ARG);
    // The variable held 5 before the call, so 0 shows that an unknown unit clears the result as
    // well as returning an error.
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(lunit_to_mm(6, 1, &v), ST_BAD_ARG);
}

// The lengths x and y are in millimetres, and unit is the one they are written in: 25.4 in unit 2
// reads 1000.0.
struct TextCase {
    int32_t unit;
    double x, y;
    const char* len;
    const char* xy;
};

class LengthText : public testing::TestWithParam<TextCase> {};

TEST_P(LengthText, TrimsTheFraction) {
    const TextCase& c = GetParam();
    char out[64];
    ASSERT_EQ(len_text(c.unit, c.x, out, sizeof out), 0);
    EXPECT_STREQ(out, c.len);
    ASSERT_EQ(xy_text(c.unit, c.x, c.y, out, sizeof out), 0);
    EXPECT_STREQ(out, c.xy);
}

// Trailing zeros are dropped, but one decimal stays, so 1 is written as 1.0 and never as a bare 1.
INSTANTIATE_TEST_SUITE_P(Cases, LengthText,
                         testing::Values(TextCase{0, 1.5, 2, "1.5", "1.5,2.0"},
                                         TextCase{0, 1, 2.5, "1.0", "1.0,2.5"},
                                         TextCase{2, 0.0254, 25.4, "1.0", "1.0,1000.0"},
                                         TextCase{1, 25.4, -12.7, "1.0", "1.0,-0.5"},
                                         TextCase{4, 0.0012345, 0, "1.2345", "1.2345,0.0"}));

// Four bytes hold three characters and the terminator. The cut text 123 looks like a valid length,
// so only the status tells that 1234.5 did not fit.
TEST(LengthText, ShortBuffersAreReported) {
    char out[4];
    EXPECT_EQ(len_text(0, 1234.5, out, sizeof out), ST_RANGE);
    EXPECT_STREQ(out, "123");
    EXPECT_EQ(xy_text(0, 1, 2, out, sizeof out), ST_RANGE);
}

// The expression is worked out first and converted afterwards: half an inch is 12.7 mm, and 2 * 25
// = 50 mil is 1.27 mm.
TEST(LenParse, ReadsExpressionsInTheUnit) {
    double mm = 0;
    ASSERT_EQ(len_parse(1, "1/2", &mm), 0);
    EXPECT_DOUBLE_EQ(mm, 12.7);
    ASSERT_EQ(len_parse(2, "2x(10+15)", &mm), 0);
    EXPECT_DOUBLE_EQ(mm, 1.27);
}

// A text that cannot be read is an error, not a length of 0 mm.
TEST(LenParse, FailuresAreReported) {
    // Starting from 7 shows that a failed parse overwrites the old length with 0, so callers must
    // go by the status and not by the value.
    double mm = 7;
    EXPECT_EQ(len_parse(0, "5/0", &mm), ST_BAD_ARG);
    EXPECT_EQ(mm, 0.0);
    EXPECT_EQ(len_parse(0, "x", &mm), ST_BAD_ARG);
    EXPECT_EQ(len_parse(0, nullptr, &mm), ST_BAD_ARG);
}

} // namespace
