#include "usrcl/geometric2/aux2.h"
#include "usrcl/geometric2/flush2.h"
#include "usrcl/geometric2/point_mark.h"
#include "usrcl/geometric2/text2.h"

#include "point_expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace usrcl::geometric;
using point_expectations::expect_near;

dtext2 make_text(const std::string& s, int valign, int halign, double angle,
                 const dpoint2& align_point) {
    return dtext2(dpoint2(0, 0), s, 2, 1, -1, angle, 0, valign, halign, align_point, 0);
}

TEST(Text2, OriginAndBoxFollowTheAlignment) {
    // Two characters count four bytes in the double-byte code page: the text is 2 wide.
    const struct {
        const char* name;
        int valign, halign;
        double angle;
        dpoint2 align_point, origin;
        drect2 box;
    } cases[] = {
        {"left at the point", 0, 0, 0, {5, 5}, {0, 2}, {0, 0, 2, 2}},
        {"right-aligned", 0, 2, 0, {10, 0}, {8, 2}, {8, 0, 10, 2}},
        {"centred, turned 90 degrees", 0, 1, 90, {10, 0}, {8, -1}, {8, -1, 10, 1}},
        {"middle at the align point", 2, 0, 0, {4, 4}, {0, 5}, {0, 3, 2, 5}},
        {"top at the align point", 3, 5, 0, {4, 4}, {0, 4}, {0, 2, 2, 4}},
        {"unknown codes collapse onto the point", 9, 9, 0, {4, 4}, {0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const dtext2 t = make_text("AB", c.valign, c.halign, c.angle, c.align_point);
        EXPECT_EQ(t.full_width_length(), 4u);
        expect_near(t.origin(), c.origin);
        drect2 box;
        ASSERT_TRUE(rect_hull(t, box));
        expect_near(box.corner0(), c.box.corner0());
        expect_near(box.corner1(), c.box.corner1());
    }
}

TEST(Text2, FullWidthForm) {
    const dtext2 t = make_text("A b", 0, 0, 0, dpoint2(0, 0));
    EXPECT_EQ(t.full_width(), "\uff21\u3000\uff42");
    EXPECT_EQ(t.full_width_length(), 6u);
    // Characters without a narrow form stay and still count two bytes each.
    EXPECT_EQ(make_text("\u6f22\u5b57", 0, 0, 0, dpoint2(0, 0)).full_width_length(), 4u);

    const dtext2 empty = make_text("", 0, 0, 0, dpoint2(0, 0));
    EXPECT_EQ(empty.full_width_length(), 0u);
    drect2 box;
    rect_hull(empty, box);
    EXPECT_EQ(box.corner0().x(), box.corner1().x());
}

TEST(Aux2, AnchorAndPayload) {
    const Usrgeoms2::TPointMark<double> mark(dpoint2(1, 2), 5, 2, 0xff);
    const daux2 anchored(mark, dpoint2(1, 2));
    drect2 box(9, 9, 9, 9);
    ASSERT_TRUE(rect_hull(anchored, box));
    EXPECT_EQ(box, drect2(1, 2, 1, 2));
    const auto* held = anchored.payload_as<Usrgeoms2::TPointMark<double>>();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->kind, 2);
    EXPECT_EQ(anchored.payload_as<int>(), nullptr);

    const daux2 loose;
    EXPECT_FALSE(rect_hull(loose, box));
    EXPECT_EQ(box, drect2(1, 2, 1, 2));
    EXPECT_EQ(loose.payload_as<Usrgeoms2::TPointMark<double>>(), nullptr);
}

using Aux2DeathTest = ::testing::Test;

TEST(Aux2DeathTest, AnchorOfAMarkWithoutOne) {
    const daux2 loose;
    EXPECT_DEATH(loose.point(), "Assertion failed: point_ok_");
}

} // namespace
