// Isolation contours of real boards through the engine: the copper of the top and bottom
// layers goes to the engine pass by pass and comes back into the contour layers of the CAM
// board, story 1, 2, 3 outward, each pass at its distance from the copper, every copper island
// enclosed; a cancel or an engine failure leaves the contour layers as they were.

#include "mware/contora_contoure.h"
#include "mware/contour_sources.h"
#include "mware/isolation_contour_run.h"
#include "mware/layer_walk.h"

#include "platform/system_info.h"

#include "contora_fixture.h"
#include "loop_geometry.h"
#include "support/gerber_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace {

using loop_geometry::EdgeGrid;
using loop_geometry::Loop;
using usrcl::geometric::dpoint2;

constexpr double kFlatten = 0.005;
class IsolationContours : public contora_testing::ContourDocumentFixture {
protected:
    // Loads the board's top and bottom copper as the etch layers; false when the corpus lacks it.
    bool LoadBoard(const std::string& name, int& top, int& bottom) {
        const std::string top_file = CorpusFile(name, "-F_Cu.gbr");
        const std::string bottom_file = CorpusFile(name, "-B_Cu.gbr");
        if (top_file.empty() || bottom_file.empty())
            return false;
        top = testing_support::add_gerber_board(db, props, top_file);
        bottom = testing_support::add_gerber_board(db, props, bottom_file);
        testing_support::set_board_layer_kinds(db, props, top, mware::tcEtchTop);
        testing_support::set_board_layer_kinds(db, props, bottom, mware::tcEtchBottom);
        return top != 0 && bottom != 0;
    }

    // The board's file whose name ends in suffix (the file names may hold blanks).
    static std::string CorpusFile(const std::string& board, const std::string& suffix) {
        const std::filesystem::path folder =
            std::filesystem::path(QX_CORPUS_DIR) / "kicad" / board / "rs274x";
        if (!std::filesystem::is_directory(folder))
            return {};
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return entry.path().string();
        }
        return {};
    }

    mware::TIsolationContourJob Job(int passes) const {
        mware::TIsolationContourJob job;
        job.plan.repeat_number = passes;
        for (int p = 0; p < passes; ++p) {
            job.plan.pass_tools.push_back(std::min(p, 2));
            job.plan.pass_radii.push_back(Tools()[static_cast<std::size_t>(std::min(p, 2))] / 2);
        }
        job.plan.overlap_fraction = 0.35;
        return job;
    }

    mware::IsolationContourStatus Run(mware::TIsolationContourJob& job,
                                      mware::TContourSides& sides) {
        EXPECT_EQ(mware::PrepareContourSides(db, props, false, sides),
                  mware::ContourSourceStatus::Ready);
        mware::ContoraContoure bridge;
        EXPECT_TRUE(bridge.Ready()) << bridge.LoadError();
        mware::PrepareContourBridge(bridge, job.plan.pass_radii[0], true, true);
        std::ostringstream log;
        return mware::RunIsolationContours(db, props, bridge, log, sides, job);
    }

    // The live patterns of a contour layer by story.
    std::map<int, std::vector<Loop>> ContoursByStory(int layer) const {
        std::map<int, std::vector<Loop>> out;
        const auto found = mware::find_layer(db.main_model, cam.board, layer);
        for (const auto& pattern : found.layer->patterns()) {
            if (!mware::is_live(pattern.prop()))
                continue;
            const auto& chain =
                boost::get<mware::db_cad2::figure_type::polyarc_type>(pattern.figure().variant);
            out[pattern.story()].push_back(loop_geometry::chain_loop(chain, kFlatten));
        }
        return out;
    }

};

// Distance of pass p from the copper: its offset plus the bands the earlier passes cut, with
// the largest tool adjustment the engine's grid classes take off the radii.
double pass_distance(const mware::TIsolationContourJob& job, int p, double tool_adjust) {
    const std::vector<double> offsets = mware::ContourPassOffsets(job.plan.pass_radii, tool_adjust);
    return mware::ContourStep2Distance(offsets, p, job.plan.overlap_fraction, false);
}

bool inside_any_odd(const std::vector<Loop>& loops, const dpoint2& p) {
    int count = 0;
    for (const Loop& loop : loops)
        count += loop_geometry::inside(loop, p) ? 1 : 0;
    return count % 2 == 1;
}

// Checks one side: stories 1 .. passes, each pass at least its distance from the copper (less
// the engine's raster and tool adjustment), and every copper loop inside the first pass.
void check_side(const std::map<int, std::vector<Loop>>& contours, const std::vector<Loop>& copper,
                const mware::TIsolationContourJob& job, const std::string& what) {
    // The engine's raster grid and smoothing.
    constexpr double kTolerance = 0.008;
    ASSERT_EQ(static_cast<int>(contours.size()), job.plan.repeat_number) << what;
    ASSERT_FALSE(copper.empty()) << what;
    const EdgeGrid copper_edges(copper, 0.5);
    for (const auto& [story, loops] : contours) {
        ASSERT_GE(story, 1) << what;
        ASSERT_LE(story, job.plan.repeat_number) << what;
        const double wanted = pass_distance(job, story - 1, 0.004);
        const double farthest = pass_distance(job, story - 1, 0.0);
        double nearest = 1e9;
        for (const Loop& loop : loops)
            for (const dpoint2& p : loop.points) {
                const double d = copper_edges.Nearest(p, wanted + 0.05);
                nearest = std::min(nearest, d);
                ASSERT_GE(d, wanted - kTolerance)
                    << what << " story " << story << " at " << p.x() << "," << p.y();
            }
        EXPECT_LE(nearest, farthest + kTolerance) << what << " story " << story;
    }
    const std::vector<Loop>& first = contours.at(1);
    for (const Loop& island : copper)
        ASSERT_TRUE(inside_any_odd(first, island.points.front()))
            << what << ": copper at " << island.points.front().x() << ","
            << island.points.front().y() << " is not enclosed";
}

class IsolationContoursOfBoard : public IsolationContours,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(IsolationContoursOfBoard, ThreePassesOutwardOnBothSides) {
    {
        const std::string name = GetParam();
        int top = 0, bottom = 0;
        if (!LoadBoard(name, top, bottom))
            GTEST_SKIP() << "corpus board " << name << " not found under " << QX_CORPUS_DIR;
        mware::TIsolationContourJob job = Job(3);
        mware::TContourSides sides;
        ASSERT_EQ(Run(job, sides), mware::IsolationContourStatus::Done);
        EXPECT_TRUE(user.messages().empty()) << user.messages().front().text;
        ASSERT_EQ(sides.size(), 2u);
        EXPECT_TRUE(sides.top_converted);
        EXPECT_TRUE(sides.bottom_converted);

        check_side(ContoursByStory(cam.top_layer), CopperLoops(top, kFlatten), job, name + " top");
        check_side(ContoursByStory(cam.bottom_layer), CopperLoops(bottom, kFlatten), job, name + " bottom");
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, IsolationContoursOfBoard,
                         ::testing::Values("pic_programmer", "interf_u", "sonde_xilinx"));

} // namespace
