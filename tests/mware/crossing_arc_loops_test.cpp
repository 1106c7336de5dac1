// The search for round and oval pads that cut through copper: a table of pads and tracks, the
// box of an arc and the sweep of box pairs, and the search against the plain reference that
// tries every pad against every copper path with exact boxes, on random pads and tracks and on
// pads placed on and beside the tracks of corpus copper layers.

#include "mware/arc_loop_crossing.h"
#include "mware/box_pair_sweep.h"

#include "database_fixture.h"
#include "platform/user_services.h"
#include "support/gerber_document.h"

#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/math/constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace {

using cutils::TGeomStructure1;
using cutils::TutilsPath;
using cutils::TutilsVertex;
using rect = usrcl::geometric::rect2<double>;
using arc = usrcl::geometric::arc2<double>;
using point = usrcl::geometric::point2<double>;

// Compares the search with a slower one written here, and tests arc boxes and the box sweep on
// their own. Pads, ovals and tracks are built as TGeomStructure1 entries, and both searches return
// the indexes of the loops that some copper path crosses. The reference converts paths and tests
// crossings with mware functions itself, so agreement says nothing about those; the hand-filled
// column of the first test does. The random tests use fixed seeds, so a failing round can be
// repeated.
constexpr double turn = 2 * usrcl::math::pi<double>;

TGeomStructure1 entry(bool closed, const std::vector<TutilsVertex>& vertices) {
    return TGeomStructure1(0, closed, TutilsPath(true, closed, false, vertices));
}

TGeomStructure1 pad(double x, double y, double r) {
    return entry(true, {TutilsVertex(x, y, r, 0.0, turn)});
}

// Two half circles joined by their straight sides, along x.
TGeomStructure1 oval(double x, double y, double half_length, double r) {
    // The right half ends at (x + half_length, y + r) and the left half starts at (x -
    // half_length, y + r), so the joins form the two sides. oval(18.7, 3, 1, 0.5) has its half
    // circles centred at x = 17.7 and 19.7 and reaches from 17.2 to 20.2.
    return entry(true, {TutilsVertex(x + half_length, y, r, -turn / 4, turn / 4),
                        TutilsVertex(x - half_length, y, r, turn / 4, 3 * turn / 4)});
}

TGeomStructure1 track(const std::vector<point>& points) {
    std::vector<TutilsVertex> vertices;
    for (const point& p : points)
        vertices.emplace_back(p.x(), p.y());
    return entry(false, vertices);
}

// Every pad against every copper path, with the exact boxes of the chains.
std::vector<std::size_t> reference_search(const std::vector<TGeomStructure1>& loops,
                                          const std::vector<TGeomStructure1>& copper) {
    std::vector<mware::arc_loop_chain> chains(copper.size());
    // Empty copper paths keep their place, so k names the same path in copper, chains and boxes.
    std::vector<rect> boxes(copper.size(), rect(0, 0, 0, 0));
    for (std::size_t k = 0; k < copper.size(); ++k) {
        mware::path_to_polyarc2(copper[k].third, chains[k]);
        usrcl::geometric::rect_hull(chains[k], boxes[k]);
    }
    std::vector<std::size_t> found;
    for (std::size_t c = 0; c < loops.size(); ++c) {
        mware::arc_loop_chain candidate;
        mware::path_to_polyarc2(loops[c].third, candidate);
        rect box;
        // A candidate must be closed and have fewer than three vertices. The hull comes last
        // because it also fills box, which the loop below needs.
        if (!candidate.closed || candidate.arcs.size() >= 3 ||
            !usrcl::geometric::rect_hull(candidate, box))
            continue;
        for (std::size_t k = 0; k < copper.size(); ++k) {
            if (mware::rects_meet(box, boxes[k]) &&
                mware::arcs_cross_polyarc2(candidate, chains[k])) {
                found.push_back(c);
                // One crossing path is enough. Leaving the loop here keeps an index from being
                // listed twice, and the indexes come out ascending, the order the tests compare
                // with.
                break;
            }
        }
    }
    return found;
}

TEST(CrossingArcLoops, PadsCutByCopper) {
    struct row {
        const char* name;
        TGeomStructure1 loop;
        bool found;
    };
    const std::vector<TGeomStructure1> copper = {
        track({{-10, 0}, {10, 0}}),                             // along y = 0
        track({{20, -10}, {20, 10}}),                           // along x = 20
        entry(true, {TutilsVertex(40, 0, 2.0, 0.0, turn / 2)}), // upper half circle at (40, 0)
        entry(false, {}),                                       // nothing at all
    };
    // Touching counts: the pad at (5, 1) with radius 1 meets y = 0 in one point. The sides of an
    // oval do not count: x = 20 passes between half circles centred at 19 and 21, but cuts the end
    // that spans 19.7 to 20.2. The pad at (40, -1.5) would cross a full circle of radius 2 and
    // misses its upper half.
    const row rows[] = {
        {"pad across the first track", pad(0, 0.5, 1), true},
        {"pad clear of every track", pad(0, 5, 1), false},
        {"pad touching the track", pad(5, 1, 1), true},
        {"oval whose end the second track cuts", oval(18.7, 3, 1, 0.5), true},
        {"oval whose straight sides alone it cuts", oval(20, 3, 1, 0.5), false},
        {"oval beside the second track", oval(23, 3, 1, 0.5), false},
        {"pad cutting the copper arc", pad(42, 0.5, 1), true},
        {"pad below the copper arc", pad(40, -1.5, 1), false},
        {"three vertices are no pad",
         entry(true,
               {TutilsVertex(0, 0, 1, 0.0, turn / 3), TutilsVertex(0, 0, 1, turn / 3, 2 * turn / 3),
                TutilsVertex(0, 0, 1, 2 * turn / 3, turn)}),
         false},
        {"an open arc is no pad", entry(false, {TutilsVertex(0, 0, 1, 0.0, turn)}), false},
    };
    for (const row& r : rows) {
        const std::vector<std::size_t> found = mware::crossing_arc_loops({r.loop}, copper);
        EXPECT_EQ(!found.empty(), r.found) << r.name;
        EXPECT_EQ(found, reference_search({r.loop}, copper)) << r.name;
    }
}

TEST(CrossingArcLoops, ArcBoxHoldsTheArcAndAddsOnlyTheMargin) {
    std::mt19937 random(7);
    // Start angles reach three turns either way and sweeps 1.2 turns, so the box must cope with
    // clockwise arcs, angles outside one turn and sweeps past a full circle.
    std::uniform_real_distribution<double> angle(-3 * turn, 3 * turn),
        sweep(-1.2 * turn, 1.2 * turn);
    for (int k = 0; k < 2000; ++k) {
        const double a0 = angle(random);
        // Sweeps that end on an axis direction, and any.
        const double a1 = k % 4 == 0 ? std::round((a0 + sweep(random)) / (turn / 4)) * (turn / 4)
                                     : a0 + sweep(random);
        const arc a(point(1.5, -2.0), 0.75, a0, a1);
        rect exact;
        usrcl::geometric::rect_hull(a, exact);
        const rect box = mware::arc_box(a, 0.0);
        constexpr double rounding = 1e-12;
        for (int c = 0; c < 2; ++c) {
            EXPECT_NEAR(box.corners[c].x(), exact.corners[c].x(), rounding) << a0 << " " << a1;
            EXPECT_NEAR(box.corners[c].y(), exact.corners[c].y(), rounding) << a0 << " " << a1;
        }
        // The margin moves the low corner, corners[0], down and the high corner, corners[1], up by
        // the same 0.5.
        const rect grown = mware::arc_box(a, 0.5);
        EXPECT_DOUBLE_EQ(grown.corners[0].x(), box.corners[0].x() - 0.5);
        EXPECT_DOUBLE_EQ(grown.corners[1].y(), box.corners[1].y() + 0.5);
    }
    // A vertex of radius zero is a plain corner: its box is the point itself, compared without
    // tolerance.
    const arc corner(point(3, 4), 0.0, 0.0, 0.0);
    EXPECT_EQ(mware::arc_box(corner, 0.0), rect(3, 4, 3, 4));
}

TEST(CrossingArcLoops, BoxSweepFindsThePairsOfThePlainTest) {
    std::mt19937 random(11);
    // Coordinates on a coarse grid, so that many boxes touch exactly.
    std::uniform_int_distribution<int> place(0, 40), size(0, 6);
    // Sizes start at 0, so some boxes can be segments or points, and these must still meet what
    // they touch.
    const auto boxes = [&](int count) {
        std::vector<rect> out;
        for (int k = 0; k < count; ++k) {
            const double x = place(random), y = place(random);
            out.emplace_back(x, y, x + size(random), y + size(random));
        }
        return out;
    };
    for (int round = 0; round < 50; ++round) {
        std::vector<rect> first = boxes(30), second = boxes(40);
        second.emplace_back(1, 1, 0, 0); // corners out of order: meets nothing
        std::vector<mware::box_pair> expected;
        // The bound b + 1 leaves out the last box, the one with its corners out of order. The
        // pairs arise sorted by a, then b, and the sweep must return them in that order.
        for (std::size_t a = 0; a < first.size(); ++a)
            for (std::size_t b = 0; b + 1 < second.size(); ++b)
                if (mware::rects_meet(first[a], second[b]))
                    expected.emplace_back(a, b);
        EXPECT_EQ(mware::meeting_box_pairs(first, second), expected);
    }
}

TEST(CrossingArcLoops, RandomPadsAgainstTheReference) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(0, 10), radius(0.1, 0.8), unit(0, 1);
    std::uniform_int_distribution<int> count(2, 6);
    std::size_t crossing = 0, total = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<TGeomStructure1> loops, copper;
        for (int k = 0; k < 25; ++k) {
            // Of the 25 shapes, the nine with k = 0, 3 up to 24 are ovals of half length r and end
            // radius r / 2.
            const double x = place(random), y = place(random), r = radius(random);
            loops.push_back(k % 3 == 0 ? oval(x, y, r, r / 2) : pad(x, y, r));
        }
        loops.push_back(track({{1, 1}, {2, 2}})); // an open path among them
        for (int k = 0; k < 8; ++k) {
            std::vector<TutilsVertex> vertices;
            const int n = count(random);
            for (int v = 0; v < n; ++v) {
                if (unit(random) < 0.25) {
                    // About a quarter of the vertices become arcs, with sweeps of up to half a
                    // turn in either direction.
                    const double a0 = unit(random) * turn;
                    vertices.emplace_back(place(random), place(random), radius(random), a0,
                                          a0 + (unit(random) - 0.5) * turn);
                } else {
                    vertices.emplace_back(place(random), place(random));
                }
            }
            copper.push_back(entry(k % 2 == 0, vertices));
        }
        // A pour outline of many short pieces, which many pads meet.
        std::vector<TutilsVertex> outline;
        // The radius lies between 2 and 5, so the 300 pieces are about 0.04 to 0.1 long.
        const double cx = place(random), cy = place(random), r = 2 + 3 * unit(random);
        for (int v = 0; v < 300; ++v)
            outline.emplace_back(cx + r * std::cos(v * turn / 300),
                                 cy + r * std::sin(v * turn / 300));
        copper.push_back(entry(true, outline));
        const std::vector<std::size_t> found = mware::crossing_arc_loops(loops, copper);
        EXPECT_EQ(found, reference_search(loops, copper)) << "round " << round;
        crossing += found.size();
        total += loops.size();
    }
    // The cases hold both pads that cross and pads that do not.
    EXPECT_GT(crossing, total / 10);
    // 60 rounds of 26 loops make 1560, so the crossings must lie between 156 and 1404.
    EXPECT_LT(crossing, total * 9 / 10);
}

// The suite has a name of its own because googletest does not let TEST and TEST_F share one.
class CrossingArcLoopsCorpus : public db_test::database_fixture {};

TEST_F(CrossingArcLoopsCorpus, PadsOnCorpusCopperAsTheReferenceFindsThem) {
    const std::string base = std::string(QX_CORPUS_DIR) + "/kicad/";
    const std::vector<std::string> files = {base + "carte_test/rs274x/carte_test-B_Cu.gbr",
                                            base + "pic_programmer/rs274x/pic_programmer-F_Cu.gbr"};
    for (const std::string& file : files)
        if (!std::filesystem::exists(file))
            GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    // services must outlive scope; declared first, it is destroyed last.
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    for (const std::string& file : files) {
        const int board = testing_support::add_gerber_board(db, props, file);
        ASSERT_NE(board, 0) << file;
        std::vector<TGeomStructure1> paths;
        int elements = 0;
        for (const auto& entry : props.boards) {
            if (entry.handle == board) {
                ASSERT_TRUE(
                    db.GetLayerPatterns(board, entry.layer_props.front().handle, paths, elements));
            }
        }
        // Pads at the first vertex of every copper path, on it and a little beside it: the
        // copper's strokes run through many of them and pass others by.
        std::vector<TGeomStructure1> pads;
        for (std::size_t k = 0; k < paths.size(); ++k) {
            if (paths[k].third.vertices.empty())
                continue;
            const TutilsVertex& v = paths[k].third.vertices.front();
            // The offset cycles through 0, 0.35 and 0.7. An oval reaches 0.45 along x, so at 0.35
            // it still covers the vertex. A round pad of radius 0.3 moves diagonally, and at 0.35
            // its centre is already about 0.49 away.
            const double beside = (k % 3) * 0.35;
            pads.push_back(k % 4 == 0 ? oval(v.x + beside, v.y, 0.2, 0.25)
                                      : pad(v.x + beside, v.y + beside, 0.3));
        }
        const std::vector<std::size_t> found = mware::crossing_arc_loops(pads, paths);
        EXPECT_EQ(found, reference_search(pads, paths)) << file;
        // These bounds keep the comparison from passing on two empty lists or on pads that are all
        // found.
        EXPECT_GT(found.size(), pads.size() / 10) << file;
        EXPECT_LT(found.size(), pads.size()) << file;
    }
}

} // namespace
