// Levelling a path with a height map: probed on a tilted plane and on a bowl, every cut of a
// generated isolation path stays within 0.01 mm of the chosen depth below the surface over the
// whole board (without levelling it is off by tenths); cuts are split at the grid lines they cross,
// arcs become chords within the tolerance, a twisted cell is followed, rapids clear the highest
// point, and an incomplete map, a broken path or a bad tolerance are refused with the output
// untouched.
#include "mware/height_map_apply.h"
#include "mware/height_map_probe.h"
#include "platform/system_info.h"

#include "generated_cuts.h"
#include "height_surfaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mware::height_map;
using mware::machining_path;
using mware::path_move_kind;
using mware::path_point;

constexpr double kDepthAccuracy = 0.01; // mm, what the levelling must hold over the board
constexpr double kBoardMargin = 2.0;

height_map measured_map(const test_surfaces::surface& s, const generated_cuts::board_cuts& b,
                        double spacing = mware::kDefaultProbeSpacing) {
    height_map map;
    EXPECT_FALSE(mware::make_height_map(mware::with_margin({0, 0, b.width, b.height}, kBoardMargin),
                                        spacing, map));
    // Probed as on the machine: the surface is the probe's answer at each point.
    const auto probe = [&s](double x, double y) {
        return mware::probe_result{mware::probe_result_kind::surface, s(x, y), {}};
    };
    EXPECT_FALSE(mware::height_map_probe(map, probe, {}));
    return map;
}

machining_path levelled(const height_map& map, const machining_path& path) {
    machining_path out;
    EXPECT_FALSE(mware::apply_height_map(map, path, {}, out));
    return out;
}

// How far below (or above) the surface the tool is along the path, sampled between the points.
struct depth_range {
    double worst_cut_error = 0;  // of a cut, from the chosen depth
    double lowest_rapid = 1e300; // of a rapid, above the surface
};

depth_range depths(const machining_path& path, const test_surfaces::surface& s, double depth) {
    constexpr int kSamples = 8;
    depth_range r;
    path_point from = path.start;
    for (const mware::path_move& m : path.moves) {
        const bool plunge = m.to.x == from.x && m.to.y == from.y;
        // A vertical rapid leaves a cut from its depth: what counts is where it ends.
        const bool retract = m.kind == path_move_kind::rapid && plunge;
        for (int i = retract ? kSamples : 0; i <= kSamples; ++i) {
            const double t = double(i) / kSamples;
            const double x = from.x + (m.to.x - from.x) * t, y = from.y + (m.to.y - from.y) * t;
            const double above = from.z + (m.to.z - from.z) * t - s(x, y);
            if (m.kind == path_move_kind::rapid)
                r.lowest_rapid = std::min(r.lowest_rapid, above);
            else if (!plunge)
                r.worst_cut_error = std::max(r.worst_cut_error, std::fabs(above - depth));
        }
        from = m.to;
    }
    return r;
}

void expect_levelled_within_accuracy(const test_surfaces::surface& s) {
    const generated_cuts::board_cuts board;
    const machining_path path = generated_cuts::isolation_path(board);
    ASSERT_GT(path.moves.size(), 500u);
    const height_map map = measured_map(s, board);

    const depth_range before = depths(path, s, board.depth);
    EXPECT_GT(before.worst_cut_error, 0.1) << "the surface is uneven enough to need levelling";

    const machining_path out = levelled(map, path);
    EXPECT_GT(out.moves.size(), path.moves.size());
    const depth_range after = depths(out, s, board.depth);
    EXPECT_LE(after.worst_cut_error, kDepthAccuracy);
    EXPECT_GE(after.lowest_rapid, board.approach - 1e-9);
}

TEST(HeightMapLevelling, CutsKeepTheirDepthOnATiltedPlane) {
    expect_levelled_within_accuracy(test_surfaces::tilted_plane());
}

TEST(HeightMapLevelling, CutsKeepTheirDepthOnABowl) {
    expect_levelled_within_accuracy(test_surfaces::bowl(test_surfaces::default_bowl()));
}

TEST(HeightMapLevelling, ExactOnAPlaneAtEveryPoint) {
    const test_surfaces::surface plane = test_surfaces::tilted_plane();
    const generated_cuts::board_cuts board;
    const machining_path out =
        levelled(measured_map(plane, board), generated_cuts::isolation_path(board));
    // Every cut ends at the cut depth, the plunges too.
    for (const mware::path_move& m : out.moves) {
        if (m.kind == path_move_kind::cut) {
            EXPECT_NEAR(m.to.z - plane(m.to.x, m.to.y), board.depth, 1e-12);
        }
    }
}

TEST(HeightMapLevelling, CutsAreSplitAtTheGridLinesTheyCross) {
    height_map map = measured_map(test_surfaces::bowl(test_surfaces::default_bowl()), {});
    machining_path path;
    path.start = {3, 1, -0.05};
    path.moves.push_back({path_move_kind::cut, {71, 45, -0.05}, std::nullopt});
    const machining_path out = levelled(map, path);

    // Every piece lies in one cell: its ends share the cell of its middle.
    path_point from = out.start;
    int crossings = 0;
    for (const mware::path_move& m : out.moves) {
        const double mx = (from.x + m.to.x) / 2, my = (from.y + m.to.y) / 2;
        for (const path_point& end : {from, m.to}) {
            EXPECT_GE(end.x, map.column_x(map.cell_column(mx)) - 1e-9);
            EXPECT_LE(end.x, map.column_x(map.cell_column(mx) + 1) + 1e-9);
            EXPECT_GE(end.y, map.row_y(map.cell_row(my)) - 1e-9);
            EXPECT_LE(end.y, map.row_y(map.cell_row(my) + 1) + 1e-9);
        }
        // On the line of the move, and on the interpolated surface.
        EXPECT_NEAR((m.to.x - 3) * 44 - (m.to.y - 1) * 68, 0, 1e-9);
        EXPECT_NEAR(m.to.z, map.height_at(m.to.x, m.to.y) - 0.05, 1e-12);
        from = m.to;
        ++crossings;
    }
    // Columns 8, 18 ... 68 and rows 8, 18, 28, 38: eleven lines crossed, twelve pieces.
    EXPECT_EQ(crossings, 12);
    EXPECT_DOUBLE_EQ(out.moves.back().to.x, 71);
    EXPECT_DOUBLE_EQ(out.moves.back().to.y, 45);
}

TEST(HeightMapLevelling, ArcsBecomeChordsWithinTheTolerance) {
    height_map map;
    ASSERT_FALSE(mware::make_height_map({0, 0, 40, 40}, 10, map));
    test_surfaces::measure(map, [](double, double) { return 0.0; });
    const usrcl::geometric::darc2 arc({20, 20}, 7, 0.3, 0.3 + 4.0); // counter-clockwise
    machining_path path;
    path.start = {arc.point0().x(), arc.point0().y(), -0.1};
    path.moves.push_back({path_move_kind::cut, {arc.point1().x(), arc.point1().y(), -0.2}, arc});
    mware::levelling_options options;
    options.tolerance = 0.001;
    machining_path out;
    ASSERT_FALSE(mware::apply_height_map(map, path, options, out));
    ASSERT_GT(out.moves.size(), 10u);
    path_point from = out.start;
    for (const mware::path_move& m : out.moves) {
        // Chord ends lie on the arc, where a chord crosses a grid line just inside it.
        const double r = std::hypot(m.to.x - 20, m.to.y - 20);
        EXPECT_LE(r, 7 + 1e-9);
        EXPECT_GE(r, 7 - options.tolerance - 1e-12);
        const double mid = std::hypot((from.x + m.to.x) / 2 - 20, (from.y + m.to.y) / 2 - 20);
        EXPECT_LE(7 - mid, options.tolerance + 1e-12);
        EXPECT_LE(m.to.z, from.z + 1e-12) << "Z goes evenly down along the arc";
        from = m.to;
    }
    EXPECT_DOUBLE_EQ(out.moves.back().to.x, arc.point1().x());
    EXPECT_DOUBLE_EQ(out.moves.back().to.z, -0.2);
}

TEST(HeightMapLevelling, ATwistedCellIsFollowedWithinTheTolerance) {
    // One cell whose corners are no plane: the surface along its diagonal bows.
    height_map map;
    ASSERT_FALSE(mware::make_height_map({0, 0, 10, 10}, 10, map));
    map.set_z(0, 0, 0);
    map.set_z(1, 0, 0);
    map.set_z(0, 1, 0);
    map.set_z(1, 1, 0.4);
    machining_path path;
    path.moves.push_back({path_move_kind::cut, {10, 10, 0}, std::nullopt});
    const machining_path out = levelled(map, path);
    EXPECT_GT(out.moves.size(), 1u);
    path_point from = out.start;
    for (const mware::path_move& m : out.moves) {
        const double mx = (from.x + m.to.x) / 2, my = (from.y + m.to.y) / 2;
        EXPECT_NEAR((from.z + m.to.z) / 2, map.height_at(mx, my),
                    mware::kDefaultLevellingTolerance);
        from = m.to;
    }
}

TEST(HeightMapLevelling, RapidsAreRaisedByTheHighestPoint) {
    const test_surfaces::surface bowl = test_surfaces::bowl(test_surfaces::default_bowl());
    const height_map map = measured_map(bowl, {});
    machining_path path;
    path.start = {50, 40, 1};
    path.moves.push_back({path_move_kind::rapid, {0, 80, 1}, std::nullopt});
    const machining_path out = levelled(map, path);
    ASSERT_EQ(out.moves.size(), 1u);
    EXPECT_DOUBLE_EQ(out.moves[0].to.z, 1 + map.highest());
    EXPECT_DOUBLE_EQ(out.start.z, 1 + map.height_at(50, 40)) << "the start is over its own point";
}

TEST(HeightMapLevelling, RefusesAnIncompleteMapABrokenPathAndABadTolerance) {
    const generated_cuts::board_cuts board;
    height_map map = measured_map(test_surfaces::tilted_plane(), board);
    const machining_path good = generated_cuts::isolation_path(board);
    machining_path out;
    out.start = {1, 2, 3};

    machining_path broken = good;
    broken.moves[7].to.y = NAN;
    mware::height_map_problem p = mware::apply_height_map(map, broken, {}, out);
    EXPECT_EQ(p.fault, mware::height_map_fault::bad_path);
    EXPECT_EQ(p.line, 8);
    EXPECT_EQ(mware::describe(p, platform::LANG_ENGLISH),
              "Move 8 of the tool path (0: its start) has a coordinate that is not a number.");

    for (double tolerance : {0.0, -1.0, 1e-9, double(NAN), double(INFINITY)}) {
        mware::levelling_options options;
        options.tolerance = tolerance;
        EXPECT_EQ(mware::apply_height_map(map, good, options, out).fault,
                  mware::height_map_fault::bad_tolerance);
    }

    map.clear_z(3, 4);
    p = mware::apply_height_map(map, good, {}, out);
    EXPECT_EQ(p.fault, mware::height_map_fault::unmeasured_point);
    EXPECT_DOUBLE_EQ(p.x, map.column_x(3));
    EXPECT_DOUBLE_EQ(p.y, map.row_y(4));
    EXPECT_EQ(mware::apply_height_map(height_map(), good, {}, out).fault,
              mware::height_map_fault::bad_area);

    EXPECT_TRUE(out.moves.empty());
    EXPECT_DOUBLE_EQ(out.start.z, 3);
}

} // namespace
