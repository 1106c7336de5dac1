// The programs of a document with every kind of machining path, run through the tests' own
// reader: in each dialect and from each side, every cut within 0.005 mm of the path the
// machining run would machine, at the tool's depth, pass by pass, every hole at its place and
// depth, tool changes where the tools change with the dialect's words, arcs as arcs.

#include "machining_fixture.h"
#include "program_check.h"

#include "gcode/number_text.h"
#include "gcode/program_file.h"
#include "gcode/program_writer.h"
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace gcode_test {

namespace {

using gcode::TBoardSide;
using gcode::TDialect;
using Arc = geo::arc2<double>;

constexpr double kTolerance = 0.005;
// The routing rectangle spans x 0 to 40 and y 0 to 30: the back side is mirrored about x 20.
constexpr double kBoardMiddleX = 20;

class ProgramWriter : public MachiningFixture {
public:
    void SetUp() override {
        MachiningFixture::SetUp();
        // Contour tool 0: a closed path with a rounded corner, and a full circle.
        add(kProcessBoard, kMillTop,
            path({corner(2, 2), corner(20, 2), Arc(point(20, 7), 5, -M_PI / 2, 0), corner(25, 15),
                  corner(2, 15), corner(2, 2)},
                 false),
            0);
        add(kProcessBoard, kMillTop, path({Arc(point(30, 20), 3, 0, 2 * M_PI)}, false), 0);
        // Contour tool 1: an open polyline with a clockwise arc.
        add(kProcessBoard, kMillTop,
            path({corner(5, 25), Arc(point(10, 25), 5, M_PI, 0), corner(20, 22)}, false), 1);
        // The bottom copper: one path of tool 0.
        add(kProcessBoard, kMillBottom,
            path({corner(4, 4), corner(12, 4), Arc(point(12, 8), 4, -M_PI / 2, M_PI / 2)}, false),
            0);
        // Holes of both drills (drill 1 pecks).
        for (const point& p : {point(5, 5), point(35, 5), point(35, 25)})
            add(kDrillBoard, kDrill, db_test::flash(p.x(), p.y()), 0);
        add(kDrillBoard, kDrill, db_test::flash(10, 10), 1);
        // The outline in pieces with gaps, router 1 cutting in steps.
        add(kRoutingBoard, kRouting, path({corner(0, 0), corner(40, 0), corner(40, 13)}, false), 1);
        add(kRoutingBoard, kRouting,
            path({corner(40, 17), corner(40, 30), corner(0, 30), corner(0, 0)}, false), 1);
        tables_ = tool_tables();
    }

    gcode::TProgramJob Job(TDialect dialect, TBoardSide side) {
        gcode::TProgramJob job;
        job.board_name = "sample";
        job.side = side;
        job.conditions.dialect = dialect;
        mware::FillToolParamSet(tables_, job.params);
        job.layers = gcode::SideLayers(layers(), side);
        return job;
    }

    std::string Write(const gcode::TProgramJob& job, gcode::TPlanResult* plan = nullptr) {
        std::ostringstream out;
        const gcode::TPlanResult result = gcode::WriteProgram(db, job, out);
        EXPECT_EQ(result.status, gcode::TPlanStatus::Ready) << result.message;
        if (plan)
            *plan = result;
        return out.str();
    }

    // The strokes of the program against the run's paths of the mill layers, in order, one
    // stroke per pass, each at its pass's depth.
    void ExpectCutsFollowTheModel(const Program& program, const gcode::TProgramJob& job,
                                  const gcode::TMachiningPlan& plan) {
        const PointMap map =
            job.side == TBoardSide::Back ? MirroredAboutX(kBoardMiddleX) : Unmirrored();
        const std::vector<Stroke> strokes = CutStrokes(program);
        std::vector<const gcode::TPlanTool*> mills;
        for (const gcode::TPlanTool& tool : plan.tools)
            if (tool.layer_type != gcode::kDrillLayer)
                mills.push_back(&tool);
        std::size_t next = 0, planned = 0;
        for (const gcode::TProgramLayer& layer : job.layers) {
            if (layer.layer_type == gcode::kDrillLayer)
                continue;
            for (const ModelRecord& record :
                 ProcessModelPaths(db, layer.board_handle, layer.layer_handle,
                                   layer.layer_type == gcode::kMillBottomLayer, map)) {
                ASSERT_LT(planned, mills.size());
                const gcode::TPlanTool& tool = *mills[planned++];
                ASSERT_EQ(tool.tool, record.tool);
                for (const ModelPath& model : record.paths) {
                    for (const double level : tool.levels) {
                        ASSERT_LT(next, strokes.size()) << layer.name;
                        const Stroke& stroke = strokes[next++];
                        EXPECT_LT(PathDeviation(stroke, model), kTolerance)
                            << layer.name << " line " << stroke.line;
                        EXPECT_NEAR(stroke.z, level, 0.0005) << "line " << stroke.line;
                        EXPECT_NEAR(stroke.feed, tool.params.feed_speed, 1e-9);
                        EXPECT_EQ(stroke.tool, tool.number);
                    }
                }
            }
        }
        EXPECT_EQ(next, strokes.size()) << "no cut beyond the run's paths";
    }

    void ExpectHoles(const Program& program, const gcode::TProgramJob& job) {
        const PointMap map =
            job.side == TBoardSide::Back ? MirroredAboutX(kBoardMiddleX) : Unmirrored();
        const std::vector<DrilledHole> holes = DrilledHoles(program);
        const std::vector<ModelRecord> model =
            ProcessModelPaths(db, kDrillBoard, kDrill, false, map);
        const double depths[] = {tables_.HoleTool[0].Depth, tables_.HoleTool[1].Depth};
        std::size_t next = 0;
        for (const ModelRecord& record : model)
            for (const ModelPath& hole : record.paths) {
                ASSERT_LT(next, holes.size());
                const DrilledHole& drilled = holes[next++];
                EXPECT_NEAR(drilled.x, hole.x, kTolerance);
                EXPECT_NEAR(drilled.y, hole.y, kTolerance);
                EXPECT_NEAR(drilled.bottom, -depths[record.tool], 1e-9);
            }
        EXPECT_EQ(next, holes.size());
    }

    mware::TMachineToolTables tables_;
};

struct Case {
    TDialect dialect;
    TBoardSide side;
};

class EveryDialectAndSide : public ProgramWriter, public testing::WithParamInterface<Case> {};

TEST_P(EveryDialectAndSide, CutsAndHolesFollowTheRunsPaths) {
    const gcode::TProgramJob job = Job(GetParam().dialect, GetParam().side);
    gcode::TPlanResult plan;
    const std::string text = Write(job, &plan);
    const Program program = ReadProgram(text);
    ASSERT_EQ(program.error, "") << text;
    EXPECT_TRUE(program.ended);
    EXPECT_TRUE(program.metric);
    ExpectCutsFollowTheModel(program, job, plan.plan);
    ExpectHoles(program, job);
    // The arcs of the model are arcs of the program.
    const auto arcs = std::count_if(program.moves.begin(), program.moves.end(),
                                    [](const Move& m) { return m.kind == Move::Arc; });
    EXPECT_GE(arcs, GetParam().side == TBoardSide::Front ? 3 : 1);
    // Feed moves down into the board start at the travel height at most: above it the head
    // comes down in rapid motion.
    for (const Move& move : program.moves) {
        if (move.kind == Move::Line && move.to.z < move.from.z) {
            EXPECT_LE(move.from.z, job.conditions.travel_z + 1e-9) << "line " << move.line;
        }
    }
    EXPECT_EQ(text.rfind("G21 G90 G94 G17", std::string::npos) != std::string::npos, true);
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryDialectAndSide,
                         testing::Values(Case{TDialect::Grbl, TBoardSide::Front},
                                         Case{TDialect::Grbl, TBoardSide::Back},
                                         Case{TDialect::LinuxCnc, TBoardSide::Front},
                                         Case{TDialect::LinuxCnc, TBoardSide::Back},
                                         Case{TDialect::Ngc, TBoardSide::Front},
                                         Case{TDialect::Ngc, TBoardSide::Back}));

TEST_F(ProgramWriter, ToolChangesTakeTheDialectsWordsAndPause) {
    struct Expected {
        TDialect dialect;
        const char* change; // of the second tool
        int pauses_per_change;
        bool cycles;
    } const cases[] = {{TDialect::Grbl, "\nT2\nM0\n", 1, false},
                       {TDialect::LinuxCnc, "\nT2 M6\n", 0, true},
                       {TDialect::Ngc, "\nT2 M6\nM0\n", 1, true}};
    for (const Expected& c : cases) {
        const std::string text = Write(Job(c.dialect, TBoardSide::Front));
        SCOPED_TRACE(gcode::DialectTraits(c.dialect).key);
        const Program program = ReadProgram(text);
        ASSERT_EQ(program.error, "");
        // Contour tools 0 and 1, drills 0 and 1, router 1: five tools, each changed to once.
        EXPECT_EQ(program.tool_changes, (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(program.pauses, 5 * c.pauses_per_change);
        EXPECT_EQ(program.dwells, 5) << "the spindle's run-up after each change";
        EXPECT_NE(text.find(c.change), std::string::npos) << text;
        EXPECT_EQ(!program.holes.empty(), c.cycles);
        EXPECT_EQ(text.find("G83") != std::string::npos, c.cycles) << "drill 1 pecks";
        EXPECT_NE(text.find("M3 S40000\n"), std::string::npos);
        EXPECT_NE(text.find("M3 S35000\n"), std::string::npos);
    }
}

TEST_F(ProgramWriter, StepsDownTheOutlineAndPlungesAtThePlungeRate) {
    const gcode::TProgramJob job = Job(TDialect::Grbl, TBoardSide::Front);
    gcode::TPlanResult plan;
    const Program program = ReadProgram(Write(job, &plan));
    ASSERT_EQ(program.error, "");
    const gcode::TPlanTool& router = plan.plan.tools.back();
    ASSERT_EQ(router.layer_type, gcode::kRoutingLayer);
    // 1.7 mm in steps of at most 0.6: three passes of 0.5667.
    ASSERT_EQ(router.levels.size(), 3u);
    EXPECT_NEAR(router.levels.back(), -1.7, 1e-12);
    int router_plunges = 0;
    for (const Move& move : program.moves)
        if (move.tool == router.number && move.kind == Move::Line && move.to.z < move.from.z) {
            ++router_plunges;
            EXPECT_NEAR(move.feed, 60, 1e-9) << "its descent speed, line " << move.line;
        }
    EXPECT_EQ(router_plunges, 6) << "two pieces, three passes each";
}

TEST_F(ProgramWriter, TheHeaderNamesBoardToolsAndTime) {
    gcode::TPlanResult plan;
    const std::string text = Write(Job(TDialect::LinuxCnc, TBoardSide::Back), &plan);
    EXPECT_EQ(text.find("(QX Path G-code program)\n(Board: sample)\n(Controller: LinuxCNC)\n"
                        "(Side: back, mirrored about X = 20)\n"),
              0u)
        << text;
    EXPECT_NE(text.find("(T1: 0.2 mm contour tool 0 of Mill_Bottom, feed 180, plunge 120, "
                        "spindle 40000, depth 0.1)"),
              std::string::npos)
        << text;
    EXPECT_GT(plan.plan.seconds, 0);
    EXPECT_NE(text.find("(Estimated time: " + gcode::DurationText(plan.plan.seconds) + ")"),
              std::string::npos);
    EXPECT_NE(text.find("G64 P0.002\n"), std::string::npos);
}

TEST_F(ProgramWriter, SkippedToolsAreLeftOutAndMissingToolsRefused) {
    tables_.RinkTool[1].Skip = 1;
    gcode::TPlanResult plan;
    const std::string text = Write(Job(TDialect::Grbl, TBoardSide::Front), &plan);
    ASSERT_EQ(plan.plan.skipped, (std::vector<std::string>{"Mill_Top: tool 1"}));
    EXPECT_NE(text.find("(Skipped: Mill_Top: tool 1)"), std::string::npos);
    EXPECT_EQ(ReadProgram(text).tool_changes.size(), 4u);

    // A table that lacks the tool of a path: nothing is written.
    tables_.RinkTool[1].Skip = 0;
    gcode::TProgramJob job = Job(TDialect::Grbl, TBoardSide::Front);
    job.params.process_types[0].tools.resize(1); // the contour table of the top side
    std::ostringstream out;
    const gcode::TPlanResult refused = gcode::WriteProgram(db, job, out);
    EXPECT_EQ(refused.status, gcode::TPlanStatus::ToolMissing);
    EXPECT_EQ(refused.message, "Tool 1 of Mill_Top is not in the machine's tool table.");
    EXPECT_EQ(out.str(), "");
}

TEST_F(ProgramWriter, AFailedPlanOrWriteLeavesNoFile) {
    const std::string path = dir.file("board.nc");
    gcode::TProgramJob job = Job(TDialect::Grbl, TBoardSide::Front);
    job.layers.clear();
    gcode::TProgramFileResult result = gcode::WriteProgramFile(db, job, path);
    EXPECT_EQ(result.error, "The chosen layers have nothing to machine.");
    EXPECT_FALSE(platform::file_exists(path));

    job = Job(TDialect::Grbl, TBoardSide::Front);
    result = gcode::WriteProgramFile(db, job, dir.file("no/such/folder/board.nc"));
    EXPECT_NE(result.error.find("Cannot write"), std::string::npos) << result.error;
    result = gcode::WriteProgramFile(db, job, path);
    EXPECT_TRUE(result.written()) << result.error;
    std::string written;
    ASSERT_TRUE(platform::read_file(path, written));
    EXPECT_EQ(ReadProgram(written).error, "");
}

TEST_F(ProgramWriter, TinyArcsBecomeLinesOrNothingAndNeverFullCircles) {
    props = mware::TProp_Cad();
    MachiningFixture::SetUp();
    // A 0.0004 mm arc (rounds to its start), an arc flat enough to be its chord, a real one.
    add(kProcessBoard, kMillTop,
        path({corner(1, 1), Arc(point(1, 101), 100, -M_PI / 2, -M_PI / 2 + 4e-6), corner(3, 1),
              Arc(point(3, 5001), 5000, -M_PI / 2, -M_PI / 2 + 2e-4),
              Arc(point(5, 3), 2, -M_PI / 2, 0)},
             false),
        0);
    const gcode::TProgramJob job = Job(TDialect::Grbl, TBoardSide::Front);
    gcode::TPlanResult plan;
    const Program program = ReadProgram(Write(job, &plan));
    ASSERT_EQ(program.error, "");
    const auto arcs = std::count_if(program.moves.begin(), program.moves.end(),
                                    [](const Move& m) { return m.kind == Move::Arc; });
    EXPECT_EQ(arcs, 1);
    ExpectCutsFollowTheModel(program, job, plan.plan);
}

} // namespace

} // namespace gcode_test
