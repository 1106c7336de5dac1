// The process-time estimate: the arc time function, the tools' values with their defaults, and
// the time parts of hand-built tool records worked out by hand: cutting at the feed speed,
// rapid moves at the rapid speed, head waits, drill plunges, tool changes and skipped tools.

#include <gtest/gtest.h>

#include "Utils/land_edges.h"
#include "mware/machine_tool_tables.h"
#include "mware/process_time.h"
#include "mware/process_time_view.h"
#include "mware/tool_paths.h"

#include <cmath>

namespace {

namespace geo = usrcl::geometric;

TEST(ArcFeedTime, IsTheSweptLengthOverTheRateInEitherSense) {
    const double pi = std::acos(-1.0);
    struct Case {
        double radius, a0, a1, rate, seconds;
    } const cases[] = {
        {2, 0, pi / 2, 1, pi},     // counter-clockwise quarter
        {2, pi / 2, 0, 1, pi},     // the same clockwise
        {1, 0, 2 * pi, 2 * pi, 1}, // a full circle
        {3, 1, 1, 5, 0},           // no sweep
    };
    for (const Case& c : cases) {
        double time = -1;
        EXPECT_TRUE(mware::ArcFeedTime(
            c.rate, 9, 9, 9, 9, geo::darc2(geo::point2<double>(4, 4), c.radius, c.a0, c.a1), time));
        EXPECT_NEAR(time, c.seconds, 1e-12) << c.radius << " " << c.a0 << " " << c.a1;
    }
    const geo::dedge2 line = geo::line2<double>(0, 0, 3, 4);
    EXPECT_NEAR(mware::edge_length(line), 5, 1e-12);
    EXPECT_NEAR(mware::EdgeFeedTime(line, 2.5), 2, 1e-12);
    EXPECT_EQ(mware::EdgeFeedTime(line, 0), 0) << "no rate, no time";
}

TEST(ToolParamSet, TablesByLayerTypeAndDefaultsForValuesLeftAtZero) {
    mware::TMachineToolTables tables;
    tables.RinkTool[3].FeedSpeed = 450;
    tables.RinkTool[3].Skip = 1;
    tables.GaiTool[3].FeedSpeed = 90;
    tables.GaiTool[3].DescentSpeed2 = 30;
    tables.HoleTool[3].Depth = 1.5;
    tables.HoleTool[3].DescentSpeed2 = 45;
    mware::TToolParamSet set;
    mware::FillToolParamSet(tables, set);
    struct Case {
        int layer_type, tool;
        double feed, descent, depth;
        bool skip;
    } const cases[] = {
        {6, 3, 450, set.default_descent_speed, 0, true},
        {7, 3, 450, set.default_descent_speed, 0, true},
        {11, 3, 90, 30, 0, false},
        {10, 3, set.default_feed_speed, 45, 1.5, false},
        {10, 4, set.default_feed_speed, set.default_descent_speed, set.default_drill_depth, false},
        {6, 99, set.default_feed_speed, set.default_descent_speed, 0, false}, // outside the table
        {3, 3, set.default_feed_speed, set.default_descent_speed, 0, false},  // no process type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layer_type) + " " + std::to_string(c.tool));
        const mware::TToolParams tool = mware::EffectiveToolParams(set, c.layer_type, c.tool);
        EXPECT_EQ(tool.tool, c.tool);
        EXPECT_EQ(tool.feed_speed, c.feed);
        EXPECT_EQ(tool.descent_speed, c.descent);
        EXPECT_EQ(tool.depth, c.depth);
        EXPECT_EQ(tool.skip, c.skip);
    }
}

// A path of the given ends and cutting length, or a hit at the point.
mware::TPInfor cut(double x0, double y0, double x1, double y1, double length) {
    mware::TPInfor path;
    path.start_x = x0;
    path.start_y = y0;
    path.end_x = x1;
    path.end_y = y1;
    path.cut_length = length;
    return path;
}
mware::TPInfor hit(double x, double y) {
    mware::TPInfor path = cut(x, y, x, y, 0);
    path.hit = true;
    return path;
}

mware::TToolPInfo record(int tool, int kind, std::vector<mware::TPInfor> paths) {
    mware::TToolPInfo r;
    r.tool = tool;
    r.kind = kind;
    r.paths = std::move(paths);
    return r;
}

class ProcessTime : public ::testing::Test {
protected:
    void SetUp() override {
        // 10 mm/s rapid, 1 mm/s cutting, plunges of 1 mm at 0.5 mm/s (2 s down, 2 s up).
        set.rapid_speed = 600;
        set.default_feed_speed = 60;
        set.default_descent_speed = 30;
        set.default_drill_depth = 1;
        set.spindle_wait = 2;
        set.tool_change_time = 5;
        set.head_down_time = 0.25;
        set.head_up_time = 0.5;
    }
    mware::TToolParamSet set;
};

TEST_F(ProcessTime, CuttingRapidsWaitsAndToolChangesAddUpPerTool) {
    std::vector<mware::TToolPInfo> records{
        record(1, 1, {cut(30, 40, 40, 40, 10), cut(40, 40, 40, 60, 25)}),
        record(1, -1, {cut(40, 80, 40, 80, 8)}), // the same tool, another kind: no change
        record(2, 0, {hit(40, 80), hit(70, 40)}),
    };
    mware::EstimateProcessTime(set, 10, records);
    const double head = 0.25 + 0.5, change = 5 + 2, plunge = 4;
    // Tool 1: from the origin 50 mm (5 s), 10 mm cut; 0 mm to the next start, 25 mm cut.
    EXPECT_NEAR(records[0].cut_time, 35, 1e-9);
    EXPECT_NEAR(records[0].move_time, change + 5 + 2 * head, 1e-9);
    EXPECT_NEAR(records[0].paths[0].seconds, change + 5 + head + 10, 1e-9);
    EXPECT_NEAR(records[0].paths[1].seconds, head + 25, 1e-9);
    // 20 mm up from where the second path ended (2 s), 8 mm cut.
    EXPECT_NEAR(records[1].cut_time, 8, 1e-9);
    EXPECT_NEAR(records[1].move_time, 2 + head, 1e-9);
    // Tool 2: a change, no move to the first hit, 50 mm (5 s) to the second; two plunges.
    EXPECT_EQ(records[2].cut_time, 0);
    EXPECT_NEAR(records[2].move_time, change + 5 + 2 * plunge, 1e-9);
    EXPECT_NEAR(mware::TotalProcessTime(records), 35 + 8 + 7 + 5 + 1.5 + 2 + 0.75 + 7 + 5 + 8,
                1e-9);
}

TEST_F(ProcessTime, SkippedToolsTakeNoTimeAndLeaveTheHeadWhereItWas) {
    mware::TMachineToolTables tables;
    tables.RinkTool[1].Skip = 1;
    mware::FillToolParamSet(tables, set);
    set.process_types[0].tools[2].feed_speed = 120; // tool 2 cuts at 2 mm/s
    std::vector<mware::TToolPInfo> records{
        record(1, 0, {cut(100, 0, 100, 0, 50)}),
        record(2, 0, {cut(3, 4, 3, 4, 10)}),
    };
    mware::EstimateProcessTime(set, 6, records);
    EXPECT_EQ(records[0].skip, 1);
    EXPECT_EQ(records[0].cut_time + records[0].move_time, 0);
    EXPECT_EQ(records[0].paths[0].seconds, 0);
    EXPECT_EQ(records[1].skip, 0);
    EXPECT_NEAR(records[1].cut_time, 5, 1e-9);
    EXPECT_NEAR(records[1].move_time, 7 + 0.5 + 0.75, 1e-9) << "5 mm from the origin";
}

TEST_F(ProcessTime, EstimatesFromARecordOnStartAtTheGivenPoint) {
    std::vector<mware::TToolPInfo> records{record(4, 0, {cut(0, 0, 0, 0, 1)}),
                                           record(5, 0, {cut(10, 0, 10, 0, 1)})};
    records[0].cut_time = 123; // left as it is
    mware::EstimateProcessTime(set, 6, records, 1, {10, 30});
    EXPECT_EQ(records[0].cut_time, 123);
    EXPECT_NEAR(records[1].move_time, 7 + 3 + 0.75, 1e-9);
    EXPECT_NEAR(records[1].cut_time, 1, 1e-9);
}

// What the estimate shows its view: the speeds once per timed tool record, each path with the
// time left after it, and the whole at the end.
class RecordingView : public mware::TProcessTimeView {
public:
    struct Shown {
        int pattern, index;
        double remaining, rapid, machining;
    };
    std::vector<std::pair<double, double>> speeds;
    std::vector<Shown> paths;
    double total = -1;

    void Speeds(double machining, double rapid) override { speeds.emplace_back(machining, rapid); }
    void Element(int pattern, int index, double remaining, double rapid,
                 double machining) override {
        paths.push_back({pattern, index, remaining, rapid, machining});
    }
    void Total(double seconds) override { total = seconds; }
};

TEST_F(ProcessTime, AnInstalledViewSeesEachPathWithTheTimeLeftAfterIt) {
    std::vector<mware::TToolPInfo> records{
        record(1, 1, {cut(30, 40, 40, 40, 10), cut(40, 40, 40, 60, 25)}),
        record(2, 0, {hit(40, 80)}),
    };
    records[0].paths[1].object_index = 7;
    RecordingView view;
    mware::SetProcessTimeView(&view);
    mware::EstimateProcessTime(set, 10, records);
    mware::SetProcessTimeView(nullptr);
    const double total = mware::TotalProcessTime(records);
    EXPECT_NEAR(view.total, total, 1e-9);
    // Feed 1 mm/s and rapid 10 mm/s for each tool.
    EXPECT_EQ(view.speeds, (std::vector<std::pair<double, double>>{{1, 10}, {1, 10}}));
    ASSERT_EQ(view.paths.size(), 3u);
    EXPECT_EQ(view.paths[1].pattern, 7);
    EXPECT_EQ(view.paths[1].index, 1);
    EXPECT_EQ(view.paths[2].index, 0) << "counted within its tool";
    EXPECT_NEAR(view.paths[0].remaining, total - records[0].paths[0].seconds, 1e-9);
    EXPECT_NEAR(view.paths[2].remaining, 0, 1e-9);
    EXPECT_NEAR(view.paths[0].rapid, 5, 1e-9) << "50 mm from the origin";
    EXPECT_NEAR(view.paths[1].machining, 25, 1e-9);

    // Without a view the estimate shows nothing and gives the same times.
    mware::EstimateProcessTime(set, 10, records);
    EXPECT_NEAR(mware::TotalProcessTime(records), total, 1e-9);
    EXPECT_EQ(view.paths.size(), 3u);
}

} // namespace
