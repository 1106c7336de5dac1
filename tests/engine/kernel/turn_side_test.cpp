#include "engine/kernel/turn_side.h"

#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<pt_t> kSquareCcw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

int32_t orientation_of(std::vector<pt_t> pts, int32_t* status = nullptr) {
    parray_t array{1, static_cast<int32_t>(pts.size()), pts.data()};
    int32_t out = 99;
    const int32_t st = parray_orientation(&array, &out);
    if (status)
        *status = st;
    return out;
}

int32_t iorientation_of(std::vector<ipt_t> pts, int32_t* status = nullptr) {
    iparray_t array{1, static_cast<int32_t>(pts.size()), pts.data()};
    int32_t out = 99;
    const int32_t st = ipt_array_orientation(&array, &out);
    if (status)
        *status = st;
    return out;
}

TEST(ParrayOrientation, SquareBothWaysWithAndWithoutRepeatedStart) {
    std::vector<pt_t> cw(kSquareCcw.rbegin(), kSquareCcw.rend());
    EXPECT_EQ(orientation_of(kSquareCcw), 1);
    EXPECT_EQ(orientation_of(cw), -1);
    std::vector<pt_t> closed = kSquareCcw;
    closed.push_back(closed.front());
    EXPECT_EQ(orientation_of(closed), 1);
    cw.push_back(cw.front());
    EXPECT_EQ(orientation_of(cw), -1);
}

TEST(ParrayOrientation, FlatAndShortArrays) {
    int32_t st = -1;
    EXPECT_EQ(orientation_of({{0, 0}, {1, 1}, {2, 2}}, &st), 0);
    EXPECT_EQ(st, ST_OK);
    EXPECT_EQ(orientation_of({{0, 0}, {1, 1}}, &st), 1);
    EXPECT_EQ(st, ST_BAD_ARG);
    int32_t out = 99;
    EXPECT_EQ(parray_orientation(nullptr, &out), ST_BAD_ARG);
    EXPECT_EQ(out, 1);
}

TEST(IptArrayOrientation, FixedPointSquares) {
    const std::vector<ipt_t> ccw{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
    EXPECT_EQ(iorientation_of(ccw), 1);
    EXPECT_EQ(iorientation_of({ccw.rbegin(), ccw.rend()}), -1);
    std::vector<ipt_t> closed = ccw;
    closed.push_back(closed.front());
    EXPECT_EQ(iorientation_of(closed), 1);
    // A triangle one unit high (1e-4 mm) still encloses more than the zero bound.
    EXPECT_EQ(iorientation_of({{0, 0}, {10, 0}, {0, 1}}), 1);
    int32_t st = -1;
    EXPECT_EQ(iorientation_of({{0, 0}, {5, 5}, {10, 10}}, &st), 0);
    EXPECT_EQ(st, ST_OK);
    EXPECT_EQ(iorientation_of({{0, 0}, {1, 0}}, &st), 1);
    EXPECT_EQ(st, ST_BAD_ARG);
}

struct TurnCase {
    pt_t a, b, c;
    int32_t expected;
};

class TurnSide : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnSide, RealAndIntegerAgree) {
    const TurnCase& t = GetParam();
    int32_t out = 0;
    EXPECT_EQ(pt_turn_side(t.a, t.b, t.c, &out), ST_OK);
    EXPECT_EQ(out, t.expected);
    auto ip = [](pt_t p) { return ipt_t{static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)}; };
    out = 0;
    EXPECT_EQ(ipt_turn_side(ip(t.a), ip(t.b), ip(t.c), &out), ST_OK);
    EXPECT_EQ(out, t.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnSide,
    ::testing::Values(TurnCase{{0, 0}, {1, 0}, {1, 1}, 1},    // left turn
                      TurnCase{{0, 0}, {1, 0}, {1, -1}, -1},  // right turn
                      TurnCase{{0, 0}, {1, 0}, {2, 0}, -1},   // straight on, C level with A
                      TurnCase{{0, 2}, {1, 1}, {2, 0}, 1},    // straight on, A above C
                      TurnCase{{1, 0}, {0, 1}, {1, 2}, -1},   // A below C on one vertical
                      TurnCase{{0, 0}, {1, 1}, {0, 2}, -1},   // the same rule, B right of it
                      TurnCase{{1, 2}, {0, 1}, {1, 0}, 1},    // A above C on one vertical
                      TurnCase{{5, 5}, {6, 6}, {5, 5}, -1})); // A and C the same point

// Integer chain records kept alive for the nodes that point at them.
struct Chain {
    std::vector<iline_t> lines;
    std::vector<iarc_t> arcs;
    std::vector<enode_t> nodes;

    void link() {
        for (size_t i = 0; i < nodes.size(); ++i) {
            nodes[i].prev = i > 0 ? &nodes[i - 1] : nullptr;
            nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
        }
    }
    static Chain polygon(const std::vector<ipt_t>& pts) {
        Chain c;
        c.lines.reserve(pts.size());
        for (size_t i = 0; i < pts.size(); ++i)
            c.lines.push_back({pts[i], pts[(i + 1) % pts.size()]});
        for (auto& l : c.lines)
            c.nodes.push_back({{ELEM_LINE, &l}, nullptr, nullptr});
        c.link();
        return c;
    }
    int32_t orientation(int32_t* status = nullptr) const {
        int32_t out = 99;
        const int32_t st = ichain_orientation(&nodes.front(), &nodes.back(), &out);
        if (status)
            *status = st;
        return out;
    }
};

// The upper half circle of radius r about the origin, counter-clockwise (dir 1) from (r, 0) to
// (-r, 0) or clockwise (dir -1) from (-r, 0) to (r, 0).
iarc_t upper_half(int32_t r, int32_t dir) {
    const double pi = 3.141592653589793;
    iarc_t a{};
    a.start = dir == 1 ? ipt_t{r, 0} : ipt_t{-r, 0};
    a.end = dir == 1 ? ipt_t{-r, 0} : ipt_t{r, 0};
    a.mid = {0, r};
    a.radius = r;
    a.dir = dir;
    a.start_angle = dir == 1 ? 0.0 : pi;
    a.end_angle = dir == 1 ? pi : 0.0;
    return a;
}

TEST(IchainOrientation, PolygonsEitherWay) {
    const std::vector<ipt_t> ccw{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_EQ(Chain::polygon(ccw).orientation(), 1);
    EXPECT_EQ(Chain::polygon({ccw.rbegin(), ccw.rend()}).orientation(), -1);
    // A triangle whose leftmost middle point is the last node's: the turn wraps to the first.
    EXPECT_EQ(Chain::polygon({{0, 0}, {100, 50}, {0, 100}}).orientation(), 1);
    EXPECT_EQ(Chain::polygon({{0, 100}, {100, 50}, {0, 0}}).orientation(), -1);
}

TEST(IchainOrientation, TwoNodesTakeTheArcsDirection) {
    Chain c;
    c.arcs = {upper_half(10, 1)};
    c.lines = {{{-10, 0}, {10, 0}}};
    c.nodes = {{{ELEM_ARC, &c.arcs[0]}, nullptr, nullptr},
               {{ELEM_LINE, &c.lines[0]}, nullptr, nullptr}};
    c.link();
    EXPECT_EQ(c.orientation(), 1);

    // Two arcs: the one with the larger box decides, wherever it stands.
    Chain two;
    two.arcs = {upper_half(5, -1), upper_half(10, 1)};
    two.nodes = {{{ELEM_ARC, &two.arcs[0]}, nullptr, nullptr},
                 {{ELEM_ARC, &two.arcs[1]}, nullptr, nullptr}};
    two.link();
    EXPECT_EQ(two.orientation(), 1);
    std::swap(two.arcs[0], two.arcs[1]);
    EXPECT_EQ(two.orientation(), 1);
    two.arcs = {upper_half(10, -1), upper_half(5, 1)};
    EXPECT_EQ(two.orientation(), -1);
}

TEST(IchainOrientation, TooShortChainsAreRefused) {
    Chain c = Chain::polygon({{0, 0}, {10, 0}});
    int32_t st = 0;
    EXPECT_EQ(c.orientation(&st), 1);
    EXPECT_EQ(st, ST_BAD_ARG);
    int32_t out = 99;
    EXPECT_EQ(ichain_orientation(&c.nodes[0], &c.nodes[0], &out), ST_BAD_ARG);
    EXPECT_EQ(out, 1);
}

TEST(IelemTurnSide, TwoLines) {
    iline_t first{{0, 0}, {100, 0}};
    iline_t left{{100, 0}, {100, 100}};
    iline_t right{{100, 0}, {100, -100}};
    int32_t out = 0;
    EXPECT_EQ(ielem_turn_side(ELEM_LINE, &first, ELEM_LINE, &left, &out), ST_OK);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(ielem_turn_side(ELEM_LINE, &first, ELEM_LINE, &right, &out), ST_OK);
    EXPECT_EQ(out, -1);
}

TEST(IelemTurnSide, ArcReachingLeftOfTheJunctionDecides) {
    // The counter-clockwise upper half ends at (-10, 0); its box does not reach left of it, so a
    // following line decides by the tangents: the arc arrives heading down (-y), the line leaves
    // towards +x: a left turn.
    iarc_t arc = upper_half(10, 1);
    iline_t away{{-10, 0}, {-10 + 20, 0}};
    int32_t out = 0;
    EXPECT_EQ(ielem_turn_side(ELEM_ARC, &arc, ELEM_LINE, &away, &out), ST_OK);
    EXPECT_EQ(out, 1);
    // The clockwise half ends at (10, 0) and reaches left of it: its own direction decides.
    iarc_t cw = upper_half(10, -1);
    iline_t on{{10, 0}, {10, 50}};
    EXPECT_EQ(ielem_turn_side(ELEM_ARC, &cw, ELEM_LINE, &on, &out), ST_OK);
    EXPECT_EQ(out, -1);
    EXPECT_EQ(ielem_turn_side(ELEM_ARC, &cw, ELEM_LINE, nullptr, &out), ST_BAD_ARG);
}

} // namespace
