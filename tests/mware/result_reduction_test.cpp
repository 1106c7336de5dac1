// The simplification of the engine's result loops: the order and switches of the settings pick
// the line reduction (pieces fitted with chords) and the arc reduction (arcs near one circle
// merged), and the result loader applies them to every loop it adds.

#include <gtest/gtest.h>

#include "contora_fixture.h"
#include "mware/layer_walk.h"
#include "mware/program_ini.h"
#include "mware/result_gerber_loading.h"
#include "mware/result_reduction.h"

#include "usrcl/geometric2/reduce2.h"

#include <cmath>
#include <fstream>

namespace {

namespace geo = usrcl::geometric;
constexpr double pi = 3.141592653589793;

template <class Chain> std::size_t edge_count(const Chain& chain) {
    geo::edge_list<double> e;
    geo::edges(chain, e);
    return e.size();
}

// An open L of twenty unit lines: ten along x, ten up from (10, 0).
geo::dpolyarc2 split_corner() {
    geo::dpolyarc2 chain;
    for (int i = 0; i <= 10; ++i)
        chain.arcs.push_back(geo::corner(geo::dpoint2(i, 0)));
    for (int i = 1; i <= 10; ++i)
        chain.arcs.push_back(geo::corner(geo::dpoint2(10, i)));
    return chain;
}

// Two quarter arcs that meet at (0, 5): the first on the circle of radius 5 about the origin,
// the second `off` mm off it (about (0, -off)).
geo::dpolyarc2 two_near_arcs(double off = 0.003) {
    geo::dpolyarc2 chain;
    const geo::arc2<double> first(geo::dpoint2(0, 0), 5.0, 0.0, pi / 2);
    const geo::arc2<double> second(geo::dpoint2(0, -off), 5.0 + off, pi / 2, pi);
    chain.arcs.push_back(first);
    // Joined exactly where the first ends.
    chain.arcs.push_back(geo::arc2<double>(second.center, second.radius, second.angle0(),
                                           second.angle1(), first.point1(), second.point1()));
    return chain;
}

TEST(ResultReduction, OrderAndSwitchesChooseTheReductions) {
    const struct {
        int order, line, arc;
        std::size_t lines_edges, arcs_edges;
    } cases[] = {
        {0, 1, 1, 20, 2}, // no simplification
        {1, 1, 1, 2, 1},  // the L becomes its two sides, the arcs one half circle
        {2, 1, 1, 2, 1},
        {1, 0, 1, 20, 1}, // arcs only
        {1, 1, 0, 2, 1},  // lines only: the line reduction merges arcs on one circle too
        {2, 0, 0, 20, 2}, // both switched off
        {5, 1, 1, 20, 2}, // an order of no meaning changes nothing
    };
    for (const auto& c : cases) {
        mware::TResultReduction r;
        r.order = c.order;
        r.line_reduce = c.line;
        r.arc_reduce_method = c.arc;
        geo::dpolyarc2 lines = split_corner();
        geo::dpolyarc2 arcs = two_near_arcs();
        mware::ReduceResultChain(lines, r);
        mware::ReduceResultChain(arcs, r);
        EXPECT_EQ(edge_count(lines), c.lines_edges) << "order " << c.order << " line " << c.line
                                                    << " arc " << c.arc;
        EXPECT_EQ(edge_count(arcs), c.arcs_edges) << "order " << c.order << " line " << c.line
                                                  << " arc " << c.arc;
    }
}

// Arcs 0.03 mm apart lie on one circle for the arc threshold (0.1) but not for the line
// threshold (0.005): the loader does not merge them, as that would move the loop by 0.03.
TEST(ResultReduction, TheLoaderMergesArcsOnlyWithinTheLineThreshold) {
    geo::dpolyarc2 chain = two_near_arcs(0.03);
    mware::ReduceResultChain(chain, mware::TResultReduction());
    EXPECT_EQ(edge_count(chain), 2u);
    mware::TResultReduction wide;
    wide.line_threshold = 0.05;
    mware::ReduceResultChain(chain, wide);
    EXPECT_EQ(edge_count(chain), 1u);
}

TEST(ResultReduction, TheMergedArcKeepsBothEnds) {
    geo::dpolyarc2 chain = two_near_arcs(0.03);
    ASSERT_TRUE(mware::ReduceChainArcs(chain, 0.1, chain));
    geo::edge_list<double> e;
    geo::edges(chain, e);
    ASSERT_EQ(e.size(), 1u);
    const auto* arc = geo::reduce2_detail::as_arc(e.front());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->point0().x(), 5.0, 1e-9);
    EXPECT_NEAR(arc->point0().y(), 0.0, 1e-9);
    EXPECT_NEAR(arc->point1().x(), -5.0, 0.05) << "the end moves at most by the tolerance";
    EXPECT_NEAR(arc->point1().y(), 0.0, 0.05);
}

TEST(ResultReduction, AnArcReductionWithoutArcsFailsAndLeavesTheChain) {
    const geo::dpolyarc2 chain = split_corner();
    geo::dpolyarc2 out = two_near_arcs(0.03);
    EXPECT_FALSE(mware::ReduceChainArcs(chain, 0.1, out));
    EXPECT_EQ(edge_count(out), 2u) << "out untouched";
    EXPECT_FALSE(mware::ReduceChainArcs(geo::dpolyarc2(), 0.1, out));
}

// Wavy loops of short lines and arc pieces, as the engine writes smoothed outlines.
geo::dpolyarc2 wavy_loop(double x, double y, int pieces, double phase) {
    geo::dpolyarc2 chain;
    for (int k = 0; k < pieces; ++k) {
        const double t = 2 * pi * k / pieces;
        const double r = 2.0 + 0.05 * std::sin(12 * t + phase);
        chain.arcs.push_back(geo::corner(geo::dpoint2(x + r * std::cos(t), y + r * std::sin(t))));
    }
    chain.arcs.push_back(chain.arcs.front());
    chain.closed = true;
    return chain;
}

bool same_chain(const geo::dpolyarc2& a, const geo::dpolyarc2& b) {
    if (a.arcs.size() != b.arcs.size() || a.closed != b.closed)
        return false;
    for (std::size_t k = 0; k < a.arcs.size(); ++k) {
        const geo::arc2<double>&u = a.arcs[k], &v = b.arcs[k];
        if (u.center.x() != v.center.x() || u.center.y() != v.center.y() || u.radius != v.radius ||
            u.angle0() != v.angle0() || u.angle1() != v.angle1())
            return false;
    }
    return true;
}

TEST(ResultReduction, HelpersReduceEveryChainAsOneThreadDoes) {
    std::vector<geo::dpolyarc2> chains;
    for (int k = 0; k < 400; ++k) {
        chains.push_back(wavy_loop(5.0 * (k % 20), 5.0 * (k / 20), 80 + k % 37, 0.1 * k));
        if (k % 10 == 0)
            chains.push_back(two_near_arcs(0.001 * (k % 7)));
    }
    for (const int order : {1, 2}) {
        mware::TResultReduction r;
        r.order = order;
        std::vector<geo::dpolyarc2> alone = chains, shared = chains;
        for (geo::dpolyarc2& chain : alone)
            mware::ReduceResultChain(chain, r);
        mware::ReduceResultChains(shared, r, 5);
        ASSERT_EQ(alone.size(), shared.size());
        std::size_t reduced = 0;
        for (std::size_t k = 0; k < alone.size(); ++k) {
            EXPECT_TRUE(same_chain(alone[k], shared[k])) << order << " " << k;
            reduced += alone[k].arcs.size() < chains[k].arcs.size();
        }
        EXPECT_GT(reduced, chains.size() / 2) << order; // the reductions did their work
    }
}

class ResultReductionSettings : public contora_testing::ContourDocumentFixture {
protected:
    void SetUp() override {
        ContourDocumentFixture::SetUp();
        mware::SetProgramIniFile(documents.file("qxpath.ini"));
    }
    void TearDown() override { mware::SetProgramIniFile(std::string()); }

    void WriteSettings(const std::string& text) {
        std::ofstream(documents.file("qxpath.ini")) << "[ContourInfo]\n" << text;
    }

    // A result file of one dark square of 10 mm whose sides the engine wrote in five pieces.
    std::string SplitSquareResult() {
        std::string text = "%FSLAX46Y46*%\n%MOMM*%\n%LPD*%\nG36*\nX0Y0D02*\n";
        const int corners[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        for (int side = 0; side < 4; ++side)
            for (int k = 1; k <= 5; ++k) {
                const double x = corners[side][0] + (corners[side + 1][0] - corners[side][0]) * k / 5.0;
                const double y = corners[side][1] + (corners[side + 1][1] - corners[side][1]) * k / 5.0;
                text += "X" + std::to_string(std::lround(x * 1e6)) + "Y" +
                        std::to_string(std::lround(y * 1e6)) + "D01*\n";
            }
        text += "G37*\nM02*\n";
        const std::string path = documents.file("gb_out_1.gbr");
        std::ofstream(path) << text;
        return path;
    }

    std::size_t LoadedEdges() {
        mware::TResultGerberLoad load;
        load.path = SplitSquareResult();
        load.pen_index = 0;
        load.story = 1;
        EXPECT_EQ(mware::LoadResultGerber(db, props, load), mware::ResultLoadStatus::Added);
        auto& patterns =
            mware::find_layer(db.main_model, cam.board, cam.top_layer).layer->patterns();
        EXPECT_FALSE(patterns.empty());
        const auto& chain = boost::get<mware::db_cad2::figure_type::polyarc_type>(
            patterns.back().figure().variant);
        return edge_count(chain);
    }
};

TEST_F(ResultReductionSettings, TheLoaderReducesByTheSettings) {
    const struct {
        const char* settings;
        std::size_t edges;
    } cases[] = {
        {"", 4},                                        // the defaults: lines, then arcs
        {"CONTOUR_REDUCE_ORDER=0\n", 20},               // as the engine wrote it
        {"CONTOUR_REDUCE_ORDER=2\n", 4},                // arcs first (none here), then lines
        {"CONTOUR_LINE_REDUCE=0\n", 20},                // the line reduction off
        {"CONTOUR_LINE_REDUCE_THRESHOLD=x\n", 4},       // no number: the default stays
        {"CONTOUR_REDUCE_ORDER=7\n", 20},
    };
    for (const auto& c : cases) {
        WriteSettings(c.settings);
        EXPECT_EQ(LoadedEdges(), c.edges) << c.settings;
    }
}

} // namespace
