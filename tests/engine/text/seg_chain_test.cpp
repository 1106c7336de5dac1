#include "engine/text/seg_chain.h"
#include "engine/text/seg_chain_impl.h"
#include "engine/text/seg_chain_stretches.h"

#include "../geometry_expectations.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/path.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_match.h"
#include "engine/kernel/tagged_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

struct Item {
    uint32_t kind;
    pt_t start;
    pt_t end;
    void* tag;
    arc_t arc; // for arcs
};

class SegChain : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(schain_init(&chain_), ST_OK);
        ASSERT_EQ(tol_init(&tol_), ST_OK);
    }
    void TearDown() override { EXPECT_EQ(0, schain_clear(&chain_)); }

public:
    void add_line(pt_t a, pt_t b, void* tag = nullptr) {
        line_t line{a, b};
        const elem_t e{ELEM_LINE, &line};
        ASSERT_EQ(schain_add(&chain_, &e, tag), ST_OK);
    }

    // Lines through the points in order; closed adds the line back to the first point.
    void add_polyline(const std::vector<pt_t>& pts, bool closed = false) {
        for (size_t i = 1; i < pts.size(); ++i)
            add_line(pts[i - 1], pts[i], tag_of(i - 1));
        if (closed)
            add_line(pts.back(), pts.front(), tag_of(pts.size() - 1));
    }

protected:
    static void* tag_of(size_t i) { return reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1)); }

    std::vector<Item> result() {
        std::vector<Item> items;
        for (schain_node_t* n = schain_first(&chain_); n; n = schain_next(&chain_)) {
            Item it{elem_kind(n->elem.flags), {}, {}, n->tag, {}};
            if (it.kind == ELEM_LINE) {
                const auto* l = static_cast<const line_t*>(n->elem.data);
                it.start = l->start;
                it.end = l->end;
            } else if (it.kind == ELEM_ARC) {
                it.arc = *static_cast<const arc_t*>(n->elem.data);
                it.start = it.arc.start;
                it.end = it.arc.end;
            }
            items.push_back(it);
        }
        return items;
    }

    // The result runs on from piece to piece; closed: round to its start.
    static void expect_continuous(const std::vector<Item>& items, bool closed) {
        ASSERT_FALSE(items.empty());
        for (size_t i = 1; i < items.size(); ++i)
            expect_pt(items[i].start, items[i - 1].end.x, items[i - 1].end.y,
                      "joint " + std::to_string(i), 1e-6);
        if (closed)
            expect_pt(items.back().end, items.front().start.x, items.front().start.y, "closure",
                      1e-6);
    }

    schain_t chain_;
    tol_t tol_;
};

// Points of a circle about the origin from angle a0 to a1 (degrees) in n steps.
std::vector<pt_t> circle_points(double r, double a0, double a1, int n) {
    std::vector<pt_t> pts;
    for (int i = 0; i <= n; ++i) {
        const double a = (a0 + (a1 - a0) * i / n) * kPi / 180.0;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

TEST_F(SegChain, OneElementReadsBackAsItself) {
    add_line({0, 0}, {1, 2}, tag_of(7));
    EXPECT_EQ(schain_fit(&chain_, &tol_, 2), ST_OK);
    const auto items = result();
    ASSERT_EQ(items.size(), 1u);
    expect_pt(items[0].start, 0, 0);
    expect_pt(items[0].end, 1, 2);
    EXPECT_EQ(items[0].tag, tag_of(7));
}

TEST_F(SegChain, CollinearRunBecomesOneLineWithTheFirstTag) {
    add_polyline({{0, 0}, {1, 1}, {2.5, 2.5}, {3, 3}});
    EXPECT_EQ(schain_fit(&chain_, &tol_, 1), ST_OK);
    const auto items = result();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, ELEM_LINE);
    expect_pt(items[0].start, 0, 0);
    expect_pt(items[0].end, 3, 3);
    EXPECT_EQ(items[0].tag, tag_of(0));
    EXPECT_EQ(chain_.made.count, 1u);
    EXPECT_EQ(chain_.src.count, 3u); // the pieces stay as they were given
}

struct JointCase {
    const char* name;
    double offset;  // of the joint from the chord
    double arc_tol; // line_tol stays 0.0001
    uint32_t kinds[2];
};

class SegChainJoint : public SegChain, public ::testing::WithParamInterface<JointCase> {};

// Two lines of length 1 whose joint lies off the chord from the first start to the second end.
TEST_P(SegChainJoint, MergesWithinTheTolerance) {
    const JointCase& c = GetParam();
    tol_.arc_tol = c.arc_tol;
    const double h = c.offset;
    const double half = std::sqrt(1.0 - h * h);
    add_polyline({{0, 0}, {half, h}, {2 * half, 0}});
    EXPECT_EQ(schain_fit(&chain_, &tol_, 1), ST_OK);
    const auto items = result();
    std::vector<uint32_t> kinds;
    for (const Item& it : items)
        kinds.push_back(it.kind);
    std::vector<uint32_t> expected;
    for (uint32_t k : c.kinds)
        if (k != 0)
            expected.push_back(k);
    EXPECT_EQ(kinds, expected);
    expect_continuous(items, false);
    if (items.size() == 1 && items[0].kind == ELEM_ARC) {
        double d = 1.0;
        arc_point_distance({half, h}, items[0].arc, &d);
        EXPECT_LT(d, 1e-9); // through the joint
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegChainJoint,
    ::testing::Values(JointCase{"NearTheChordMerges", 0.00005, 0.0, {ELEM_LINE, 0}},
                      JointCase{"FartherStaysTwoLines", 0.0002, 0.0, {ELEM_LINE, ELEM_LINE}},
                      JointCase{"ArcToleranceFitsAnArc", 0.0002, 0.005, {ELEM_ARC, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SegChain, RunWrappingRoundAClosedChainIsYieldedOnceFirst) {
    // A rectangle whose bottom side is cut into four pieces, starting in the middle of it: the
    // last two and the first two pieces are collinear.
    add_polyline({{2, 0}, {3, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}, {1, 0}}, true);
    EXPECT_EQ(schain_fit(&chain_, &tol_, 1), ST_OK);
    const auto items = result();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, ELEM_LINE);
    expect_pt(items[0].start, 0, 0);
    expect_pt(items[0].end, 4, 0);
    EXPECT_EQ(items[0].tag, tag_of(5)); // the run starts at the piece from (0, 0)
    expect_continuous(items, true);
    EXPECT_EQ(schain_next(&chain_), nullptr); // stays at its end
}

TEST_F(SegChain, ClosedSquareStaysFourLines) {
    add_polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    EXPECT_EQ(schain_fit(&chain_, &tol_, 2), ST_OK);
    const auto items = result();
    ASSERT_EQ(items.size(), 4u);
    for (const Item& it : items)
        EXPECT_EQ(it.kind, ELEM_LINE);
    expect_continuous(items, true);
}

TEST_F(SegChain, CornersBreakStraightRuns) {
    // An L of short collinear pieces with the corner inside a piece run.
    std::vector<pt_t> pts;
    for (int i = 0; i <= 10; ++i)
        pts.push_back({0.1 * i, 0});
    for (int i = 1; i <= 10; ++i)
        pts.push_back({1, 0.1 * i});
    add_polyline(pts);
    EXPECT_EQ(schain_fit(&chain_, &tol_, 2), ST_OK);
    const auto items = result();
    ASSERT_EQ(items.size(), 2u);
    expect_pt(items[0].end, 1, 0, "corner");
    expect_pt(items[1].end, 1, 1);
}

// A rough polyline along a quarter circle of radius 1, its vertices alternately on the circle
// and 1e-4 inside it, the angle steps alternately 0.5 and 1.5 degrees (pieces about 0.009 and
// 0.026 long).
void add_rough_quarter(SegChain* test) {
    std::vector<pt_t> pts;
    double a = 10.0;
    for (int i = 0; i <= 70; ++i) {
        const double r = i % 2 ? 1.0 - 1e-4 : 1.0;
        pts.push_back({r * std::cos(a * kPi / 180.0), r * std::sin(a * kPi / 180.0)});
        a += i % 2 ? 1.5 : 0.5;
    }
    test->add_polyline(pts);
}

TEST_F(SegChain, RoughRunAlongACircleBecomesOneArc) {
    tol_.line_tol = 0.0; // as in the first of two passes
    add_rough_quarter(this);
    EXPECT_EQ(schain_fit(&chain_, &tol_, 1), ST_OK);
    const auto items = result();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].kind, ELEM_ARC);
    const arc_t& arc = items[0].arc;
    EXPECT_NEAR(arc.radius, 1.0, 1e-3);
    expect_pt(arc.centre, 0, 0, "centre", 1e-3);
    EXPECT_EQ(arc.dir, 1);
    EXPECT_EQ(chain_.made.count, 1u);
}

TEST_F(SegChain, PiecesNotShorterThanTheLimitAreNeverFitted) {
    tol_.line_tol = 0.0;
    tol_.arc_piece_max = 0.02; // every other piece is longer
    add_rough_quarter(this);
    EXPECT_EQ(schain_fit(&chain_, &tol_, 1), ST_OK);
    EXPECT_EQ(chain_.made.count, 0u); // a short piece between two long ones has no run
    EXPECT_EQ(result().size(), 70u);
}

TEST_F(SegChain, ChordsOfASemicircleAreRefittedAsItsArc) {
    add_polyline(circle_points(5.0, 0.0, 180.0, 90));
    EXPECT_EQ(schain_fit(&chain_, &tol_, 2), ST_OK);
    const auto items = result();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].kind, ELEM_ARC);
    EXPECT_NEAR(items[0].arc.radius, 5.0, 1e-6);
    expect_pt(items[0].arc.centre, 0, 0, "centre", 1e-6);
    expect_pt(items[0].start, 5, 0);
    expect_pt(items[0].end, -5, 0, "end", 1e-9);
}

TEST_F(SegChain, WholeCircleStopsBeforeTakingAPieceTwice) {
    add_polyline(circle_points(1.0, 0.0, 360.0, 72));
    EXPECT_EQ(schain_fit(&chain_, &tol_, 2), ST_OK);
    const auto items = result();
    ASSERT_EQ(items.size(), 2u);
    expect_continuous(items, true);
    EXPECT_EQ(items[0].kind, ELEM_ARC);
}

TEST_F(SegChain, GapLeavesTheChainUnchanged) {
    add_polyline({{0, 0}, {1, 0}, {2, 0}});
    add_line({2.001, 0}, {3, 0});
    EXPECT_EQ(schain_fit(&chain_, &tol_, 1), ST_CHAIN_GAP);
    EXPECT_EQ(result().size(), 3u);
    EXPECT_EQ(schain_fit(&chain_, &tol_, 2), ST_OK); // the passes do not pass it on
    EXPECT_EQ(result().size(), 3u);
}

TEST_F(SegChain, ClosedChainWithoutAreaIsLeftAlone) {
    add_polyline({{0, 0}, {1, 0}, {2, 0}, {1, 0}}, true);
    EXPECT_EQ(schain_fit(&chain_, &tol_, 1), SCHAIN_FLAT);
    EXPECT_EQ(result().size(), 4u);
}

TEST_F(SegChain, DegenerateChainBeyondTheAreaCheckEnds) {
    // More than 64 pieces there and back along one line: nothing screens it, so the runs must
    // stop by themselves.
    std::vector<pt_t> pts;
    for (int i = 0; i <= 40; ++i)
        pts.push_back({0.1 * i, 0});
    for (int i = 39; i >= 1; --i)
        pts.push_back({0.1 * i, 0});
    add_polyline(pts, true);
    EXPECT_EQ(schain_fit(&chain_, &tol_, 2), ST_OK);
    const auto items = result();
    ASSERT_FALSE(items.empty());
    expect_continuous(items, true);
}

TEST_F(SegChain, UnmergedPiecesKeepTheirTags) {
    add_polyline({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
    EXPECT_EQ(schain_fit(&chain_, &tol_, 1), ST_OK);
    const auto items = result();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].tag, tag_of(0));
    EXPECT_EQ(items[1].tag, tag_of(2));
}

TEST_F(SegChain, PassesRestoreTheLineTolerance) {
    tol_.line_tol = 0.25;
    add_polyline({{0, 0}, {1, 0.1}, {2, 0}});
    EXPECT_EQ(schain_fit(&chain_, &tol_, 2), ST_OK);
    EXPECT_EQ(tol_.line_tol, 0.25);
    EXPECT_EQ(chain_.tol, &tol_);
    const auto items = result();
    ASSERT_EQ(items.size(), 1u); // merged by the second pass within 0.25
}

TEST_F(SegChain, PathsAreAddedPartByPart) {
    elem_t path{};
    ASSERT_EQ(epath_elem_init(&path), ST_OK);
    ASSERT_EQ(epath_elem_add_vertex(&path, VTX_START, {0, 0}), ST_OK);
    for (pt_t p : {pt_t{1, 0}, pt_t{2, 0}, pt_t{2, 3}})
        ASSERT_EQ(epath_elem_add_vertex(&path, VTX_LINE, p), ST_OK);
    ASSERT_EQ(schain_add(&chain_, &path, tag_of(4)), ST_OK);
    EXPECT_EQ(0, epath_elem_free(&path));
    EXPECT_EQ(chain_.src.count, 3u);
    EXPECT_EQ(schain_fit(&chain_, &tol_, 1), ST_OK);
    const auto items = result();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].tag, tag_of(4));
}

TEST_F(SegChain, ResultCopiesIntoATaggedList) {
    add_polyline({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
    EXPECT_EQ(schain_fit(&chain_, &tol_, 1), ST_OK);
    uelist_t list;
    EXPECT_EQ(0, uelist_init(&list));
    ASSERT_EQ(schain_to_uelist(&chain_, &list), ST_OK);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.head->user, nullptr);
    EXPECT_EQ(0, uelist_clear(&list));
}

TEST(SegChainLifecycle, NewResetFreeAndNullArguments) {
    schain_t* chain = nullptr;
    ASSERT_EQ(schain_new(&chain), ST_OK);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->src.open, 1u);
    line_t line{{0, 0}, {1, 0}};
    const elem_t e{ELEM_LINE, &line};
    ASSERT_EQ(schain_add(chain, &e, nullptr), ST_OK);
    EXPECT_EQ(schain_reset(chain), ST_OK);
    EXPECT_EQ(chain->src.count, 0u);
    EXPECT_EQ(schain_first(chain), nullptr);
    EXPECT_EQ(schain_free(chain), ST_OK);

    tol_t tol;
    EXPECT_EQ(0, tol_init(&tol));
    EXPECT_EQ(schain_new(nullptr), ST_BAD_ARG);
    EXPECT_EQ(schain_init(nullptr), ST_BAD_ARG);
    EXPECT_EQ(schain_clear(nullptr), ST_BAD_ARG);
    EXPECT_EQ(schain_free(nullptr), ST_BAD_ARG);
    EXPECT_EQ(schain_add(nullptr, &e, nullptr), ST_BAD_ARG);
    EXPECT_EQ(schain_fit(nullptr, &tol, 1), ST_BAD_ARG);
    EXPECT_EQ(schain_first(nullptr), nullptr);
}

TEST(SegChainFixed, FixedItemsAreConvertedToMillimetres) {
    schain_t chain;
    EXPECT_EQ(0, schain_init(&chain));
    iline_t fixed{{0, 0}, {10000, 20000}}; // 1e-4 mm units
    const elem_t item{ELEM_LINE, &fixed};
    ASSERT_EQ(schain_add_fixed(&chain, &item, nullptr), ST_OK);
    ASSERT_EQ(chain.src.count, 1u);
    expect_pt(chain.src.head->end, 1, 2);
    EXPECT_EQ(0, schain_clear(&chain));
}

} // namespace

// The bounds that spare the fitting most of its measuring must never change a result: every
// chain below is fitted twice, once with every grown run tested whole, and the two results must
// agree to the last bit.
namespace {

struct Piece {
    uint32_t kind; // ELEM_LINE or ELEM_ARC
    pt_t start;
    pt_t end;
    pt_t centre; // arcs
    int32_t dir;
};

// One element of a result, every coordinate kept as it is.
struct Fitted {
    uint32_t kind;
    void* tag;
    std::vector<double> values;
    bool operator==(const Fitted& o) const {
        return kind == o.kind && tag == o.tag && values == o.values;
    }
};

void add_piece(schain_t* chain, const Piece& p, void* tag) {
    if (p.kind == ELEM_ARC) {
        arc_t arc;
        if (arc_make(p.start, p.end, p.centre, p.dir, &arc) == ST_OK) {
            const elem_t e{ELEM_ARC, &arc};
            ASSERT_EQ(schain_add(chain, &e, tag), ST_OK);
            return;
        }
    }
    line_t line{p.start, p.end};
    const elem_t e{ELEM_LINE, &line};
    ASSERT_EQ(schain_add(chain, &e, tag), ST_OK);
}

struct FitOutcome {
    int32_t status;
    std::vector<Fitted> items;
};

FitOutcome fit(const std::vector<Piece>& pieces, tol_t tol, int32_t passes, bool whole) {
    schain_t chain;
    EXPECT_EQ(0, schain_init(&chain));
    for (size_t i = 0; i < pieces.size(); ++i)
        add_piece(&chain, pieces[i], reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1)));
    schain_set_whole_run_tests(whole);
    FitOutcome out{schain_fit(&chain, &tol, passes), {}};
    schain_set_whole_run_tests(false);
    for (schain_node_t* n = schain_first(&chain); n; n = schain_next(&chain)) {
        Fitted f{elem_kind(n->elem.flags), n->tag, {}};
        if (f.kind == ELEM_LINE) {
            const auto* l = static_cast<const line_t*>(n->elem.data);
            f.values = {l->start.x, l->start.y, l->end.x, l->end.y};
        } else if (f.kind == ELEM_ARC) {
            const auto* a = static_cast<const arc_t*>(n->elem.data);
            f.values = {a->start.x, a->start.y,     a->mid.x,       a->mid.y,
                        a->end.x,   a->end.y,       a->centre.x,    a->centre.y,
                        a->radius,  double(a->dir), a->start_angle, a->end_angle};
        }
        out.items.push_back(f);
    }
    EXPECT_EQ(0, schain_clear(&chain));
    return out;
}

std::vector<Piece> lines_through(const std::vector<pt_t>& pts, bool closed) {
    std::vector<Piece> pieces;
    for (size_t i = 1; i < pts.size(); ++i)
        pieces.push_back({ELEM_LINE, pts[i - 1], pts[i], {}, 1});
    if (closed && pts.size() > 2)
        pieces.push_back({ELEM_LINE, pts.back(), pts.front(), {}, 1});
    return pieces;
}

// Rotates a closed chain so that it starts `by` pieces later: its runs then wrap round.
std::vector<Piece> rotated(std::vector<Piece> pieces, size_t by) {
    if (!pieces.empty())
        std::rotate(pieces.begin(), pieces.begin() + static_cast<long>(by % pieces.size()),
                    pieces.end());
    return pieces;
}

class SegChainBounds : public ::testing::Test {
protected:
    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Fits with one and with two passes under several tolerance sets, each way, and compares.
    void expect_same_fits(const std::vector<Piece>& pieces, const std::string& what) {
        struct TolCase {
            double line_tol;
            double arc_tol;
            double arc_piece_max;
        };
        const TolCase cases[] = {{0.0001, 0.005, 0.0}, {0.001, 0.02, 0.0}, {0.0001, 0.005, 0.05}};
        for (const TolCase& tc : cases)
            for (int32_t passes : {1, 2}) {
                tol_t tol;
                EXPECT_EQ(0, tol_init(&tol));
                tol.line_tol = tc.line_tol;
                tol.arc_tol = tc.arc_tol;
                tol.arc_piece_max = tc.arc_piece_max;
                const FitOutcome fast = fit(pieces, tol, passes, false);
                const FitOutcome whole = fit(pieces, tol, passes, true);
                ASSERT_EQ(fast.status, whole.status) << what;
                ASSERT_EQ(fast.items.size(), whole.items.size())
                    << what << " line_tol " << tc.line_tol << " passes " << passes;
                for (size_t i = 0; i < fast.items.size(); ++i)
                    ASSERT_TRUE(fast.items[i] == whole.items[i])
                        << what << ": item " << i << " line_tol " << tc.line_tol << " passes "
                        << passes;
                ++compared_;
                if (whole.items.size() < pieces.size())
                    ++merged_;
            }
    }

    // Every table of chains must have had runs to merge, or it compared nothing of the bounds.
    void TearDown() override {
        if (compared_ > 0) {
            EXPECT_GT(merged_, 0);
        }
    }

    std::mt19937 rng_{20261217};
    int compared_ = 0;
    int merged_ = 0;
};

// A walk whose heading drifts a little at every step, with pieces of random length and points
// shaken by up to `shake`.
TEST_F(SegChainBounds, WanderingRunsFitAsWhenTestedWhole) {
    for (int round = 0; round < 60; ++round) {
        const double shake = std::pow(10.0, uniform(-7.0, -3.0));
        const double drift = std::pow(10.0, uniform(-5.0, -1.0));
        std::vector<pt_t> pts{{uniform(-50, 50), uniform(-50, 50)}};
        double heading = uniform(0, 2 * kPi);
        for (int i = 0, n = pick(20, 140); i < n; ++i) {
            heading += uniform(-drift, drift);
            const double len = uniform(0.001, 0.05);
            const pt_t& b = pts.back();
            pts.push_back({b.x + len * std::cos(heading) + uniform(-shake, shake),
                           b.y + len * std::sin(heading) + uniform(-shake, shake)});
        }
        expect_same_fits(lines_through(pts, false), "wandering " + std::to_string(round));
    }
}

// Points alternately off a line to either side by a fraction of the line tolerance around 1:
// within it, just at it and just outside it, for both the first pass's 1e-6 and 0.0001.
TEST_F(SegChainBounds, ZigzagsAroundTheToleranceFitAsWhenTestedWhole) {
    const double fractions[] = {0.3, 0.49, 0.5, 0.51, 0.9, 0.99, 1.0, 1.01, 1.1, 2.0};
    for (double tol : {1e-6, 1.01e-4})
        for (double f : fractions) {
            const double heading = uniform(0, 2 * kPi);
            const pt_t u{std::cos(heading), std::sin(heading)};
            std::vector<pt_t> pts;
            for (int i = 0, n = pick(30, 60); i <= n; ++i) {
                const double along = 0.01 * i + uniform(-0.002, 0.002);
                const double off = (i % 2 ? 1.0 : -1.0) * f * tol * (pick(0, 3) ? 1.0 : 0.5);
                pts.push_back({3 + along * u.x - off * u.y, -7 + along * u.y + off * u.x});
            }
            expect_same_fits(lines_through(pts, false),
                             "zigzag " + std::to_string(f) + " of " + std::to_string(tol));
        }
}

// Chords of circles of radius 0.05 to 200, whole and in part, shaken or not, closed chains
// starting anywhere on them.
TEST_F(SegChainBounds, CirclesOfManyRadiiFitAsWhenTestedWhole) {
    for (int round = 0; round < 50; ++round) {
        const double r = std::pow(10.0, uniform(-1.3, 2.3));
        const bool whole_circle = round % 3 == 0;
        const double sweep = whole_circle ? 360.0 : uniform(10.0, 300.0);
        const int n = pick(8, whole_circle ? 90 : 120);
        const double shake = pick(0, 1) ? 0.0 : std::pow(10.0, uniform(-7.0, -2.5));
        std::vector<pt_t> pts;
        const double a0 = uniform(0, 360);
        for (int i = 0; i < n + (whole_circle ? 0 : 1); ++i) {
            const double a = (a0 + sweep * i / n) * kPi / 180.0;
            pts.push_back({1 + r * std::cos(a) + uniform(-shake, shake),
                           2 + r * std::sin(a) + uniform(-shake, shake)});
        }
        auto pieces = lines_through(pts, whole_circle);
        if (whole_circle)
            pieces = rotated(pieces, static_cast<size_t>(pick(0, n)));
        expect_same_fits(pieces, "circle " + std::to_string(round));
    }
}

// Outlines of straight runs and arcs as pieces of both kinds: straight stretches in short
// pieces, corners as short arcs or chords, closed and started in a straight stretch.
TEST_F(SegChainBounds, MixedLinesAndArcsFitAsWhenTestedWhole) {
    for (int round = 0; round < 40; ++round) {
        const double side = uniform(0.2, 3.0);
        const double radius = uniform(0.05, 1.0);
        std::vector<Piece> pieces;
        pt_t at{0, -radius};
        const pt_t centres[4] = {{side, 0}, {side, side}, {0, side}, {0, 0}};
        for (int corner = 0; corner < 4; ++corner) {
            const pt_t c = centres[corner];
            const double a0 = (corner * 90.0 - 90.0) * kPi / 180.0;
            const pt_t from{c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)};
            for (int i = 1, n = pick(2, 30); i <= n; ++i) {
                const pt_t to{at.x + (from.x - at.x) * i / n, at.y + (from.y - at.y) * i / n};
                pieces.push_back({ELEM_LINE, i == 1 ? at : pieces.back().end, to, {}, 1});
            }
            const int steps = pick(1, 12);
            for (int d = 1; d <= steps; ++d) {
                const double a = a0 + (kPi / 2.0) * d / steps;
                const pt_t to{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
                const uint32_t kind = pick(0, 1) ? ELEM_ARC : ELEM_LINE;
                pieces.push_back({kind, pieces.back().end, to, c, 1});
            }
            at = pieces.back().end;
        }
        pieces.back().end = pieces.front().start;
        expect_same_fits(rotated(pieces, static_cast<size_t>(pick(0, 10))),
                         "mixed " + std::to_string(round));
    }
}

// Pixel staircases along circles and lines, as raster tracing leaves outlines.
TEST_F(SegChainBounds, StaircasesFitAsWhenTestedWhole) {
    for (int round = 0; round < 30; ++round) {
        const double pixel = std::pow(10.0, uniform(-3.5, -1.5));
        const double radius = pixel * pick(10, 60);
        const bool along_line = round % 3 == 0;
        const double slope = uniform(0.05, 1.0);
        std::vector<pt_t> pts;
        long gx = std::lround(radius / pixel);
        long gy = 0;
        pts.push_back({gx * pixel, 0.0});
        for (int i = 0; i < 150 && gx > 0; ++i) {
            const bool up = along_line ? (gy + 1) <= slope * (std::lround(radius / pixel) - gx + 1)
                                       : std::hypot(gx * pixel, (gy + 1) * pixel) <= radius;
            up ? ++gy : --gx;
            pts.push_back({gx * pixel, gy * pixel});
        }
        expect_same_fits(lines_through(pts, false), "staircase " + std::to_string(round));
    }
}

// A candidate middle point on the chord fits no circle and stands for the chord: a run that
// bulges beyond the tolerance from its chord then fails, though every true arc holds it. Here
// a vertex just before the end of a shallow arc lies on the chord of the whole run, a candidate
// only in the last step of growth, which must fail.
TEST_F(SegChainBounds, CandidateOnTheChordStandsForTheChord) {
    const double sagitta = 0.0075; // 1.5 times the arc tolerance
    const double half = 1.0;
    const double r = (half * half + sagitta * sagitta) / (2.0 * sagitta);
    std::vector<pt_t> pts;
    for (int i = 0; i <= 24; ++i) {
        const double x = -half + 2.0 * half * i / 24;
        pts.push_back({x, std::sqrt(r * r - x * x) - (r - sagitta)});
    }
    pts.insert(pts.end() - 1, pt_t{0.999, 0.0}); // on the chord from the first to the last point
    tol_t tol;
    EXPECT_EQ(0, tol_init(&tol));
    tol.line_tol = 0.0;
    const FitOutcome whole = fit(lines_through(pts, false), tol, 1, true);
    const FitOutcome fast = fit(lines_through(pts, false), tol, 1, false);
    ASSERT_EQ(whole.items.size(), 2u); // the last piece is not taken in
    EXPECT_EQ(whole.items[0].kind, ELEM_ARC);
    EXPECT_EQ(whole.items[1].kind, ELEM_LINE);
    ASSERT_EQ(fast.items.size(), whole.items.size());
    for (size_t i = 0; i < fast.items.size(); ++i)
        EXPECT_TRUE(fast.items[i] == whole.items[i]) << "item " << i;
}

// Arc runs longer than a few hundred pieces grow by doubling leaps and take their middle point
// from a sample of candidates. On seeded circles and arcs of 300 to 1500 chords, clean and
// shaken, whole or open, the runs must be the ones step-by-step growth finds (the same pieces,
// so the same tags and ends to the last bit), the arcs' centres the same within rounding on
// clean chords and within the arc tolerance on shaken ones.
TEST(SegChainLongRuns, LeapingGrowthFindsTheStepwiseRuns) {
    std::mt19937 rng(20261218);
    const auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    int long_runs = 0;
    for (int round = 0; round < 8; ++round) {
        const double r = std::pow(10.0, uniform(0.5, 2.0));
        const bool whole_circle = round % 3 == 0;
        const bool shaken = round % 2 == 1;
        const double sweep = whole_circle ? 360.0 : uniform(60.0, 330.0);
        const int n = static_cast<int>(uniform(280, 640));
        std::vector<pt_t> pts;
        const double a0 = uniform(0, 360);
        for (int i = 0; i < n + (whole_circle ? 0 : 1); ++i) {
            const double a = (a0 + sweep * i / n) * kPi / 180.0;
            const double off = shaken ? uniform(-0.002, 0.002) : 0.0;
            pts.push_back({3 + (r + off) * std::cos(a), -1 + (r + off) * std::sin(a)});
        }
        auto pieces = lines_through(pts, whole_circle);
        if (whole_circle)
            pieces = rotated(pieces, static_cast<size_t>(n / 3));
        for (int32_t passes : {1, 2}) {
            tol_t tol;
            EXPECT_EQ(0, tol_init(&tol));
            schain_set_stepwise_growth(true);
            const FitOutcome stepwise = fit(pieces, tol, passes, false);
            schain_set_stepwise_growth(false);
            const FitOutcome leaping = fit(pieces, tol, passes, false);
            const std::string what = "round " + std::to_string(round) + ", " + std::to_string(n) +
                                     " pieces, passes " + std::to_string(passes);
            ASSERT_EQ(leaping.status, stepwise.status) << what;
            ASSERT_EQ(leaping.items.size(), stepwise.items.size()) << what;
            long_runs += leaping.items.size() * 256 < pieces.size();
            const double centre_tol = shaken ? tol.arc_tol : 1e-9 * r;
            for (size_t i = 0; i < leaping.items.size(); ++i) {
                const Fitted& a = leaping.items[i];
                const Fitted& b = stepwise.items[i];
                ASSERT_EQ(a.kind, b.kind) << what << ", item " << i;
                EXPECT_EQ(a.tag, b.tag) << what << ", item " << i;
                if (a.kind == ELEM_LINE) {
                    EXPECT_EQ(a.values, b.values) << what << ", item " << i;
                    continue;
                }
                for (size_t v : {0u, 1u, 4u, 5u}) // start and end
                    EXPECT_EQ(a.values[v], b.values[v]) << what << ", item " << i;
                EXPECT_NEAR(a.values[6], b.values[6], centre_tol) << what << ", item " << i;
                EXPECT_NEAR(a.values[7], b.values[7], centre_tol) << what << ", item " << i;
                EXPECT_NEAR(a.values[8], b.values[8], centre_tol) << what << ", item " << i;
            }
        }
    }
    EXPECT_GT(long_runs, 0) << "no run was long enough to grow by leaps";
}

// ---- passes fitted in stretches ---------------------------------------------------------------

// The tolerance sets the stretches are tried under: the smoothing's defaults, and the program's
// isolation contour's (lines within 0.001 mm, arcs within 0.00001 mm).
std::vector<tol_t> stretch_tolerances() {
    tol_t defaults;
    EXPECT_EQ(0, tol_init(&defaults));
    tol_t contour = defaults;
    contour.line_tol = 0.001;
    contour.arc_tol = 0.00001;
    return {defaults, contour};
}

// A ground pour's outline as a trace leaves it: a polygon of `corners` corners, each edge some
// millimetres of pieces (whole lines, or lines shaken across by up to `shake`), every third
// corner rounded by an arc of chords (a run of short pieces on a circle), the others sharp.
std::vector<Piece> pour_outline(std::mt19937* rng, int corners, double shake) {
    const auto uniform = [rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(*rng);
    };
    std::vector<pt_t> pts;
    for (int c = 0; c < corners; ++c) {
        const double a = 2 * kPi * c / corners;
        const double r = 20 + uniform(-6, 6);
        const pt_t corner{r * std::cos(a), r * std::sin(a)};
        if (c % 3 == 0) { // a rounded corner: chords of a circle of 0.1-0.3 mm about it
            const double rr = uniform(0.1, 0.3);
            for (int k = 0; k <= 12; ++k) {
                const double t = a + kPi / 2 * (k / 12.0 - 0.5);
                pts.push_back({corner.x + rr * std::cos(t), corner.y + rr * std::sin(t)});
            }
        } else {
            pts.push_back(corner);
        }
        // The edge to the next corner in pieces of 0.2-1.5 mm, some of them shaken.
        const double b = 2 * kPi * (c + 1) / corners;
        const pt_t to{20 * std::cos(b), 20 * std::sin(b)};
        const pt_t from = pts.back();
        const int pieces = static_cast<int>(uniform(2, 9));
        for (int k = 1; k < pieces; ++k) {
            const double f = static_cast<double>(k) / pieces;
            const double off = uniform(-shake, shake);
            pts.push_back({from.x + (to.x - from.x) * f + off, from.y + (to.y - from.y) * f - off});
        }
    }
    return lines_through(pts, true);
}

// The chain of the pieces, tagged by their places, with its closure found as a pass finds it.
void chain_of(const std::vector<Piece>& pieces, schain_t* chain) {
    ASSERT_EQ(0, schain_init(chain));
    for (size_t i = 0; i < pieces.size(); ++i)
        add_piece(chain, pieces[i], reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1)));
    if (pt_match(chain->src.tail->end, chain->src.head->start))
        chain->src.open = 0;
}

// Long outlines of many shapes, open and closed, begun at a sharp corner, inside an edge and
// inside a rounded corner's run (the run round a closed chain's end), fitted in one and in two
// passes: cut into 2 to 40 stretches fitted side by side on the threads the processors allow,
// every result is the whole chain's bit for bit, and the stretches were cut.
TEST(SegChainStretches, StretchesFitAsTheWholeChain) {
    std::mt19937 rng(20270104);
    int cut = 0;
    for (int round = 0; round < 12; ++round) {
        std::vector<Piece> pieces = pour_outline(&rng, 40 + 30 * round, round % 2 ? 0.0004 : 0.0);
        const bool open = round % 4 == 3;
        if (open)
            pieces.pop_back();
        else
            pieces = rotated(pieces, static_cast<size_t>(round * 7)); // begun anywhere
        for (const tol_t& tol : stretch_tolerances()) {
            for (int32_t passes : {1, 2}) {
                const FitOutcome whole = fit(pieces, tol, passes, false);
                for (size_t stretches : {2u, 3u, 7u, 40u}) {
                    schain_t chain;
                    chain_of(pieces, &chain);
                    cut += schain_stretches(chain, tol, stretches).size() >= 2;
                    EXPECT_EQ(0, schain_clear(&chain));
                    schain_set_stretches(stretches);
                    const FitOutcome split = fit(pieces, tol, passes, false);
                    schain_set_stretches(0);
                    const std::string what =
                        "round " + std::to_string(round) + ", " + std::to_string(pieces.size()) +
                        " pieces, line tol " + std::to_string(tol.line_tol) + ", passes " +
                        std::to_string(passes) + ", " + std::to_string(stretches) + " stretches";
                    ASSERT_EQ(split.status, whole.status) << what;
                    ASSERT_EQ(split.items.size(), whole.items.size()) << what;
                    for (size_t i = 0; i < whole.items.size(); ++i)
                        ASSERT_TRUE(split.items[i] == whole.items[i]) << what << ", item " << i;
                }
            }
        }
    }
    EXPECT_GT(cut, 0) << "no chain was cut into stretches";
}

// Where a run may never hold both pieces, by the two lines' lengths, their turn and the
// tolerances; arcs are never barriers.
TEST(SegChainStretches, BarriersAreCornersNoRunCanHold) {
    tol_t contour;
    ASSERT_EQ(0, tol_init(&contour));
    contour.line_tol = 0.001;
    contour.arc_tol = 0.00001;
    const struct {
        const char* name;
        Piece before;
        Piece after;
        bool barrier;
    } cases[] = {
        {"a right angle of 1 mm lines",
         {ELEM_LINE, {0, 0}, {1, 0}, {}, 1},
         {ELEM_LINE, {1, 0}, {1, 1}, {}, 1},
         true},
        {"a turn of 10 degrees",
         {ELEM_LINE, {0, 0}, {1, 0}, {}, 1},
         {ELEM_LINE, {1, 0}, {1 + std::cos(0.1745), std::sin(0.1745)}, {}, 1},
         true},
        {"a hairpin: back along the line",
         {ELEM_LINE, {0, 0}, {1, 0}, {}, 1},
         {ELEM_LINE, {1, 0}, {0, 0.0001}, {}, 1},
         false},
        {"in line", {ELEM_LINE, {0, 0}, {1, 0}, {}, 1}, {ELEM_LINE, {1, 0}, {2, 0}, {}, 1}, false},
        {"a turn a long line run holds (0.001 mm over 1 mm)",
         {ELEM_LINE, {0, 0}, {1, 0}, {}, 1},
         {ELEM_LINE, {1, 0}, {2, 0.002}, {}, 1},
         false},
        {"a right angle of lines shorter than the bound",
         {ELEM_LINE, {0, 0}, {0.05, 0}, {}, 1},
         {ELEM_LINE, {0.05, 0}, {0.05, 0.05}, {}, 1},
         false},
        {"a turn a circle through long lines could make (0.0001 rad)",
         {ELEM_LINE, {0, 0}, {10, 0}, {}, 1},
         {ELEM_LINE, {10, 0}, {10 + 10 * std::cos(0.0001), 10 * std::sin(0.0001)}, {}, 1},
         false},
        {"an arc before the corner",
         {ELEM_ARC, {0, 1}, {1, 0}, {0, 0}, -1},
         {ELEM_LINE, {1, 0}, {1, -1}, {}, 1},
         false},
    };
    for (const auto& c : cases) {
        schain_t chain;
        ASSERT_EQ(0, schain_init(&chain));
        add_piece(&chain, c.before, nullptr);
        add_piece(&chain, c.after, nullptr);
        EXPECT_EQ(schain_barrier(*chain.src.head, *chain.src.tail, contour), c.barrier) << c.name;
        EXPECT_EQ(0, schain_clear(&chain));
    }
}

// The stretches of a closed outline cover it once in its order, each begun after a barrier; the
// one round the end begins its pass at the head where no barrier comes before the head.
TEST(SegChainStretches, StretchesCoverTheChainFromBarrierToBarrier) {
    std::mt19937 rng(20270105);
    const tol_t tol = stretch_tolerances().back();
    const std::vector<Piece> outline = pour_outline(&rng, 90, 0.0);
    // Begun inside a rounded corner, and at the first piece after a sharp corner.
    size_t after_sharp = 1;
    for (; after_sharp < outline.size(); ++after_sharp) {
        schain_t pair;
        ASSERT_EQ(0, schain_init(&pair));
        add_piece(&pair, outline[after_sharp - 1], nullptr);
        add_piece(&pair, outline[after_sharp], nullptr);
        const bool sharp = schain_barrier(*pair.src.head, *pair.src.tail, tol);
        EXPECT_EQ(0, schain_clear(&pair));
        if (sharp)
            break;
    }
    ASSERT_LT(after_sharp, outline.size());
    for (size_t by : {size_t{5}, after_sharp}) {
        const std::vector<Piece> pieces = rotated(outline, by);
        schain_t chain;
        chain_of(pieces, &chain);
        const std::vector<schain_stretch_t> stretches = schain_stretches(chain, tol, 6);
        ASSERT_GE(stretches.size(), 2u);
        EXPECT_LE(stretches.size(), 6u);
        uint32_t count = 0;
        for (const schain_stretch_t& s : stretches) {
            count += s.count;
            const schain_node_t* before = s.first->prev ? s.first->prev : chain.src.tail;
            EXPECT_TRUE(schain_barrier(*before, *s.first, tol));
            EXPECT_EQ(s.last->next ? s.last->next : chain.src.head,
                      (&s == &stretches.back() ? stretches.front() : *(&s + 1)).first);
        }
        EXPECT_EQ(count, chain.src.count);
        const bool head_cut = schain_barrier(*chain.src.tail, *chain.src.head, tol);
        EXPECT_EQ(head_cut, by == after_sharp);
        EXPECT_EQ(stretches.back().start, head_cut ? stretches.back().first : chain.src.head);
        EXPECT_EQ(stretches.front().first == chain.src.head, head_cut);
        EXPECT_EQ(0, schain_clear(&chain));
    }
}

} // namespace
