// The chain collector in both modes: joining strokes, breaks, takes in every form, boxes.

#include "engine/base/status.h"
#include "engine/element/ipath.h"
#include "engine/element/ivpath.h"
#include "engine/element/path.h"
#include "engine/items/chain.h"
#include "engine/items/gitem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ChainFixture : ::testing::Test {
    ChainFixture() { EXPECT_EQ(0, chain_init(&c)); }
    ~ChainFixture() override { EXPECT_EQ(0, chain_term(&c)); }

    void add_line(double x1, double y1, double x2, double y2) {
        line_t l{{x1, y1}, {x2, y2}};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(chain_add(&c, &e), ST_OK);
    }

    // Flags and points of a taken real path.
    static std::vector<std::pair<uint32_t, pt_t>> vertices(const elem_t* e) {
        std::vector<std::pair<uint32_t, pt_t>> out;
        for (const vnode_t* v = static_cast<epath_t*>(e->data)->head; v; v = v->next)
            out.push_back({v->flags, v->pt});
        return out;
    }

    chain_t c;
};

using ChainReal = ChainFixture;

TEST_F(ChainReal, LoneStrokeStaysPlainTwoBecomeAPath) {
    add_line(0, 0, 1, 0);
    const elem_t* single = chain_take(&c);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->flags, ELEM_LINE);
    EXPECT_EQ(chain_take(&c), nullptr) << "taking twice gives nothing the second time";

    add_line(0, 0, 1, 0);
    add_line(1, 0, 1, 1);
    const elem_t* path = chain_take(&c);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->flags, ELEM_PATH);
    const auto v = vertices(path);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].first, VTX_START);
    EXPECT_EQ(v[1].first, VTX_LINE);
    EXPECT_EQ(v[2].first, VTX_LINE);
    EXPECT_EQ(v[2].second.y, 1);
}

TEST_F(ChainReal, JoinsWithinTheToleranceAndBreaksBeyondIt) {
    struct Case {
        double gap;
        int32_t breaks;
        size_t vertices;
    };
    const Case cases[] = {{5e-7, 0, 4}, {2e-6, 1, 5}};
    for (const Case& k : cases) {
        add_line(0, 0, 1, 0);
        add_line(1, 0, 2, 0);
        line_t next{{2 + k.gap, 0}, {3, 0}};
        elem_t e{ELEM_LINE, &next};
        EXPECT_EQ(chain_breaks_tol(&c, &e, 0), k.breaks) << k.gap;
        EXPECT_EQ(0, chain_add(&c, &e));
        EXPECT_EQ(vertices(chain_take(&c)).size(), k.vertices) << k.gap;
    }
}

TEST_F(ChainReal, ZeroLengthLinesAddNothingAfterOtherStrokes) {
    add_line(0, 0, 1, 0);
    add_line(1, 0, 2, 0);
    add_line(2, 0, 2, 0);
    EXPECT_EQ(vertices(chain_take(&c)).size(), 3u);
    add_line(5, 5, 5, 5);
    const elem_t* held = chain_take(&c);
    ASSERT_NE(held, nullptr) << "as the first stroke it is held like any other";
    EXPECT_EQ(held->flags, ELEM_LINE);
}

TEST_F(ChainReal, AcceptsOpenCurvesAndPointsOnlyWhenAsked) {
    arc_t full{{1, 0}, {-1, 0}, {1, 0}, {0, 0}, 1, 1, 0, 6.283185307179586};
    arc_t half{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1, 1, 0, 3.141592653589793};
    pt_t p{0, 0};
    struct Case {
        const char* what;
        elem_t e;
        int32_t points_ok;
        int32_t accepted;
    };
    const Case cases[] = {
        {"full circle", {ELEM_ARC, &full}, 0, 0},
        {"half circle", {ELEM_ARC, &half}, 0, 1},
        {"point", {ELEM_POINT, &p}, 0, 0},
        {"point when asked", {ELEM_POINT, &p}, 1, 1},
        {"null", {0, nullptr}, 1, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(chain_accepts(k.points_ok, &k.e), k.accepted) << k.what;
    EXPECT_EQ(chain_accepts(1, nullptr), 0);
}

TEST_F(ChainReal, PointsBreakLinesAndJoinEachOther) {
    c.points_ok = 1;
    pt_t a{0, 0}, b{5, 5};
    elem_t pa{ELEM_POINT, &a}, pb{ELEM_POINT, &b};
    add_line(0, 0, 1, 0);
    EXPECT_EQ(chain_breaks(&c, &pa), 1);
    // An owner that adds the point anyway keeps the held line.
    EXPECT_EQ(0, chain_add(&c, &pa));
    EXPECT_EQ(chain_breaks(&c, &pb), 0);
    line_t l{{0, 0}, {1, 1}};
    elem_t el{ELEM_LINE, &l};
    EXPECT_EQ(chain_breaks(&c, &el), 1);
    EXPECT_EQ(0, chain_add(&c, &pb));
    const auto v = vertices(chain_take(&c));
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].first, VTX_START);
    EXPECT_EQ(v[2].first, VTX_POINT);
    EXPECT_EQ(v[3].second.x, 5);
}

TEST_F(ChainReal, BoxIncludesArcCentres) {
    const box_t* box = nullptr;
    EXPECT_EQ(0, chain_box(&c, &box));
    EXPECT_EQ(box, nullptr);
    add_line(2, 0, 1, 0);
    arc_t quarter{{1, 0}, {0.7, 0.7}, {0, 1}, {0, 0}, 1, 1, 0, 1.5707963267948966};
    elem_t e{ELEM_ARC, &quarter};
    EXPECT_EQ(0, chain_add(&c, &e));
    quarter.centre = {-3, -3}; // the collector keeps its own copy
    EXPECT_EQ(0, chain_box(&c, &box));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->xmin, 0);
    EXPECT_EQ(box->ymin, 0);
    EXPECT_EQ(box->xmax, 2);
    EXPECT_EQ(box->ymax, 1);
}

TEST_F(ChainReal, IntegerTakesAndItems) {
    add_line(0, 0, 0.0000015, 0);
    const elem_t* single = chain_take_int(&c);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(static_cast<const iline_t*>(single->data)->end.x, 2) << "rounded half away";

    add_line(0, 0, 1, 0);
    add_line(1, 0, 1, 1);
    const elem_t* path = chain_take_int(&c);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->flags, ELEM_PATH);
    auto* ip = static_cast<ivpath_t*>(path->data);
    EXPECT_EQ(ip->tail->pt.y, 1000000);
    EXPECT_EQ(ivpath_part_count(ip), 2);

    add_line(0, 0, 1, 0);
    add_line(1, 0, 1, 1);
    const gitem_t* item = chain_take_item(&c);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->code, GI_PATH);
    EXPECT_EQ(chain_take_item(&c), nullptr);
}

TEST_F(ChainReal, ArraysGrowByTheirStep) {
    c.initial = 2;
    c.growth = 3;
    add_line(0, 0, 1, 0);
    for (int i = 1; i < 5; ++i)
        add_line(i, 0, i + 1, 0);
    EXPECT_EQ(c.count, 6u);
    EXPECT_EQ(c.capacity, 8u);
    EXPECT_EQ(vertices(chain_take(&c)).back().second.x, 5);
}

using ChainCompact = ChainFixture;

TEST_F(ChainCompact, SwitchForbidsCompactMode) {
    chain_compact_off();
    chain_use_compact(&c);
    EXPECT_EQ(chain_is_compact(&c), 0);
    chain_compact_on();
    chain_use_compact(&c);
    EXPECT_EQ(chain_is_compact(&c), 1);
}

TEST_F(ChainCompact, CollectsIntoACompactPathItem) {
    chain_use_compact(&c);
    EXPECT_EQ(chain_has_content(&c), 0);
    add_line(0, 0, 1, 0);
    add_line(1, 0, 1, 1);
    EXPECT_EQ(chain_has_content(&c), 1);
    const gitem_t* item = chain_take_item(&c);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->code, GI_IPATH);
    EXPECT_EQ(static_cast<const ipath_t*>(item->data)->count >= 2, true);
    EXPECT_EQ(chain_take_item(&c), nullptr) << "an empty encoder gives no item";

    add_line(0, 0, 2, 0);
    const gitem_t* single = chain_take_item(&c);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->code, GI_LINE);
}

} // namespace
