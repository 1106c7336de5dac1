/*
 * Measures distances to a text by way of the rectangle that frames it, not its strokes. The probes
 * are placed relative to that frame, so the tests do not depend on the size of the letters.
 */
#include "engine/element/element_distance.h"
#include "engine/element/etext.h"

#include <gtest/gtest.h>

namespace {

// A text of one line, unturned; its frame decides where the probes go.
struct TextDistance : ::testing::Test {
    etext_t text{};
    rect_t frame{};
    TextDistance() {
        EXPECT_EQ(0, etext_init(&text));
        EXPECT_EQ(0, etext_set_text(&text, "AB"));
        EXPECT_EQ(etext_frame(text, &frame), 0);
    }
    ~TextDistance() override { etext_clear(&text); }
    // Half the width from the centre is the right edge only while the text is unturned.
    double right() const { return frame.centre.x + frame.width / 2; }
};

TEST_F(TextDistance, MeasuresToTheTextsRectangleInTheCallersOrder) {
    ASSERT_GT(frame.width, 0);
    pt_t probe{right() + 3, frame.centre.y};
    double d = -1;
    ptvec_t v{};
    ASSERT_EQ(qvsct_distance_pts(ELEM_TEXT, &text, ELEM_POINT, &probe, &d, &v), 0);
    EXPECT_NEAR(d, 3, 1e-9);
    ASSERT_EQ(v.count, 2);
    EXPECT_NEAR(v.pts[0]->x, right(), 1e-9); // the text's point first

    // The same vector is passed again and still holds two points afterwards, so a call replaces
    // the earlier result.
    ASSERT_EQ(qvsct_distance_pts(ELEM_POINT, &probe, ELEM_TEXT, &text, &d, &v), 0);
    EXPECT_NEAR(d, 3, 1e-9);
    ASSERT_EQ(v.count, 2);
    EXPECT_NEAR(v.pts[0]->x, probe.x, 1e-9); // the point first, as for every other pair

    line_t line{{right() + 2, -10}, {right() + 2, 10}};
    ASSERT_EQ(qvsct_distance_pts(ELEM_LINE, &line, ELEM_TEXT, &text, &d, &v), 0);
    EXPECT_NEAR(d, 2, 1e-9);
    EXPECT_NEAR(v.pts[0]->x, right() + 2, 1e-9);
}

TEST_F(TextDistance, InsideTheRectangleIsTouchingAndTwoTextsMeasureFrameToFrame) {
    pt_t inside = frame.centre;
    double d = -1;
    ASSERT_EQ(qvsct_distance(ELEM_POINT, &inside, ELEM_TEXT, &text, &d), 0);
    EXPECT_EQ(d, 0);

    etext_t other{};
    EXPECT_EQ(0, etext_copy(text, &other));
    // Shifting by the width plus 5 leaves a gap of exactly 5 between the frames.
    other.pos.x += frame.width + 5;
    ASSERT_EQ(qvsct_distance(ELEM_TEXT, &text, ELEM_TEXT, &other, &d), 0);
    EXPECT_NEAR(d, 5, 1e-9);
    etext_clear(&other);
}

} // namespace
