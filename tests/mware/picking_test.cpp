// The pick's candidates with their kinds and distances, the area test of a figure, and the
// choice among the candidates: filter, order, and what entering or leaving the selection does.

#include "database_fixture.h"

#include "mware/figure_hit_test.h"

#include <cmath>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1, bottom = 2;

// The chain holds this single arc and is neither closed nor filled, so a pick goes by the distance
// to the curve. Angles are in radians.
figure arc_figure(double cx, double cy, double r, double a0, double a1) {
    return figure(chain(geo::darc2(point(cx, cy), r, a0, a1), false, false, false));
}

// Pattern handles count from 1 on each layer in the order of the add calls, while patterns()
// counts from 0: handle 3 is patterns()[2]. The expected results name these handles, so a figure
// inserted between the others shifts them; new ones belong at the end.
class Picking : public database_fixture {
public:
    // Top: an open chain of three segments (1), a single line (2), a closed filled rectangle
    // (3), a half circle arc (4), a flash without pen (5), a flash of the 0.4 circle pen (6).
    // Bottom: a filled square of group 5 (1) with two voids of group 5 (2, 3).
    void SetUp() override {
        database_fixture::SetUp();
        db.SetDrawStyle(0); // the pens do not widen the tolerance
        add(artwork, top, corners({{0, 0}, {10, 0}, {10, 10}, {20, 10}}, false, false));
        add(artwork, top, corners({{0, 20}, {10, 20}}, false, false));
        add(artwork, top, corners({{30, 0}, {40, 0}, {40, 10}, {30, 10}}, true, true));
        add(artwork, top, arc_figure(60, 0, 5, 0, M_PI));
        add(artwork, top, flash(80, 0));
        add(artwork, top, flash(90, 0), 0);
        add(artwork, bottom, corners({{100, 100}, {120, 100}, {120, 120}, {100, 120}}, true, true));
        add(artwork, bottom,
            corners({{102, 102}, {106, 102}, {106, 106}, {102, 106}}, true, true, true));
        add(artwork, bottom,
            corners({{110, 110}, {114, 110}, {114, 114}, {110, 114}}, true, true, true));
        // The shared group number ties the two voids to their region: a pick inside the square
        // reports handles 2 and 3 as its voids.
        for (pattern& p : layer(artwork, bottom).patterns())
            p.prop().group_no = 5;
    }

    // (kind, pattern id, element) of each candidate.
    std::vector<std::vector<int>> pick(double x, double y, int mode, bool skip = false) {
        db.ClearCandidateGeoms();
        // The tolerance the expected results rest on: a point 0.05 beside a line is taken, one 0.1
        // from a flash without pen is not.
        double t = 0.1;
        db.PickCandidates(x, y, t, mode, skip);
        std::vector<std::vector<int>> out;
        for (const auto& c : db.candidate_geoms)
            out.push_back({c.kind, c.pattern_handle, c.element_index});
        return out;
    }
};

struct pick_case {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    double x, y;
    int mode;
    // In the order the pick lists them, each as kind, pattern handle and element; elements count
    // from 0 and -1 stands for the whole pattern.
    std::vector<std::vector<int>> candidates;
};

const pick_case pick_cases[] = {
    {"segment_of_an_open_chain", 10.05, 5, 0, {{4, 1, 1}, {5, 1, -1}}},
    {"single_line", 5, 20.05, 0, {{5, 2, -1}}},
    {"inside_a_closed_rectangle", 35, 5, 0, {{12, 3, -1}}},
    {"inside_a_rectangle_in_element_mode", 35, 5, 4, {}},
    {"edge_of_a_rectangle", 35, 0.05, 1, {{11, 3, 0}, {12, 3, -1}}},
    {"edge_of_a_rectangle_without_companion", 35, 0.05, 9, {{11, 3, 0}}},
    {"filled_rectangle_in_region_mode", 35, 5, 12, {{12, 3, -1}}},
    {"arc_in_line_mode", 60, 5.05, 3, {}},
    {"arc", 60, 5.05, 0, {{5, 4, -1}}},
    {"flash_without_pen_at_the_tolerance", 80, 0.1, 0, {}},
    {"flash_without_pen", 80.05, 0, 0, {{17, 5, -1}}},
    {"flash_without_pen_in_pen_mode", 80.05, 0, 2, {}},
    {"circle_pen_flash_within_radius_and_tolerance", 90.25, 0, 0, {{2, 6, -1}}},
    {"circle_pen_flash_beyond", 90.35, 0, 0, {}},
    {"in_a_void_of_a_region", 104, 104, 0, {}},
    {"region_with_voids", 108, 108, 0, {{12, 1, -1}}},
    {"text_mode_takes_no_flash", 80.05, 0, 11, {}},
};

class picks : public Picking, public ::testing::WithParamInterface<pick_case> {};

TEST_P(picks, GiveTheCandidatesOfThePoint) {
    const pick_case& c = GetParam();
    EXPECT_EQ(pick(c.x, c.y, c.mode), c.candidates);
}

INSTANTIATE_TEST_SUITE_P(Cases, picks, ::testing::ValuesIn(pick_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Picking, DistancesVoidsAndTheLimit) {
    pick(10.05, 5, 0);
    ASSERT_EQ(db.candidate_geoms.size(), 2u);
    EXPECT_NEAR(db.candidate_geoms[0].distance, 0.05, 1e-9);
    EXPECT_NEAR(db.candidate_geoms[1].distance, 0.05, 1e-9);
    pick(108, 108, 0);
    ASSERT_EQ(db.candidate_geoms.size(), 1u);
    // Both voids are listed although the point lies in neither; one that contained it would have
    // removed the region, as at (104, 104).
    EXPECT_EQ(db.candidate_geoms[0].void_handles, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(db.candidate_geoms[0].group_number, 5);
    // This point has two candidates, one more than the limit. The call still returns 2, but the
    // list ends up empty rather than cut to one entry.
    db.candidate_limit = 1;
    double x = 10.05, y = 5, t = 0.1;
    db.ClearCandidateGeoms();
    EXPECT_EQ(db.PickCandidates(x, y, t, 0, false), 2);
    EXPECT_TRUE(db.candidate_geoms.empty());
}

TEST_F(Picking, SelectedPatternsCanBeSkipped) {
    // The mark is set directly, without a selection entry, so the skip is shown to go by the state
    // word. It removes the segment as well as the whole chain.
    layer(artwork, top).patterns()[0].prop().state |= mware::psPicked;
    EXPECT_TRUE(pick(10.05, 5, 0, true).empty());
    EXPECT_EQ(pick(10.05, 5, 0, false).size(), 2u);
}

TEST_F(Picking, ATextIsTakenAnywhereInItsBox) {
    add(artwork, top, text(200, 200, "T"));
    geo::rect2<double> box;
    ASSERT_TRUE(layer(artwork, top).patterns()[6].get_rect_hull(box));
    // The centre is taken from the box the pattern reports, so the test needs no knowledge of the
    // text's size.
    const double x = (box.corner0().x() + box.corner1().x()) / 2;
    const double y = (box.corner0().y() + box.corner1().y()) / 2;
    ASSERT_EQ(pick(x, y, 11), (std::vector<std::vector<int>>{{18, 7, -1}}));
    EXPECT_EQ(db.candidate_geoms[0].distance, 0);
    EXPECT_TRUE(pick(x, y, 2).empty()); // pen flashes only
}

TEST(FigureHitTest, ByKindOfFigure) {
    struct hit_case {
        const char* name;
        figure f;
        double x, y;
        bool hit;
        int kind;
    };
    // Tolerance is 0.1 throughout. The point (0.09, 0.09) is 0.127 from the flash yet hits, so
    // each axis is compared by itself, and exactly 0.1 misses. A closed chain takes points inside
    // it but not one 0.05 outside, while an open chain takes one 0.05 beside it.
    const hit_case cases[] = {
        {"circle_rim", circle(0, 0, 1), 1, 0, false, 0},
        {"circle_inside", circle(0, 0, 1), 0.5, 0, true, 6},
        {"inside_closed_chain", corners({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, true), 0.05, 0.5,
         true, 5},
        {"just_outside_closed_chain", corners({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, true), -0.05,
         0.5, false, 0},
        {"near_open_chain", corners({{0, 0}, {1, 0}}, false, false), 0.5, 0.05, true, 5},
        {"flash_diagonal", flash(0, 0), 0.09, 0.09, true, 2},
        {"flash_beside", flash(0, 0), 0.1, 0, false, 0},
        {"negative_chain", corners({{0, 0}, {1, 0}, {1, 1}}, true, true, true), 0.7, 0.2, false, 0},
    };
    for (const hit_case& c : cases) {
        // Set anew for each case, so a kind left by an earlier hit cannot pass for this one's; a
        // miss is expected to end with 0.
        int kind = 0;
        double distance = -1;
        EXPECT_EQ(mware::hit_test_region(c.x, c.y, 0.1, 0, c.f, {}, distance, kind), c.hit)
            << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
}

TEST(FigureHitTest, AHoleTakesThePointOutOfTheRegion) {
    const figure region = corners({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, true);
    // The hole is passed as a bare chain, so it is taken out of the figure's variant; boost::get
    // throws if the variant holds another type.
    const chain hole =
        boost::get<chain>(corners({{2, 2}, {4, 2}, {4, 4}, {2, 4}}, true, true, true).variant);
    int kind = 0;
    double distance = 0;
    EXPECT_FALSE(mware::hit_test_region(3, 3, 0.1, 0, region, {hole}, distance, kind));
    EXPECT_TRUE(mware::hit_test_region(6, 6, 0.1, 0, region, {hole}, distance, kind));
}

// Runs a pick and then a choice from its list, and watches three things that must agree: the
// selected entries, the entries just taken out and the picked mark on the patterns.
class Choosing : public Picking {
public:
    // layer * 1000 + pattern * 10 + element + 1, kind, of each selection entry
    std::vector<std::pair<int, int>> selection() const {
        // The whole of pattern 1 on layer 2 gives 2000 + 10 - 1 + 1 = 2010, and element 2 of
        // pattern 1 on layer 1 gives 1013. The numbers stay distinct while elements are below 9
        // and patterns below 100.
        std::vector<std::pair<int, int>> out;
        for (const auto& e : db.selected_geoms)
            out.emplace_back(e.layer_handle * 1000 + e.pattern_handle * 10 + e.element_index + 1,
                             e.kind);
        return out;
    }
    // The index counts in the list this pick has just made: at (10.05, 5) 0 is the segment and 1
    // the whole chain.
    void choose(double x, double y, std::size_t index, bool toggle = true) {
        pick(x, y, 0);
        db.SelectCandidate(index, toggle);
    }
    bool marked(int l, std::size_t i) {
        return (layer(artwork, l).patterns()[i].prop().state & mware::psPicked) != 0;
    }
};

TEST_F(Choosing, ARegionComesAndGoesWithItsVoids) {
    choose(108, 108, 0);
    EXPECT_EQ(selection(), (std::vector<std::pair<int, int>>{{2010, 12}, {2020, 15}, {2030, 15}}));
    EXPECT_TRUE(marked(bottom, 2));
    choose(108, 108, 0);
    EXPECT_TRUE(db.selected_geoms.empty());
    // The voids leave the selection with their region, but the region alone is recorded as taken
    // out.
    ASSERT_EQ(db.unselected_geoms.size(), 1u);
    EXPECT_EQ(db.unselected_geoms[0].pattern_handle, 1);
}

TEST_F(Choosing, AnElementTakenOutOfAWholePatternLeavesTheOthers) {
    choose(10.05, 5, 1); // the whole chain
    EXPECT_EQ(selection(), (std::vector<std::pair<int, int>>{{1010, 5}}));
    choose(10.05, 5, 0); // its second segment
    // The whole-chain entry is replaced by entries for elements 0 and 2. What is recorded as taken
    // out is the former whole entry, hence element -1 below, and the pattern loses its mark
    // although two of its elements stay selected.
    EXPECT_EQ(selection(), (std::vector<std::pair<int, int>>{{1011, 4}, {1013, 4}}));
    ASSERT_EQ(db.unselected_geoms.size(), 1u);
    EXPECT_EQ(db.unselected_geoms[0].element_index, -1);
    EXPECT_FALSE(marked(top, 0));
}

TEST_F(Choosing, TogglingTwiceUnselectsAddingTwiceListsTwice) {
    choose(10.05, 5, 0);
    EXPECT_TRUE(db.IsCandidateSelected(0));
    EXPECT_FALSE(db.IsCandidateSelected(1));
    choose(10.05, 5, 0);
    EXPECT_TRUE(db.selected_geoms.empty());
    // Without toggle the choice is added with no look at what is already selected, so the second
    // call makes a duplicate.
    choose(10.05, 5, 0, false);
    choose(10.05, 5, 0, false);
    EXPECT_EQ(db.selected_geoms.size(), 2u);
    double x = 10.05, y = 5, t = 0.1;
    EXPECT_TRUE(db.IsPointOnSelection(x, y, t));
    EXPECT_TRUE(db.candidate_geoms.empty());
    // This point is inside the filled rectangle, which can be picked but is not selected.
    x = 35;
    EXPECT_FALSE(db.IsPointOnSelection(x, y, t));
    // The nines show that all four values are written: the candidate list is empty here, so index
    // 0 has no entry and gives zeros with element -1.
    int b = 9, l = 9, p = 9, e = 9;
    db.GetCandidateHandles(0, b, l, p, e);
    EXPECT_EQ(std::vector<int>({b, l, p, e}), std::vector<int>({0, 0, 0, -1}));
}

TEST_F(Choosing, FilterAndOrder) {
    auto& chain3 = layer(artwork, top).patterns()[0];
    auto& line1 = layer(artwork, top).patterns()[1];
    // Puts a candidate into the list by hand, so kind and distance can be chosen freely without a
    // point that would produce them.
    const auto candidate = [&](pattern& p, int kind, double distance) {
        mware::selected_geom c(layer(artwork, top), p, kind, -1, nullptr, artwork, top,
                               static_cast<std::int32_t>(p.prop().Id()), 0);
        c.distance = distance;
        db.candidate_geoms.push_back(c);
    };
    struct order_case {
        const char* name;
        std::vector<std::pair<int, double>> given; // kind, distance (on the chain)
        int filter;
        // Distances serve to tell the candidates apart, so they must differ within a case.
        std::vector<double> order;
    };
    // Kind 12 goes behind kind 4 even when it is nearer, so 0.1 comes after 0.3. Filter 0 keeps
    // all the candidates given, while 0x02 keeps kind 4 and drops 5 and 12.
    const order_case cases[] = {
        {"nearest_first_regions_last", {{4, 0.3}, {12, 0.1}, {4, 0.2}}, 0, {0.2, 0.3, 0.1}},
        {"regions_farthest_first", {{12, 0}, {12, 0.5}}, 0, {0.5, 0}},
        {"segments_only", {{4, 0.3}, {12, 0.1}, {5, 0.2}}, 0x02, {0.3}},
    };
    for (const order_case& c : cases) {
        db.ClearCandidateGeoms();
        for (const auto& [kind, distance] : c.given)
            candidate(chain3, kind, distance);
        std::vector<int> kinds;
        db.FilterAndSortCandidates(c.filter, kinds);
        std::vector<double> order;
        for (const auto& e : db.candidate_geoms)
            order.push_back(e.distance);
        EXPECT_EQ(order, c.order) << c.name;
        EXPECT_EQ(kinds.size(), order.size()) << c.name;
    }
    // A whole element of a one-edge pattern stays whatever the filter.
    db.ClearCandidateGeoms();
    // Both candidates have kind 5, which 0x02 does not cover. The chain has three edges and is
    // skipped; the line has one and stays.
    candidate(chain3, 5, 0.1);
    candidate(line1, 5, 0.2);
    std::vector<int> kinds;
    db.FilterCandidates(0x02, kinds);
    EXPECT_EQ(kinds, std::vector<int>{5});
    EXPECT_TRUE(db.candidate_geoms[0].skip);
    // FilterCandidates only marks what it rejects, so both entries remain in the list, whereas
    // FilterAndSortCandidates above removes them.
    EXPECT_EQ(db.candidate_geoms.size(), 2u);
}

} // namespace
