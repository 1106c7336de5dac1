// The distance and the clearance of two selected objects.

#include "database_fixture.h"

namespace {

using namespace db_test;

// Artwork pens: 0 a circle of diameter 0.4, 1 a rectangle 1.0 x 0.5.
constexpr int artwork = 1, top = 1;

struct distance_case {
    const char* name;
    figure first;
    int first_pen;
    figure second;
    int second_pen;
    bool ok;
    double distance, clearance;
};

class distances : public database_fixture, public ::testing::WithParamInterface<distance_case> {};

TEST_P(distances, OfTwoSelectedObjects) {
    const distance_case& c = GetParam();
    add(artwork, top, c.first, c.first_pen);
    add(artwork, top, c.second, c.second_pen);
    select(artwork, top, 0);
    select(artwork, top, 1);
    double distance = -1, clearance = -1;
    ASSERT_EQ(db.GetSelectedDistance(distance, clearance), c.ok);
    EXPECT_NEAR(distance, c.distance, 1e-9);
    EXPECT_NEAR(clearance, c.clearance, 1e-9);
}

const distance_case distance_cases[] = {
    {"CrossingTracks", corners({{0, 0}, {2, 2}}, false, false), 0,
     corners({{0, 2}, {2, 0}}, false, false), 0, true, 0, 0},
    {"ParallelRoundTracks", corners({{0, 0}, {10, 0}}, false, false), 0,
     corners({{0, 1}, {10, 1}}, false, false), 0, true, 1.0, 0.6},
    {"OverlappingPadsClampToZero", flash(0, 0), 0, flash(0.3, 0), 0, true, 0.3, 0},
    {"RectanglePenTrackBesideAPad", corners({{0, 0}, {10, 0}}, false, false), 1, flash(5, 2), 0,
     true, 2.0, 1.55},
    {"FlashWithoutPenFails", flash(0, 0), -1, flash(3, 0), 0, false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, distances, ::testing::ValuesIn(distance_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(database_fixture, DistanceNeedsExactlyTwoSelected) {
    add(artwork, top, flash(0, 0), 0);
    select(artwork, top, 0);
    double distance = -1, clearance = -1;
    EXPECT_FALSE(db.GetSelectedDistance(distance, clearance));
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(clearance, 0);
}

TEST(EdgeListDistances, CrossingEdgesEmptyTheList) {
    namespace geo = usrcl::geometric;
    const geo::dedge_list a{geo::dline2(0, 0, 2, 2)};
    const geo::dedge_list b{geo::dline2(0, 2, 2, 0)};
    const geo::dedge_list c{geo::dline2(5, 0, 5, 2)};
    std::vector<double> out{7};
    EXPECT_TRUE(mware::mware_basis::GetEdgeListDistances(a, c, out));
    EXPECT_GT(out.size(), 1u);
    EXPECT_FALSE(mware::mware_basis::GetEdgeListDistances(a, b, out));
    EXPECT_TRUE(out.empty());
}

} // namespace
