/*
 * Feeds short arithmetic texts to EvaluateExpression and checks both its verdict and the number it
 * leaves in the caller's variable. Operators apply strictly as typed, without precedence. One
 * parameterised test serves two tables, and the optional value in each case decides whether
 * success or refusal is expected.
 */
#include "Utils/left_to_right_expression.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
    const char* text;
    std::optional<double> value; // nullopt: refused
};

class LeftToRight : public testing::TestWithParam<Case> {};

TEST_P(LeftToRight, WorksOperatorsInTheOrderTyped) {
    const Case& c = GetParam();
    // None of the accepted cases evaluates to -7.25, so a write made during a refusal would show
    // up.
    double value = -7.25;
    const bool ok = cutils::EvaluateExpression(c.text, value);
    ASSERT_EQ(ok, c.value.has_value()) << '"' << c.text << '"';
    if (ok)
        EXPECT_DOUBLE_EQ(value, *c.value) << '"' << c.text << '"';
    else
        EXPECT_EQ(value, -7.25) << "a refused text leaves the value alone";
}

// 2+3*4 is worked as (2+3)*4 = 20 and 10-4/2 as 6/2 = 3. One sign may follow an operator, as in
// 3*-2.
INSTANTIATE_TEST_SUITE_P(Accepted, LeftToRight,
                         testing::Values(Case{"2+3*4", 20}, Case{"10-4/2", 3}, Case{"8/4/2", 1},
                                         Case{"7", 7}, Case{"-5", -5}, Case{"+5", 5},
                                         Case{"3*-2", -6}, Case{"1.5*2", 3}, Case{".5+.5", 1},
                                         Case{"5.", 5}, Case{"1e2+1", 101}, Case{"1e-3*1000", 1},
                                         Case{"2-3-4", -5}));

// A second sign after an operator is refused, as in 3++-4, and so is a result beyond the range of
// a double, as in 1e308*10.
INSTANTIATE_TEST_SUITE_P(Refused, LeftToRight,
                         testing::Values(Case{"", {}}, Case{"+", {}}, Case{"3+", {}},
                                         Case{"*3", {}}, Case{"3+*4", {}}, Case{"3++-4", {}},
                                         Case{".", {}}, Case{"1e", {}}, Case{"1/0", {}},
                                         Case{"1e308*10", {}}, Case{"2 3", {}}, Case{"(2)", {}},
                                         Case{"x", {}}));

} // namespace
