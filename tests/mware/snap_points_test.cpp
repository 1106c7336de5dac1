// Snap points of picked elements: end, mid, centre, quadrant and crossing points, the nearest
// point on an element, and the three lists growing together.

#include "database_fixture.h"

#include <cmath>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1;

class snapping : public database_fixture {
public:
    std::vector<mware::selected_geom> candidates;

    // Adds the figure to Top and makes a candidate of every pattern of Top, naming the
    // elements of `element_of`.
    void candidate(const figure& f, int pen = -1) {
        add(artwork, top, f, pen);
        candidates.clear();
        auto& l = layer(artwork, top);
        for (std::size_t i = 0; i < l.patterns().size(); ++i) {
            pattern& p = l.patterns()[i];
            std::int32_t pen_index = -1;
            const mware::figure_type* pen_figure =
                mware::pattern_pen(db.main_model.boards()[0], p, pen_index);
            candidates.emplace_back(l, p, 0, pen_index, pen_figure, element_of[i]);
        }
    }
    std::vector<int> element_of;

    std::vector<int> collect(double x, double y, double tolerance, int mode = 0) {
        db.snap_points.clear();
        db.snap_kinds.clear();
        db.candidate_geoms.clear();
        db.CollectSnapPoints(candidates, x, y, tolerance, mode);
        EXPECT_EQ(db.snap_points.size(), db.snap_kinds.size());
        EXPECT_EQ(db.snap_points.size(), db.candidate_geoms.size());
        return db.snap_kinds;
    }
};

figure arc_of(double r, double a0, double a1) {
    return figure(chain(geo::darc2(point(0, 0), r, a0, a1), false, false, false));
}

TEST_F(snapping, LineEndsAndMiddle) {
    element_of = {0};
    candidate(corners({{0, 0}, {10, 0}}, false, false));
    EXPECT_EQ(collect(0.05, 0, 0.1), std::vector<int>{8});
    EXPECT_EQ(collect(5, 0.05, 0.1), std::vector<int>{9});
    EXPECT_EQ(db.snap_points[0], std::make_pair(5.0, 0.0));
    EXPECT_EQ(db.candidate_geoms[0].kind, 9);
}

TEST_F(snapping, CrossingOfTwoLinesNamesItsPartner) {
    element_of = {0, 0};
    add(artwork, top, corners({{-5, 0}, {5, 0}}, false, false));
    candidate(corners({{0, -5}, {0, 5}}, false, false));
    // Both mid points lie at the crossing too: the first line's, the crossing, the second's.
    EXPECT_EQ(collect(0.01, 0.01, 0.1), (std::vector<int>{9, 3, 9}));
    EXPECT_EQ(db.candidate_geoms[1].pattern, &layer(artwork, top).patterns()[0]);
    EXPECT_EQ(db.candidate_geoms[1].second_pattern, &layer(artwork, top).patterns()[1]);
    EXPECT_EQ(db.candidate_geoms[0].second_pattern, nullptr);
    EXPECT_EQ(db.snap_points[1], std::make_pair(0.0, 0.0));
}

TEST_F(snapping, FullCircleHasCentreAndQuadrantsButNoEnds) {
    element_of = {0};
    candidate(arc_of(1, 0, 6.283185307179586));
    EXPECT_EQ(collect(1.0, 0.05, 0.1), (std::vector<int>{6, 7}));
    EXPECT_EQ(db.snap_points[0], std::make_pair(0.0, 0.0));
}

TEST_F(snapping, FlashesAndTextsGiveTheirPlaceWhateverTheDistance) {
    element_of = {-1, -1, -1};
    add(artwork, top, flash(50, 50), 0);
    add(artwork, top, flash(60, 60));
    candidate(text(70, 70, "T"));
    EXPECT_EQ(collect(0, 0, 0.1), (std::vector<int>{2, 17, 18}));
}

TEST_F(snapping, NearestPointOnElements) {
    element_of = {0};
    candidate(arc_of(1, 0, M_PI));
    EXPECT_TRUE(collect(0, 1, 0.1, 1).empty()); // exactly on the arc
    EXPECT_EQ(collect(0, 1.05, 0.1, 1), std::vector<int>{10});
    EXPECT_TRUE(collect(0, 1.05, 0.1, 7).empty()); // no such mode
}

} // namespace
