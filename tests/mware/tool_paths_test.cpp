// The per-tool machining paths of a layer: one record per pen and story in the order they first
// occur, each path with its pattern's index in the layer, the ends where the tool goes down and
// comes up, its elements and cutting length; texts, deleted patterns and a missing layer give
// nothing.

#include "database_fixture.h"

#include "mware/tool_paths.h"

#include <cmath>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1, bottom = 2;

class tool_paths : public database_fixture {
public:
    long add_story(const figure& f, int pen, int story) {
        const long id = add(artwork, top, f, pen);
        layer(artwork, top).patterns().back().story() = story;
        return id;
    }
};

struct Ends {
    int object;
    double x0, y0, x1, y1;
};

void expect_paths(const mware::TToolPInfo& record, const std::vector<Ends>& expected) {
    ASSERT_EQ(record.paths.size(), expected.size()) << "tool " << record.tool;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const mware::TPInfor& p = record.paths[i];
        EXPECT_EQ(p.object_index, expected[i].object);
        EXPECT_NEAR(p.start_x, expected[i].x0, 1e-9);
        EXPECT_NEAR(p.start_y, expected[i].y0, 1e-9);
        EXPECT_NEAR(p.end_x, expected[i].x1, 1e-9);
        EXPECT_NEAR(p.end_y, expected[i].y1, 1e-9);
    }
}

TEST_F(tool_paths, RecordsPerPenAndStoryInFirstOrderWithThePathEnds) {
    const double half_pi = std::acos(0.0);
    add_story(corners({{0, 0}, {10, 0}}, false, false), 1, 1);         // 0
    add_story(corners({{20, 0}, {24, 0}, {24, 4}}, true, true), 1, 1); // 1 closed
    add_story(corners({{0, 5}, {10, 5}}, false, false), 1, -1);        // 2 hatching
    add_story(flash(5, 5), 0, 0);                                      // 3
    add_story(text(7, 7, "U1"), 0, 0);                                 // 4 no path
    const long gone = add_story(flash(9, 9), 2, 0);                    // 5 deleted
    erase(artwork, top, gone);
    chain::arcs_type arc;
    arc.push_back(geo::arc2<double>(point(0, 0), 5.0, 0.0, half_pi));
    add_story(figure(chain(arc, false, false, false)), 1, 1); // 6 an arc
    db.CollectProps(props);

    std::vector<mware::TToolPInfo> records(1); // appended to
    ASSERT_TRUE(mware::ComputeToolPaths(db, artwork, top, false, records));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].tool, 1);
    EXPECT_EQ(records[1].kind, 1);
    expect_paths(records[1], {{0, 0, 0, 10, 0}, {1, 20, 0, 20, 0}, {6, 5, 0, 0, 5}});
    EXPECT_EQ(records[2].tool, 1);
    EXPECT_EQ(records[2].kind, -1);
    expect_paths(records[2], {{2, 0, 5, 10, 5}});
    EXPECT_EQ(records[3].tool, 0);
    EXPECT_EQ(records[3].kind, 0);
    expect_paths(records[3], {{3, 5, 5, 5, 5}});
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_EQ(records[i].skip, 0);
    // Elements, cutting lengths and hits of the paths, and a time for every machined tool.
    const mware::TPInfor& closed = records[1].paths[1];
    EXPECT_EQ(closed.elements, 3);
    EXPECT_NEAR(closed.cut_length, 4 + 4 + std::hypot(4.0, 4.0), 1e-9);
    EXPECT_NEAR(records[1].paths[2].cut_length, 5 * half_pi, 1e-9);
    EXPECT_FALSE(closed.hit);
    EXPECT_TRUE(records[3].paths[0].hit);
    EXPECT_EQ(records[3].paths[0].elements, 1);
    EXPECT_EQ(records[3].paths[0].cut_length, 0.0);
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_GT(records[i].cut_time + records[i].move_time, 0.0) << i;
}

TEST_F(tool_paths, AnEmptyLayerGivesNoRecordsAndAMissingOneFalse) {
    std::vector<mware::TToolPInfo> records;
    EXPECT_TRUE(mware::ComputeToolPaths(db, artwork, bottom, true, records));
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(mware::ComputeToolPaths(db, artwork, 99, false, records));
    EXPECT_FALSE(mware::ComputeToolPaths(db, 42, top, false, records));
    EXPECT_TRUE(records.empty());
}

} // namespace
