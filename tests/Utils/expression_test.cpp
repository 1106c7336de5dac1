/*
 * Evaluates short arithmetic texts with calc_expression and compares the value, or the refusal,
 * with a table. Every row starts from position, depth and value at zero, and depth afterwards
 * tells how the parentheses balanced. The tables are grouped by precedence, signs and blanks,
 * refused texts and unbalanced parentheses, and a last test checks where a stray parenthesis stops
 * the reading.
 */
#include "Utils/utils_math.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ExpressionCase {
    std::string text;
    std::optional<double> value; // nullopt: the text is refused
    // 0 when balanced, 1 for a parenthesis left open, -1 for one closed too many. Neither
    // imbalance is a refusal, so a caller that cares must look at the depth itself.
    int depth = 0;
};

class Expression : public testing::TestWithParam<ExpressionCase> {};

TEST_P(Expression, EvaluatesTypedArithmetic) {
    const ExpressionCase& c = GetParam();
    unsigned position = 0;
    int depth = 0;
    double value = 0.0;
    const bool ok = cutils::calc_expression(c.text, position, depth, value);
    EXPECT_EQ(ok, c.value.has_value()) << '"' << c.text << '"';
    if (ok) {
        EXPECT_DOUBLE_EQ(value, *c.value) << '"' << c.text << '"';
        EXPECT_EQ(depth, c.depth) << '"' << c.text << '"';
    } else {
        EXPECT_EQ(value, 0.0) << "a refused text leaves the value alone";
    }
}

// Operators of equal rank work from the left: 8/4/2 is 2/2 = 1, not 8/2 = 4, and 2-3-4 is -1-4 =
// -5.
INSTANTIATE_TEST_SUITE_P(Precedence, Expression,
                         testing::Values(ExpressionCase{"1+2", 3}, ExpressionCase{"2+3*4", 14},
                                         ExpressionCase{"2*3+4", 10}, ExpressionCase{"10-4/2", 8},
                                         ExpressionCase{"8/4/2", 1}, ExpressionCase{"2-3-4", -5},
                                         ExpressionCase{"1-2*3+4", -1},
                                         ExpressionCase{"(2+3)*4", 20},
                                         ExpressionCase{"2*(3+4)*2", 28},
                                         ExpressionCase{"((1+1)*(2+1))", 6},
                                         ExpressionCase{"1.5*2", 3}, ExpressionCase{"1e2+1", 101},
                                         ExpressionCase{"  7  ", 7}));

// Two numbers with no operator between them do not fail: the later one starts afresh, so "1+2 3*4"
// gives 12. A trailing operator is dropped and empty text counts as 0. The result of (1/3)*3 shows
// that a parenthesis hands on fifteen digits, 0.333333333333333, and so does not return to 1.
INSTANTIATE_TEST_SUITE_P(SignsAndBlanks, Expression,
                         testing::Values(ExpressionCase{"-3", -3}, ExpressionCase{"5*-2", -10},
                                         ExpressionCase{"-2*-3", 6}, ExpressionCase{"3++4", 7},
                                         ExpressionCase{"3 - 4", -1}, ExpressionCase{"2 3", 3},
                                         ExpressionCase{"1+2 3*4", 12}, ExpressionCase{"3+", 3},
                                         ExpressionCase{"-(2+3)", -5},
                                         ExpressionCase{"2*-(1+1)", -4}, ExpressionCase{"()", 0},
                                         ExpressionCase{"(1/3)*3", 0.999999999999999},
                                         ExpressionCase{"", 0}));

// One sign may follow an operator, but not two, and it must touch its number or parenthesis, hence
// "- 3" fails although "3 - 4" works. An exponent cannot carry a sign. Division by zero and
// overflow are refused, not returned as infinity.
INSTANTIATE_TEST_SUITE_P(
    Refused, Expression,
    testing::Values(ExpressionCase{"3+++4", std::nullopt}, ExpressionCase{"*3", std::nullopt},
                    ExpressionCase{"- 3", std::nullopt}, ExpressionCase{"abc", std::nullopt},
                    ExpressionCase{"1e-5", std::nullopt}, ExpressionCase{"2+*3", std::nullopt},
                    ExpressionCase{"(2+x)*3", std::nullopt}, ExpressionCase{"1/0", std::nullopt},
                    ExpressionCase{"(1/0)", std::nullopt}, ExpressionCase{"0/0", std::nullopt},
                    ExpressionCase{"1e308*10", std::nullopt}, ExpressionCase{"+", std::nullopt},
                    ExpressionCase{"nan", std::nullopt}, ExpressionCase{"3*-", std::nullopt},
                    ExpressionCase{"(-)", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    Parentheses, Expression,
    testing::Values(ExpressionCase{"2)+3", 2, -1},   // the stray ")" ends the text
                    ExpressionCase{"2*(3+4", 14, 1}, // closed by the end of the text
                    ExpressionCase{"(1+(2*3)", 7, 1}));

// The position is the zero-based index of the stray parenthesis: "4*2" fills 0 to 2, so it is 3.
// The word behind it is never evaluated; letters would otherwise have the text refused.
TEST(Expression, StrayClosingParenthesisReportsItsPosition) {
    unsigned position = 0;
    int depth = 0;
    double value = 0.0;
    ASSERT_TRUE(cutils::calc_expression("4*2) ignored", position, depth, value));
    EXPECT_EQ(value, 8.0);
    EXPECT_EQ(position, 3u);
    EXPECT_EQ(depth, -1);
}

} // namespace
