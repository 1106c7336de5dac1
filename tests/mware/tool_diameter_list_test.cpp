/*
 * Checks the round trip of a tool diameter list between stored millimetre values and the
 * three-decimal texts of an edit table. ShowDiameters makes the texts in inch or millimetres, and
 * ReadDiameters compares the edited texts with them, so that rounding does not creep into
 * untouched rows.
 */
#include "mware/tool_diameter_list.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolDiameterList, EditedTextsGiveTheNewList) {
    const std::vector<double> stored{0.2, 0.1 / 3.0, 3.175};
    struct Case {
        const char* what;
        int metric;
        std::vector<std::string> texts;
        std::vector<double> expected;
    };
    // In inch, 0.2 shows as "0.008", which read anew would give about 0.2032; an unchanged text
    // must therefore return the stored 0.2. The changed "0.1" becomes 0.1 * 25.39998628 =
    // 2.539998628.
    const std::vector<Case> cases{
        {"unchanged in inch keeps exact values", 0, {"0.008", "0.001", "0.125", ""}, stored},
        {"unchanged in millimetres", 1, {"0.200", "0.033", "3.175", ""}, stored},
        {"a changed cell is read anew",
         0,
         {"0.1", "0.001", "0.125", ""},
         {2.539998628, 0.1 / 3.0, 3.175}},
        {"a cleared cell drops its tool", 1, {"0.200", "", "3.175", ""}, {0.2, 3.175}},
        {"the empty last row adds a tool",
         1,
         {"0.200", "0.033", "3.175", "1.5"},
         {0.2, 0.1 / 3.0, 3.175, 1.5}},
    };
    for (const Case& c : cases) {
        const auto shown = mware::ShowDiameters(stored, c.metric);
        std::vector<double> result;
        ASSERT_TRUE(mware::ReadDiameters(c.texts, shown, c.metric, result)) << c.what;
        ASSERT_EQ(result.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < result.size(); ++i)
            EXPECT_DOUBLE_EQ(result[i], c.expected[i]) << c.what << " row " << i;
    }
}

TEST(ToolDiameterList, ShownTextsAndBadInput) {
    const auto shown = mware::ShowDiameters({0.2, 25.39998628}, 0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "0.008");
    EXPECT_EQ(shown[1].text, "1.000");
    EXPECT_TRUE(mware::ShowDiameters({}, 1).empty());

    // The 9.0 is a marker that a failed read must not touch, even when earlier rows were good.
    std::vector<double> list{9.0};
    EXPECT_FALSE(mware::ReadDiameters({"0.008", "1,0"}, shown, 0, list));
    EXPECT_FALSE(mware::ReadDiameters({"0.008", "1.000", "x"}, shown, 0, list));
    EXPECT_EQ(list, std::vector<double>{9.0}) << "a bad text leaves the list as it was";
    // Clearing each row is valid input and empties the list, unlike a bad text.
    ASSERT_TRUE(mware::ReadDiameters({"", ""}, shown, 0, list));
    EXPECT_TRUE(list.empty());
}

} // namespace
