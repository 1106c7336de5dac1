// Land contours and lining of real boards: the copper of a corpus board is converted through
// the engine with lands only after the first pass; the land step leaves no later-pass contour
// inside the region the first pass encloses, and the lining leaves no thin-tool piece under a
// second-pass stroke and no edge twice.

#include "mware/contora_contoure.h"
#include "mware/contour_completion.h"
#include "mware/contour_sources.h"
#include "mware/isolation_contour_run.h"
#include "mware/layer_walk.h"
#include "mware/program_ini.h"

#include "Utils/crossing_clip.h"
#include "Utils/land_keepouts.h"

#include "contora_fixture.h"
#include "loop_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using loop_geometry::Loop;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;
using polyarc = mware::db_cad2::figure_type::polyarc_type;

constexpr double kFlatten = 0.005;

class LandContoursOfBoard : public contora_testing::ContourDocumentFixture {
protected:
    // The board's top copper as the etch layer, converted in three passes with lands only after
    // the first; false when the corpus lacks the board.
    bool Convert(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(QX_CORPUS_DIR) / "kicad" / name / "rs274x";
        const std::filesystem::path file = folder / (name + "-F_Cu.gbr");
        if (!std::filesystem::exists(file))
            return false;
        copper = testing_support::add_gerber_board(db, props, file.string());
        testing_support::set_board_layer_kinds(db, props, copper, mware::tcEtchTop);
        job.plan.repeat_number = 3;
        job.plan.pass_tools = {0, 1, 2};
        job.plan.pass_radii = {0.1, 0.15, 0.2};
        job.plan.overlap_fraction = 0.35;
        job.options.lands_only_after_first = true;
        EXPECT_EQ(mware::PrepareContourSides(db, props, true, sides),
                  mware::ContourSourceStatus::Ready);
        mware::ContoraContoure bridge;
        EXPECT_TRUE(bridge.Ready()) << bridge.LoadError();
        mware::PrepareContourBridge(bridge, 0.1, true, true);
        std::ostringstream log;
        return mware::RunIsolationContours(db, props, bridge, log, sides, job) ==
               mware::IsolationContourStatus::Done;
    }

    const mware::db_cad2::layer_type& Top() const {
        return *mware::find_layer(db.main_model, cam.board, cam.top_layer).layer;
    }

    // The live chains of the top contour layer with their story.
    std::vector<std::pair<int, const polyarc*>> Chains() const {
        std::vector<std::pair<int, const polyarc*>> out;
        for (const auto& p : Top().patterns())
            if (mware::is_live(p.prop()))
                out.emplace_back(p.story(), &boost::get<polyarc>(p.figure().variant));
        return out;
    }

    mware::TIsolationContourJob job;
    mware::TContourSides sides;
    int copper = 0; // the board of the top copper
};

bool inside_odd(const std::vector<Loop>& loops, const dpoint2& p) {
    int count = 0;
    for (const Loop& loop : loops)
        count += loop_geometry::inside(loop, p) ? 1 : 0;
    return count % 2 == 1;
}

// Points of later-pass chains inside the first pass's region, not counting those within
// `margin` of a first-pass edge (piece ends stop near the first-pass centre line).
int later_points_inside(const std::vector<std::pair<int, const polyarc*>>& chains, double margin) {
    std::vector<Loop> first;
    for (const auto& [story, chain] : chains)
        if (story == 1)
            first.push_back(loop_geometry::chain_loop(*chain, kFlatten));
    const loop_geometry::EdgeGrid edges(first, 0.5);
    int inside = 0;
    for (const auto& [story, chain] : chains) {
        if (story < 2)
            continue;
        for (const dpoint2& p : loop_geometry::chain_loop(*chain, kFlatten).points)
            if (edges.Nearest(p, margin) >= margin && inside_odd(first, p))
                ++inside;
    }
    return inside;
}

TEST_F(LandContoursOfBoard, LaterPassesStayOutsideTheFirstPass) {
    if (!Convert("pic_programmer"))
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    const auto first_pass = [](const auto& c) { return c.first == 1; };
    const auto before = Chains();
    ASSERT_GT(later_points_inside(before, 0.11), 0)
        << "the later passes around the lands never enter the first pass";
    const auto first_before = std::count_if(before.begin(), before.end(), first_pass);

    mware::ClipConvertedSides(db, props, sides, job.options, {"Top", "Bottom"});

    const auto after = Chains();
    EXPECT_EQ(later_points_inside(after, 0.11), 0);
    EXPECT_EQ(std::count_if(after.begin(), after.end(), first_pass), first_before);
    for (const auto& p : Top().patterns())
        EXPECT_EQ(p.prop().Kind(), 4); // the kinds were brought up to date

    // Cutting keeps every pass clear of the copper by at least its tool radius (less the
    // engine's raster and smoothing), up to the cut ends, and the first pass closed around it.
    // A cut end must stop the difference of the radii off every first-pass stroke near it, also
    // where the first pass turns close to the crossing or the trim eats a short edge whole.
    const std::vector<Loop> copper_loops = CopperLoops(copper, kFlatten);
    ASSERT_FALSE(copper_loops.empty());
    const loop_geometry::EdgeGrid copper_edges(copper_loops, 0.5);
    constexpr double kTolerance = 0.004;
    for (const auto& [story, chain] : after) {
        ASSERT_GE(story, 1);
        const double radius = job.plan.pass_radii[static_cast<std::size_t>(story - 1)];
        if (story == 1) {
            EXPECT_TRUE(chain->closed);
        }
        for (const dpoint2& p : loop_geometry::chain_loop(*chain, kFlatten).points)
            ASSERT_GE(copper_edges.Nearest(p, radius), radius - kTolerance)
                << "story " << story << " at " << p.x() << "," << p.y();
    }
}

// Line edges of story-0 chains as rounded end points, either way round.
using rounded_edge = std::tuple<long, long, long, long>;
rounded_edge key_of(const dpoint2& a, const dpoint2& b) {
    const auto r = [](double v) { return std::lround(v * 1e4); };
    rounded_edge k1{r(a.x()), r(a.y()), r(b.x()), r(b.y())};
    rounded_edge k2{r(b.x()), r(b.y()), r(a.x()), r(a.y())};
    return std::min(k1, k2);
}

TEST_F(LandContoursOfBoard, LiningPiecesLeaveTheSecondPassStrokesAndRepeatNoEdge) {
    if (!Convert("pic_programmer"))
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    mware::SetProgramIniFile(documents.path() + "/qxpath.ini");
    ASSERT_TRUE(mware::WriteIniValue("Study", "LINING_DO_SIMPLIFY", "1"));
    job.options.lands_only_after_first = false;
    job.options.post_narrow = true;
    mware::ClipConvertedSides(db, props, sides, job.options, {"Top", "Bottom"});
    mware::SetProgramIniFile(std::string());

    // The former second pass is story 1 now; its strokes are 0.3 mm wide.
    mware::dpolyarc2ss_type strokes;
    std::vector<double> widths;
    std::set<rounded_edge> seen;
    int pieces = 0, repeated = 0;
    for (const auto& [story, chain] : Chains()) {
        if (story == 1) {
            strokes.push_back({*chain});
            widths.push_back(0.15);
        }
        if (story != 0)
            continue;
        ++pieces;
        usrcl::geometric::dedge_list edges;
        usrcl::geometric::edges(*chain, 0.001, edges);
        for (const auto& e : edges)
            if (const dline2* line = boost::get<dline2>(&e))
                repeated += seen.insert(key_of(line->point0(), line->point1())).second ? 0 : 1;
    }
    ASSERT_GT(pieces, 0);
    EXPECT_EQ(repeated, 0);

    // No line piece runs inside the band of a second-pass line.
    const mware::keepouts_type keepouts = mware::make_keepouts(strokes, widths, 0);
    const mware::keepout_index index(keepouts, mware::keepout_index::growth::stroke);
    std::vector<unsigned> near;
    int under = 0;
    for (const auto& [story, chain] : Chains()) {
        if (story != 0 || chain->arcs.size() != 2 || chain->arcs[0].radius != 0.0)
            continue;
        const dpoint2 mid = (chain->arcs[0].point0() + chain->arcs[1].point0()) * 0.5;
        index.edges_meeting(usrcl::geometric::drect2(mid, mid), near);
        for (const unsigned k : near) {
            const dline2* line = boost::get<dline2>(&index.edges()[k]);
            double t = 0.0;
            if (line == nullptr ||
                !usrcl::geometric::project(line->point0(), line->point1(), mid, t) || t < 0.01 ||
                t > 0.99)
                continue;
            if (usrcl::geometric::norm(line->point_at(t) - mid) < 0.15 - 0.001)
                ++under;
        }
    }
    EXPECT_EQ(under, 0);
}

} // namespace
