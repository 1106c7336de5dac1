#include "usrcl/geometric2/composite2.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace usrcl::geometric;
using group = dcomposite2::group_type;

const dcircle2 outline_circle(dpoint2(0, 0), 1, false, false);
const dflush2 dark_flash(dpoint2(1, 1), 0, false);
const dtext2 label(dpoint2(0, 0), "T", 1, 1, -1, 0, 0, 0, 0, dpoint2(0, 0), 0);

dpolyarc2 closed_filled_chain() {
    dpolyarc2 c(corner(dpoint2(0, 0)), true, true, false);
    c.arcs.push_back(corner(dpoint2(1, 0)));
    c.arcs.push_back(corner(dpoint2(1, 1)));
    return c;
}

std::vector<int> kinds(const std::vector<dcomposite2>& figures) {
    std::vector<int> r;
    for (const dcomposite2& f : figures)
        r.push_back(f.variant.which());
    return r;
}

TEST(Composite2, FlagsPerAlternative) {
    const dpolygon2 open_polygon;
    const struct {
        const char* name;
        dcomposite2 figure;
        bool closed, filled, negative;
    } cases[] = {
        {"empty group", dcomposite2(), false, false, false},
        {"outline circle", outline_circle, true, false, false},
        {"filled clear circle", dcircle2(dpoint2(0, 0), 1, true, true), true, true, true},
        {"closed filled chain", closed_filled_chain(), true, true, false},
        {"group of closed filled chains", group{closed_filled_chain(), closed_filled_chain()},
         false, false, false},
        {"clear flash", dflush2(dpoint2(0, 0), 0, true), false, false, true},
        {"text", label, false, false, false},
        {"aux", daux2(), false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.figure.closed(), c.closed) << c.name;
        EXPECT_EQ(c.figure.filled(), c.filled) << c.name;
        EXPECT_EQ(c.figure.negative(), c.negative) << c.name;
    }
}

TEST(Composite2, EmptyOnlyForAGroupWithoutMembers) {
    EXPECT_TRUE(dcomposite2().empty());
    EXPECT_FALSE(dcomposite2(dpolyarc2()).empty());
    EXPECT_FALSE(dcomposite2(group{dcomposite2()}).empty());
    std::vector<dcomposite2> leaves(3);
    dcomposite2().decompose(leaves);
    EXPECT_TRUE(leaves.empty());
}

TEST(Composite2, PushBackBuildsGroups) {
    dcomposite2 figure;
    figure.push_back(dcomposite2(outline_circle));
    ASSERT_EQ(figure.variant.which(), 0);
    EXPECT_EQ(boost::get<group>(figure.variant).size(), 1u);

    dcomposite2 circle(outline_circle);
    circle.push_back(dcomposite2(dark_flash));
    const group& pair = boost::get<group>(circle.variant);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0].variant.which(), dcomposite2::circle_kind);
    EXPECT_EQ(pair[1].variant.which(), dcomposite2::flush_kind);

    // A group appended to a group is nested; decompose flattens both levels in order.
    circle.push_back(dcomposite2(group{label, closed_filled_chain()}));
    EXPECT_EQ(boost::get<group>(circle.variant).size(), 3u);
    std::vector<dcomposite2> leaves;
    circle.decompose(leaves);
    EXPECT_EQ(kinds(leaves), (std::vector<int>{1, 4, 5, 2}));
}

TEST(Composite2, DecomposeKeepsEveryLeafInDepthFirstOrder) {
    const dcomposite2 figure(
        group{label, dcomposite2(group{outline_circle, dcomposite2()}), dark_flash, daux2()});
    std::vector<dcomposite2> leaves;
    figure.decompose(leaves);
    EXPECT_EQ(kinds(leaves), (std::vector<int>{5, 1, 4, 6}));
    dcomposite2(dark_flash).decompose(leaves);
    EXPECT_EQ(kinds(leaves), (std::vector<int>{4}));
}

TEST(Composite2, SwapAndAssignExchangeWholeContents) {
    const std::vector<dpoint2> pts = {{0, 0}, {2, 0}, {2, 2}};
    dcomposite2 polygon(dpolygon2(pts.begin(), pts.end(), true, false, true));
    dcomposite2 groups(group{outline_circle, dark_flash});
    polygon.swap(groups);
    ASSERT_EQ(polygon.variant.which(), 0);
    EXPECT_EQ(boost::get<group>(polygon.variant).size(), 2u);
    const dpolygon2& moved = boost::get<dpolygon2>(groups.variant);
    EXPECT_EQ(moved.points.size(), 3u);
    EXPECT_TRUE(moved.negative);

    groups.assign(group{label});
    ASSERT_EQ(groups.variant.which(), 0);
    EXPECT_EQ(boost::get<group>(groups.variant)[0].variant.which(), dcomposite2::text_kind);
}

} // namespace
