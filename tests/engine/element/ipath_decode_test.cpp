// Decoding compact paths into vertex paths, and the boxes of paths of both forms.

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/ivpath.h"
#include "engine/element/path.h"

#include "tests/engine/element/ipath_steps.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Vertex = std::pair<uint32_t, ipt_t>;

// Flattens the linked list into flag and point pairs, so that its length can be checked before the
// vertices are compared one by one.
std::vector<Vertex> vertices(const ivpath_t* p) {
    std::vector<Vertex> out;
    for (const ivnode_t* v = p->head; v; v = v->next)
        out.push_back({v->flags, v->pt});
    return out;
}

struct DecodeCase {
    const char* what;
    IpathSteps steps;
    std::vector<Vertex> expected;
};

TEST(IpathToIvpath, StepsBecomeVertices) {
    // Short steps store only what changes: after (0, 0), code 2 sets x to 1000, then code 1 sets y
    // to 500 and keeps x. Code 23 stores the centre's x and the end and takes the centre's y from
    // the current point; code 20 stores the centre's y and takes its x. An arc adds two vertices,
    // a centre or through point and then its end, so a move and one arc make three.
    const DecodeCase cases[] = {
        {"axis lines",
         {{11, {0, 0}}, {2, {1000}}, {1, {500}}},
         {{IV_START, {0, 0}}, {IV_LINE, {1000, 0}}, {IV_LINE, {1000, 500}}}},
        {"quarter arc, centre on the start's horizontal",
         {{11, {1000, 0}}, {23, {0, 0, 1000}}},
         {{IV_START, {1000, 0}}, {IV_CCW_CENTRE, {0, 0}}, {IV_CCW_END, {0, 1000}}}},
        {"clockwise half circle",
         {{11, {1000, 0}}, {30, {0, 0, -1000, 0}}},
         {{IV_START, {1000, 0}}, {IV_CW_CENTRE, {0, 0}}, {IV_CW_END, {-1000, 0}}}},
        {"centre on the start's vertical",
         {{11, {0, 500}}, {20, {0, 500, 0}}},
         {{IV_START, {0, 500}}, {IV_CW_CENTRE, {0, 0}}, {IV_CW_END, {500, 0}}}},
        {"arc through three points",
         {{11, {0, 0}}, {32, {5, 5, 10, 0}}},
         {{IV_START, {0, 0}}, {IV_THROUGH, {5, 5}}, {IV_THROUGH_END, {10, 0}}}},
    };
    for (const auto& c : cases) {
        // The count is worked out from the steps alone and must agree with the list that decoding
        // builds.
        EXPECT_EQ(ipath_vertex_count(&c.steps.path), static_cast<int32_t>(c.expected.size()))
            << c.what;
        ivpath_t* p = nullptr;
        ipath_to_ivpath(&c.steps.path, &p);
        ASSERT_NE(p, nullptr) << c.what;
        const auto got = vertices(p);
        // The loop below indexes both vectors by the same i, so unequal lengths must stop the test
        // here.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.expected[i].first) << c.what << " " << i;
            EXPECT_EQ(got[i].second.x, c.expected[i].second.x) << c.what << " " << i;
            EXPECT_EQ(got[i].second.y, c.expected[i].second.y) << c.what << " " << i;
        }
    }
}

TEST(IpathToEpath, CoordinatesInDrawingUnits) {
    // A single step of code 10 becomes one vertex of its own. The integers are divided by 1000000:
    // 500 gives 0.0005 and -250 gives -0.00025.
    IpathSteps s{{10, {500, -250}}};
    epath_t* p = nullptr;
    ipath_to_epath(&s.path, &p);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->count, 1);
    EXPECT_EQ(p->head->flags, uint32_t{VTX_POINT});
    EXPECT_DOUBLE_EQ(p->head->pt.x, 0.0005);
    EXPECT_DOUBLE_EQ(p->head->pt.y, -0.00025);
    ipath_t empty{};
    // p is not null before this call, so the null checked below was written by it.
    ipath_to_epath(&empty, &p);
    EXPECT_EQ(p, nullptr) << "no steps, no path";
    ipath_to_epath(nullptr, &p);
    EXPECT_EQ(p, nullptr);
}

TEST(PathBoxes, CompactPathsAndRealPathsByTheirParts) {
    // A quarter circle about the origin from (1, 0) to (0, 1). Its box must stop at 0 on the low
    // side; a box of the whole circle would reach -1.
    IpathSteps s{{11, {1000000, 0}}, {23, {0, 0, 1000000}}};
    box_t b{};
    EXPECT_EQ(elem_box(ELEM_IPATH, &s.path, &b), ST_OK);
    EXPECT_NEAR(b.xmin, 0, 1e-12);
    EXPECT_NEAR(b.ymin, 0, 1e-12);
    EXPECT_NEAR(b.xmax, 1, 1e-12);
    EXPECT_NEAR(b.ymax, 1, 1e-12);
    ibox_t ib{};
    // The same path boxed in integer units: 1000000 here is the 1 of the real box above.
    EXPECT_EQ(ielem_box(ELEM_IPATH, &s.path, &ib), ST_OK);
    EXPECT_EQ(ib.max.x, 1000000);
    EXPECT_EQ(ib.max.y, 1000000);

    epath_t* path = epath_new();
    epath_add_vertex(path, {0, 0}, VTX_START);
    epath_add_vertex(path, {3, 4}, VTX_LINE);
    epath_add_vertex(path, {-1, 2}, VTX_LINE);
    EXPECT_EQ(0, elem_box(ELEM_PATH, path, &b));
    // The left edge comes from the last vertex and the top from the middle one, so the box has to
    // visit every vertex.
    EXPECT_EQ(b.xmin, -1);
    EXPECT_EQ(b.ymax, 4);
    // The free call takes an element, so the path is wrapped in one just to be released.
    elem_t e{ELEM_PATH, path};
    EXPECT_EQ(0, epath_elem_free(&e));
}

} // namespace
