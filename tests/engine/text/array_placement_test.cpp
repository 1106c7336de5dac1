/*
 * Checks the comma-separated text form of an array placement in both directions, including how the
 * reader fills in absent or unreadable items and how the writer fits a short buffer.
 */
#include "engine/text/array_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ArrayPlacement, TextCarriesCountsStepsAndTransform) {
    arrpl_t in = arrpl_default();
    in.columns = 3;
    in.rows = 2;
    in.step_x = 2.54;
    in.step_y = 1.27;
    in.transform.flags = XFORM_MIRROR_X;
    in.transform.shift_x = 10.5;
    in.transform.angle = 3.141592653589793 / 2;
    char text[512];
    arrpl_to_text(&in, text, sizeof text);
    // The angle is held in radians but written in degrees, so pi / 2 appears as 90.0. The mirror
    // flag is written as its number, 16.
    EXPECT_EQ(std::string(text), "3,2,2.54,1.27,16,0.0,0.0,0.0,0.0,10.5,0.0,90.0,1.0,1.0");

    // The target starts zeroed, so the scale of 1.0 found below must come from the reader.
    arrpl_t back{};
    arrpl_from_text(text, &back);
    EXPECT_EQ(back.columns, 3);
    EXPECT_EQ(back.rows, 2);
    EXPECT_DOUBLE_EQ(back.step_x, 2.54);
    EXPECT_DOUBLE_EQ(back.step_y, 1.27);
    EXPECT_EQ(back.transform.flags, XFORM_MIRROR_X);
    EXPECT_DOUBLE_EQ(back.transform.shift_x, 10.5);
    EXPECT_NEAR(back.transform.angle, in.transform.angle, 1e-15);
    EXPECT_DOUBLE_EQ(back.transform.scale_x, 1.0);
}

TEST(ArrayPlacement, MissingOrBadItemsKeepTheirDefaults) {
    const struct {
        const char* text;
        int32_t columns;
        int32_t rows;
        double step_x;
    } cases[] = {{"", 1, 1, 0.0},        {"4", 4, 1, 0.0},        {"x,5,y", 1, 5, 0.0},
                 {"2,2,3.5", 2, 2, 3.5}, {",,,,,,,,", 1, 1, 0.0}, {nullptr, 1, 1, 0.0}};
    for (const auto& c : cases) {
        arrpl_t p{};
        arrpl_from_text(c.text, &p);
        EXPECT_EQ(p.columns, c.columns) << (c.text ? c.text : "(null)");
        EXPECT_EQ(p.rows, c.rows);
        EXPECT_DOUBLE_EQ(p.step_x, c.step_x);
        EXPECT_DOUBLE_EQ(p.step_y, 0.0);
        EXPECT_DOUBLE_EQ(p.transform.scale_x, 1.0);
        EXPECT_DOUBLE_EQ(p.transform.scale_y, 1.0);
    }
}

TEST(ArrayPlacement, NullArgumentsAndSmallBuffers) {
    char text[8] = "x";
    arrpl_to_text(nullptr, text, sizeof text);
    // A null placement clears the buffer, so the old "x" must be gone.
    EXPECT_STREQ(text, "");
    const arrpl_t p = arrpl_default();
    arrpl_to_text(&p, text, sizeof text);
    // Seven characters and the terminator fill the 8 bytes exactly; the rest of the text is cut
    // off.
    EXPECT_STREQ(text, "1,1,0.0");
    // There is nothing to compare here: the call just has to return with a null target.
    arrpl_from_text("1,2", nullptr);
}

} // namespace
