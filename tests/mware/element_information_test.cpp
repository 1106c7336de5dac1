// What the information commands show of the selection: the records of the selected geometries
// and the angle between two selected segments.

#include "database_fixture.h"

#include <cmath>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1;

class information : public database_fixture {
public:
    void select(std::size_t position, int element = -1) {
        database_fixture::select(artwork, top, position, element);
    }
};

TEST_F(information, RecordsDescribeWholePatternsAndSingleElements) {
    add(artwork, top, text(1, 2, "R1"));
    figure::polyarc_type::arcs_type v;
    v.push_back(geo::darc2(point(0, 0), 0, 0, 0));
    v.push_back(geo::darc2(point(10, 5), 5, -M_PI / 2, M_PI / 2));
    add(artwork, top, figure(chain(v, false, false, false)), 1);
    std::vector<mware::TDBInformation> out(1); // appended to
    EXPECT_FALSE(db.GetElementInformation(out));
    select(0);
    select(1, 1);
    select(1, 0);
    ASSERT_TRUE(db.GetElementInformation(out));
    ASSERT_EQ(out.size(), 4u);

    const mware::TDBInformation& t = out[1];
    EXPECT_EQ(t.paths.front().kind, 18);
    EXPECT_EQ(t.kind_name, "text");
    EXPECT_EQ(t.pen_index, -1);
    EXPECT_EQ(t.aperture.kind, 0);
    EXPECT_FALSE(t.negative || t.closed || t.filled); // the state word 0x50
    EXPECT_EQ(t.board_name, "Artwork");
    EXPECT_EQ(t.layer_name, "Top");

    const mware::TDBInformation& arc = out[2];
    ASSERT_EQ(arc.paths.size(), 1u);
    EXPECT_EQ(arc.kind_name, "line(a segment)");
    ASSERT_EQ(arc.paths[0].vertices.size(), 1u);
    EXPECT_TRUE(arc.paths[0].vertices[0].arc);
    EXPECT_EQ(arc.paths[0].vertices[0].x, 10);
    EXPECT_EQ(arc.paths[0].vertices[0].radius, 5);
    EXPECT_EQ(arc.paths[0].vertices[0].end_angle, M_PI / 2);
    EXPECT_EQ(arc.edge_count, 2);
    EXPECT_EQ(arc.pen_index, 1);
    EXPECT_EQ(arc.aperture.kind, cutils::apRectangle);

    const mware::TDBInformation& line = out[3];
    ASSERT_EQ(line.paths[0].vertices.size(), 2u);
    EXPECT_EQ(line.paths[0].vertices[1].x, 10);
    EXPECT_EQ(line.paths[0].vertices[1].y, 0);
}

TEST_F(information, KindNamesStayInsideTheTable) {
    EXPECT_EQ(db.GetKindName(0), "");
    EXPECT_EQ(db.GetKindName(2), "flash/drill");
    EXPECT_EQ(db.GetKindName(static_cast<int>(db.labels.size())), "");
    EXPECT_EQ(db.GetKindName(-3), "");
}

struct angle_case {
    const char* name;
    std::vector<figure> figures;
    std::vector<int> elements;
    bool ok;
    double angle; // absolute value
};

class angles : public information, public ::testing::WithParamInterface<angle_case> {};

TEST_P(angles, BetweenTwoSelectedSegments) {
    const angle_case& c = GetParam();
    for (std::size_t i = 0; i < c.figures.size(); ++i)
        add(artwork, top, c.figures[i]);
    // Select after adding: adding may move the layer's patterns.
    for (std::size_t i = 0; i < c.figures.size(); ++i)
        select(i, c.elements[i]);
    double angle = 99;
    ASSERT_EQ(db.GetAngleOfSelectedLines(angle), c.ok);
    if (c.ok) {
        EXPECT_NEAR(std::abs(angle), c.angle, 1e-12);
    }
}

figure arc_figure() {
    return figure(chain(geo::darc2(point(0, 0), 1, 0, 1), false, false, false));
}

const angle_case angle_cases[] = {
    {"PerpendicularAtACorner",
     {corners({{0, 0}, {5, 0}}, false, false), corners({{0, 0}, {0, 5}}, false, false)},
     {-1, -1},
     true,
     M_PI / 2},
    {"WholeTwoEdgePatternsUseTheirFirstEdge",
     {corners({{0, 0}, {5, 0}, {5, 5}}, false, false),
      corners({{0, 0}, {5, 5}, {9, 9}}, false, false)},
     {-1, -1},
     true,
     M_PI / 4},
    {"ArcEdgeFails", {corners({{0, 0}, {5, 0}}, false, false), arc_figure()}, {-1, 0}, false, 0},
    {"ParallelFails",
     {corners({{0, 0}, {5, 0}}, false, false), corners({{0, 1}, {5, 1}}, false, false)},
     {-1, -1},
     false,
     0},
    {"OneSelectedFails", {corners({{0, 0}, {5, 0}}, false, false)}, {-1}, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, angles, ::testing::ValuesIn(angle_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
