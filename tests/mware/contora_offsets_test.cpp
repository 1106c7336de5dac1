/*
 * Runs CreateOffsetByContora from request to finished contours and measures the resulting
 * geometry. Each run takes a ContoraOffsetRequest and a writer callback, which receives the input
 * path and the shift to apply to its coordinates and returns whether it wrote the file. The tests
 * then look at the status, the results and what the scripted user was shown. For the geometric
 * checks, loops_of turns the figures into fine polylines, so that distances can be taken point by
 * point. Runs that are cancelled or fail must leave the results empty.
 */
#include "mware/contora_offsets.h"
#include "mware/contora_run_folder.h"
#include "platform/event_pump_gate.h"

#include "contora_fixture.h"
#include "loop_geometry.h"
#include "support/file_contents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>

namespace {

using contora_testing::ContoraFixture;
using usrcl::geometric::dpoint2;

using loop_geometry::EdgeGrid;
using loop_geometry::Loop;

// Each figure as a closed polyline, arcs flattened to steps of at most `step` mm.
std::vector<Loop> loops_of(const std::vector<cutils::TGeometricDatasComposite>& layers,
                           double step) {
    std::vector<Loop> loops;
    for (const auto& layer : layers)
        for (const auto& entry : layer.figures) {
            Loop loop;
            const cutils::TComposite2Prim& figure = entry.third;
            if (figure.kind() == cutils::TComposite2Prim::kChain) {
                loop = loop_geometry::chain_loop(figure.chain(), step);
            } else if (figure.kind() == cutils::TComposite2Prim::kCircle) {
                const auto& circle = figure.circle();
                // A circle has no start point of its own, so it is flattened as an arc over the
                // full turn from 0 to 2π.
                loop_geometry::add_arc(
                    loop, usrcl::geometric::darc2(circle.center, circle.radius, 0.0, 2.0 * M_PI),
                    step);
            } else {
                // ADD_FAILURE marks the test as failed but lets it run on, which also allows its
                // use in a function that returns a value. The `continue` keeps an empty loop out
                // of the result.
                ADD_FAILURE() << "unexpected figure kind " << figure.kind();
                continue;
            }
            loops.push_back(std::move(loop));
        }
    return loops;
}

// Returns an empty string when the corpus is not there, which the caller turns into a skipped test
// instead of a failure.
std::string corpus_copper_layer() {
    const std::string path =
        std::string(QX_CORPUS_DIR) + "/kicad/pic_programmer/rs274x/pic_programmer-F_Cu.gbr";
    return std::filesystem::exists(path) ? path : std::string();
}

using ContoraOffsetsTest = ContoraFixture;

TEST_F(ContoraOffsetsTest, IsolationContoursSurroundEveryCopperIslandAtTheOffset) {
    const std::string copper = corpus_copper_layer();
    if (copper.empty())
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    constexpr double kOffset = 0.2;
    constexpr double kTolerance = 0.02;

    mware::ContoraOffsetRequest request;
    request.count = 2; // the copper outline itself (distance 0), then the isolation contour
    request.first_distance = 0.0;
    request.step = kOffset;
    // An extent of 300 mm lies well inside the engine window, so no shift is needed. The callback
    // depends on this: it copies the board file unchanged and could not move its coordinates.
    request.max_x = request.max_y = 300.0;
    std::string input_path;
    std::vector<mware::ContoraOffsetResult> results;
    const auto status = mware::CreateOffsetByContora(
        request,
        [&](const std::string& path, double shift_x, double shift_y) {
            // The path is known only inside the callback, so it is kept to check afterwards that
            // its folder was removed.
            input_path = path;
            EXPECT_EQ(shift_x, 0.0);
            EXPECT_EQ(shift_y, 0.0);
            std::filesystem::copy_file(copper, path);
            return true;
        },
        results);
    ASSERT_EQ(status, mware::ContoraOffsetStatus::Done);
    EXPECT_TRUE(user.messages().empty());
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].offset, kOffset);
    // The private folder and its files are gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(input_path).parent_path()));

    const std::vector<Loop> islands = loops_of(results[0].figures, 0.01);
    const std::vector<Loop> contours = loops_of(results[1].figures, 0.01);
    // The checks below loop over islands and contours and would pass without testing anything if
    // either were empty.
    ASSERT_GT(islands.size(), 20u);
    ASSERT_FALSE(contours.empty());
    // Islands less than twice the offset apart, here 0.4 mm, have contours that run into each
    // other, so there may be fewer contours than islands but not more.
    EXPECT_LE(contours.size(), islands.size());

    // No point of the isolation contours comes nearer the copper than the offset, and all but a
    // few (where the engine's outline of the copper itself is smoothed otherwise) lie at it.
    const EdgeGrid copper_edges(islands, 0.5);
    std::size_t samples = 0;
    std::size_t at_offset = 0;
    for (const Loop& contour : contours)
        for (const dpoint2& p : contour.points) {
            const double d = copper_edges.Nearest(p, 1.0);
            ASSERT_GE(d, kOffset - kTolerance) << p.x() << "," << p.y();
            // The comparison adds 1 or 0. Together with the assertion above, it counts the points
            // between 0.18 and 0.22 mm from the copper.
            at_offset += d <= kOffset + kTolerance;
            ++samples;
        }
    EXPECT_GT(samples, 1000u);
    EXPECT_GE(at_offset, samples * 99 / 100);

    // Every copper island lies inside the box of a contour, with the offset all round.
    for (const Loop& island : islands) {
        // Comparing boxes is enough to find the contour around an island. For an island from x = 0
        // to 1, the contour must reach at least from -0.18 to 1.18, and likewise in y.
        const bool surrounded = std::any_of(contours.begin(), contours.end(), [&](const Loop& c) {
            return c.min_x <= island.min_x - kOffset + kTolerance &&
                   c.min_y <= island.min_y - kOffset + kTolerance &&
                   c.max_x >= island.max_x + kOffset - kTolerance &&
                   c.max_y >= island.max_y + kOffset - kTolerance;
        });
        EXPECT_TRUE(surrounded) << island.min_x << "," << island.min_y;
    }

    // The run log holds the seventeen parameter lines of each pass.
    const std::string log = testing_support::file_contents(mware::ContoraOutlineLogPath());
    // Two passes of seventeen lines each give 34 line ends.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 34);
    EXPECT_NE(log.find(" -Offset value = 0.200000\n"), std::string::npos);
}

TEST_F(ContoraOffsetsTest, TheEnginesChecksReachTheWindowsAtTheGatesPace) {
    // 400 pads over 40 mm: the engine checks for cancel on every one of its 40 000 rows and more,
    // and each check polls the host. The windows get their events (and the bar its value) at
    // most once per pump interval, and the bar still ends full.
    mware::ContoraOffsetRequest request;
    // The count is left at its default, which gives the single result asserted below.
    request.first_distance = 0.2;
    request.max_x = 40.0;
    request.max_y = 40.0;
    std::vector<mware::ContoraOffsetResult> results;
    const auto started = std::chrono::steady_clock::now();
    const auto status = mware::CreateOffsetByContora(
        request,
        [&](const std::string& path, double, double) {
            std::ofstream out(path);
            out << "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,1.0*%\nD10*\n";
            // Coordinates have six decimals in millimetres, so 1000000 is 1 mm and the pad centres
            // lie at 1, 3, up to 39 mm. The 1 mm pads grow to 1.4 mm with the offset and still
            // leave 0.6 mm between them. No contours merge, and exactly 400 are expected.
            for (int i = 0; i < 20; ++i)
                for (int k = 0; k < 20; ++k)
                    out << "X" << 1000000 + 2000000 * i << "Y" << 1000000 + 2000000 * k << "D03*\n";
            out << "M02*\n";
            return true;
        },
        results);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(status, mware::ContoraOffsetStatus::Done);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(loops_of(results[0].figures, 0.01).size(), 400u);
    const auto& progress = user.progress();
    const auto steps = std::count_if(progress.begin(), progress.end(), [](const auto& event) {
        return event.kind == platform::ScriptedUserServices::ProgressEvent::Step;
    });
    // The host's own steps and the full bar of each engine call come on top of the gate's.
    const auto most = elapsed / platform::kEventPumpInterval + 20;
    EXPECT_GE(steps, 1);
    // Dividing two durations gives a plain number, here how many pump intervals fit into the run.
    // The limit therefore grows with the time taken and holds on a slow machine as well as on a
    // fast one.
    EXPECT_LE(steps, most) << "in " << std::chrono::duration<double>(elapsed).count() << " s";
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](const auto& event) {
        return event.kind == platform::ScriptedUserServices::ProgressEvent::Step &&
               event.value == 100;
    }));
}

TEST_F(ContoraOffsetsTest, DrawingsBeyondTheEngineWindowAreShiftedThereAndBack) {
    // Two round pads of 1 mm at x = -2400 and x = 1000: the engine gets them centred on its
    // origin (700 mm to the right), and the contours come back around the pads.
    const double pads[2] = {-2400.0, 1000.0};
    mware::ContoraOffsetRequest request;
    request.first_distance = 0.2;
    // The extents include the pads' radius of 0.5 mm. Their centre is (-2400.5 + 1000.5) / 2 =
    // -700, which gives the shift of 700 and places the drawing from -1700.5 to 1700.5, inside the
    // window.
    request.min_x = -2400.5;
    request.max_x = 1000.5;
    request.min_y = -0.5;
    request.max_y = 0.5;
    double used_shift = 0.0;
    std::vector<mware::ContoraOffsetResult> results;
    const auto status = mware::CreateOffsetByContora(
        request,
        [&](const std::string& path, double shift_x, double shift_y) {
            used_shift = shift_x;
            EXPECT_EQ(shift_y, 0.0);
            std::ofstream out(path);
            out << "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,1.0*%\nD10*\n";
            // The writer has to add the shift itself. The pad at -2400 is written at -1700 mm,
            // which is X-1700000000 with six decimals.
            for (double x : pads)
                out << "X" << std::llround((x + shift_x) * 1e6) << "Y0D03*\n";
            out << "M02*\n";
            return true;
        },
        results);
    ASSERT_EQ(status, mware::ContoraOffsetStatus::Done);
    EXPECT_EQ(used_shift, 700.0);
    ASSERT_EQ(results.size(), 1u);
    const std::vector<Loop> contours = loops_of(results[0].figures, 0.01);
    ASSERT_EQ(contours.size(), 2u);
    for (double x : pads) {
        const bool found = std::any_of(contours.begin(), contours.end(), [&](const Loop& c) {
            return std::all_of(c.points.begin(), c.points.end(), [&](const dpoint2& p) {
                // The contour radius is the pad's 0.5 mm plus the offset of 0.2 mm. Distances are
                // taken from the unshifted pad centre, so a contour that was not moved back would
                // be 700 mm off.
                return std::fabs(std::hypot(p.x() - x, p.y()) - 0.7) < 0.01;
            });
        });
        EXPECT_TRUE(found) << x;
    }
    // The engine's progress reached the user's progress display.
    const auto& progress = user.progress();
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](const auto& event) {
        return event.kind == platform::ScriptedUserServices::ProgressEvent::Step &&
               event.value == 100;
    }));
}

TEST_F(ContoraOffsetsTest, CornerArcsAreKeptOrMadeSharp) {
    // A square region of 2 mm, offset 0.2 mm outward: rounded corners, or sharp ones at the
    // corners of the 2.4 mm square.
    auto square = [](const std::string& path, double, double) {
        // The region between G36 and G37 is filled from its outline alone, so the drawing needs no
        // aperture. The stream closes with this statement, before the callback reports the file as
        // written.
        std::ofstream(path) << "%FSLAX46Y46*%\n%MOMM*%\nG36*\nX0Y0D02*\nX2000000Y0D01*\n"
                               "X2000000Y2000000D01*\nX0Y2000000D01*\nX0Y0D01*\nG37*\nM02*\n";
        return true;
    };
    for (bool corner_arc : {true, false}) {
        mware::ContoraOffsetRequest request;
        request.first_distance = 0.2;
        request.corner_arc = corner_arc;
        request.max_x = request.max_y = 2.0;
        std::vector<mware::ContoraOffsetResult> results;
        ASSERT_EQ(mware::CreateOffsetByContora(request, square, results),
                  mware::ContoraOffsetStatus::Done);
        ASSERT_EQ(results.size(), 1u);
        const std::vector<Loop> contours = loops_of(results[0].figures, 0.01);
        ASSERT_EQ(contours.size(), 1u);
        // Holds the smallest distance from a contour point to (-0.2, -0.2), the sharp corner of
        // the enlarged square. The start value only has to be larger than either expected result.
        double nearest_corner = 1.0;
        for (const dpoint2& p : contours[0].points)
            nearest_corner = std::min(nearest_corner, std::hypot(p.x() + 0.2, p.y() + 0.2));
        // A rounded corner is an arc of radius 0.2 around the origin, so it passes the sharp
        // corner at 0.283 - 0.2 = 0.083 mm. A sharp contour has a point at the corner itself, and
        // the distance is nearly 0.
        if (corner_arc)
            EXPECT_NEAR(nearest_corner, std::hypot(0.2, 0.2) - 0.2, 0.01);
        else
            EXPECT_LT(nearest_corner, 0.005);
    }
}

// Three offsets are requested, yet a cancel during the run hands back none of them. No box appears
// either, so the status is the caller's only sign of the cancel.
TEST_F(ContoraOffsetsTest, CancelStopsAfterTheRunningEngineStep) {
    user.cancel_at(1); // the first progress the engine reports
    mware::ContoraOffsetRequest request;
    request.count = 3;
    request.first_distance = 0.2;
    request.max_x = request.max_y = 2.0;
    std::vector<mware::ContoraOffsetResult> results;
    const auto status = mware::CreateOffsetByContora(
        request,
        [](const std::string& path, double, double) {
            std::ofstream(path) << "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,1.0*%\nD10*\nX0Y0D03*\nM02*\n";
            return true;
        },
        results);
    EXPECT_EQ(status, mware::ContoraOffsetStatus::Cancelled);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(user.messages().empty());
}

// The drawing selects D10 without an %ADD line that defines it, unlike the other pad drawings
// here. The run ends with LoadFailed, and the user sees exactly one box.
TEST_F(ContoraOffsetsTest, EngineFailuresStopTheRunWithTheirMessage) {
    mware::ContoraOffsetRequest request;
    request.max_x = request.max_y = 10.0;
    std::vector<mware::ContoraOffsetResult> results;
    const auto status = mware::CreateOffsetByContora(
        request,
        [](const std::string& path, double, double) {
            std::ofstream(path) << "%FSLAX44Y44*%\n%MOMM*%\nD10*\nX0Y0D03*\nM02*\n";
            return true;
        },
        results);
    EXPECT_EQ(status, mware::ContoraOffsetStatus::LoadFailed);
    EXPECT_TRUE(results.empty());
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].caption, "Error");
}

TEST_F(ContoraOffsetsTest, TooLargeDrawingsAndUnwrittenInputsDoNothing) {
    mware::ContoraOffsetRequest request;
    request.max_x = 4200.001;
    std::vector<mware::ContoraOffsetResult> results;
    bool written = false;
    auto writer = [&](const std::string&, double, double) { return written = false; };
    // The writer reports failure whenever it is called, which would give InputNotWritten. Getting
    // NothingToDo instead shows that the size is judged first: 4200.001 is just over the widest
    // drawing the window can take.
    EXPECT_EQ(mware::CreateOffsetByContora(request, writer, results),
              mware::ContoraOffsetStatus::NothingToDo);
    // At 10 mm the drawing fits, so the run now gets as far as the writer and its refusal. Neither
    // case shows a box, which leaves the status as the only report.
    request.max_x = 10.0;
    EXPECT_EQ(mware::CreateOffsetByContora(request, writer, results),
              mware::ContoraOffsetStatus::InputNotWritten);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(user.messages().empty());
}

// Each limit already belongs to the coarser grid: 9999 patterns still get 0.001, while 10000 get
// 0.003, and the next step falls in the same way between 99999 and 100000.
TEST(ContoraOffsets, RasterGridFollowsThePatternCount) {
    EXPECT_EQ(mware::ContoraOutlineGrid(9999), 0.001);
    EXPECT_EQ(mware::ContoraOutlineGrid(10000), 0.003);
    EXPECT_EQ(mware::ContoraOutlineGrid(99999), 0.003);
    EXPECT_EQ(mware::ContoraOutlineGrid(100000), 0.005);
}

} // namespace
