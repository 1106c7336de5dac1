// Traced loops stored straight from their packed vertices: the items are those of the loops
// unpacked first, step for step, forwards and backwards, and the packed store makes the arrays
// and regions the plain store makes.
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ipath.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/ivpath.h"
#include "engine/element/loop.h"
#include "engine/element/loop_pack.h"
#include "engine/element/path.h"
#include "engine/items/ipath_encode.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"

#include "tests/engine/layers/layer_db_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

struct vertex_t {
    pt_t pt;
    uint32_t flags;
};

// A loop of one path element with these vertices, added to `list`.
loop_t* path_loop(loops_t* list, const std::vector<vertex_t>& vertices, uint32_t loop_flags) {
    loop_t* loop = nullptr;
    EXPECT_EQ(loops_add(list, &loop), 0);
    elem_t path{};
    EXPECT_EQ(epath_elem_init(&path), 0);
    EXPECT_EQ(loop_add_seg(loop, &path, nullptr), 0);
    (void)epath_elem_free(&path);
    auto* kept = static_cast<epath_t*>(loop->head->elem->data);
    for (const vertex_t& v : vertices) {
        vnode_t* node = nullptr;
        EXPECT_EQ(epath_new_vertex(kept, &node), 0);
        node->pt = v.pt;
        node->flags = v.flags;
    }
    loop->flags = loop_flags;
    return loop;
}

void expect_same_steps(const ipath_t& a, const ipath_t& b, const char* what) {
    ASSERT_EQ(a.count, b.count) << what;
    for (int32_t k = 0; k < a.count; ++k) {
        ASSERT_EQ(a.steps[k].code, b.steps[k].code) << what << " step " << k;
        for (int32_t v = 0; v < ipath_step_nvalues(&a.steps[k]); ++v)
            EXPECT_EQ(a.steps[k].values[v], b.steps[k].values[v]) << what << " step " << k;
    }
}

void expect_same_box(bool boxed, const box_t& box, bool expected_boxed, const box_t& expected,
                     const std::string& what) {
    EXPECT_EQ(boxed, expected_boxed) << what;
    if (boxed && expected_boxed) {
        EXPECT_EQ(box.xmin, expected.xmin) << what;
        EXPECT_EQ(box.ymin, expected.ymin) << what;
        EXPECT_EQ(box.xmax, expected.xmax) << what;
        EXPECT_EQ(box.ymax, expected.ymax) << what;
    }
}

constexpr uint32_t REMOVED_LINE = VTX_LINE | VTX_REMOVED;

// Paths of every part the walk knows, and the vertices that end it early.
struct path_case_t {
    const char* what;
    std::vector<vertex_t> vertices;
};

const std::vector<path_case_t>& path_cases() {
    static const std::vector<path_case_t> cases = {
        {"lines off the grid",
         {{{0, 0}, VTX_START},
          {{1.0000004, 0}, VTX_LINE},
          {{1, 1.0000006}, VTX_LINE},
          {{0, 0.9999996}, VTX_LINE},
          {{0, 0}, VTX_LINE}}},
        {"arcs of both senses",
         {{{0, 0}, VTX_START},
          {{2, 0}, VTX_LINE},
          {{2, 1}, VTX_CCW_CENTRE},
          {{2, 2}, VTX_CCW_END},
          {{1, 2}, VTX_CW_CENTRE},
          {{0, 2}, VTX_CW_END},
          {{0, 0}, VTX_LINE}}},
        {"a removed vertex and a second start",
         {{{0, 0}, VTX_START},
          {{3, 0}, VTX_LINE},
          {{9, 9}, REMOVED_LINE},
          {{3, 3}, VTX_LINE},
          {{3, 3}, VTX_START},
          {{0, 0}, VTX_LINE}}},
        {"a centre followed by a line",
         {{{0, 0}, VTX_START},
          {{1, 0}, VTX_LINE},
          {{1, 1}, VTX_CW_CENTRE},
          {{0, 1}, VTX_LINE},
          {{0, 0}, VTX_LINE}}},
        {"a centre beyond the integer grid",
         {{{2499, 0}, VTX_START},
          {{2500, 0}, VTX_CW_CENTRE},
          {{2500, 1}, VTX_CW_END},
          {{2499, 0}, VTX_LINE}}},
        {"a point between lines",
         {{{0, 0}, VTX_START}, {{1, 0}, VTX_LINE}, {{1, 1}, VTX_POINT}, {{0, 0}, VTX_LINE}}},
        {"a centre at the end",
         {{{0, 0}, VTX_START}, {{1, 0}, VTX_LINE}, {{0, 1}, VTX_LINE}, {{1, 1}, VTX_CCW_CENTRE}}},
        {"an arc end without its centre",
         {{{0, 0}, VTX_START}, {{1, 0}, VTX_LINE}, {{1, 1}, VTX_CW_END}, {{0, 0}, VTX_LINE}}},
        // The reader skips removed vertices where they lie: between an arc's centre and its
        // end, and as the first and last vertex read either way.
        {"removed vertices inside an arc and at both ends",
         {{{7, 7}, REMOVED_LINE},
          {{0, 0}, VTX_START},
          {{2, 0}, VTX_LINE},
          {{2, 1}, VTX_CCW_CENTRE},
          {{5, 5}, REMOVED_LINE},
          {{2, 2}, VTX_CCW_END},
          {{0, 0}, VTX_LINE},
          {{8, 8}, REMOVED_LINE}}},
        // A line drawn on from where the writer stands takes no move: after a line, an arc, a
        // centre followed by a line, a point; after a start or the chords of an arc about a far
        // centre (lines of their own) the move is tested as for any line's start.
        {"lines after every part that ends where they start",
         {{{0, 0}, VTX_START},
          {{2, 0}, VTX_LINE},
          {{2, 1}, VTX_CCW_CENTRE},
          {{2, 2}, VTX_CCW_END},
          {{1, 3}, VTX_LINE},
          {{1, 4}, VTX_CW_CENTRE},
          {{0, 4}, VTX_LINE},
          {{0, 3}, VTX_LINE},
          {{0.5, 2.5}, VTX_POINT},
          {{0, 0}, VTX_LINE}}},
        {"lines after the chords of an arc about a far centre",
         {{{1.0000004, 0}, VTX_START},
          {{2500.3, -1.7}, VTX_CCW_CENTRE},
          {{1.1000004, 0.9}, VTX_CCW_END},
          {{1.1000004, 2}, VTX_LINE},
          {{1.0000004, 0}, VTX_LINE}}},
        {"a second start away from the pen and one that rounds onto it",
         {{{0, 0}, VTX_START},
          {{4, 0}, VTX_LINE},
          {{4, 4}, VTX_LINE},
          {{6, 6}, VTX_START},
          {{7, 6}, VTX_LINE},
          {{7.0000003, 6.0000002}, VTX_START},
          {{6, 6}, VTX_LINE}}},
        {"vertices a hair apart, rounding onto one point and onto halves",
         {{{0.0000005, -0.0000005}, VTX_START},
          {{0.0000015, -0.0000005}, VTX_LINE},
          {{0.0000016, -0.0000004}, VTX_LINE},
          {{0.00000149999999995, -0.00000249999999995}, VTX_LINE},
          {{0.0000005, -0.0000005}, VTX_LINE}}},
    };
    return cases;
}

TEST(PackedRegionEncode, PackedLoopEncodesAsTheLoopUnpackedBothWays) {
    for (const path_case_t& c : path_cases()) {
        for (const bool backwards : {false, true}) {
            loops_t plain{};
            loops_t to_pack{};
            const loop_t* loop = path_loop(&plain, c.vertices, LOOP_CCW);
            (void)path_loop(&to_pack, c.vertices, LOOP_CCW);
            lpack_t pack;
            ASSERT_EQ(lpack_take(&pack, &to_pack), 0) << c.what;
            const lpack_loop_t* rec = lpack_peek_packed(&pack);
            ASSERT_NE(rec, nullptr) << c.what;

            ipath_t expected{};
            box_t expected_box{};
            bool expected_boxed = false;
            ASSERT_EQ(
                ipath_from_loop_boxed(loop, backwards, &expected, &expected_box, &expected_boxed),
                ST_OK)
                << c.what;
            ipath_t packed{};
            box_t box{};
            bool boxed = false;
            ASSERT_EQ(ipath_from_packed_boxed(&pack, rec, backwards, &packed, &box, &boxed), ST_OK)
                << c.what;
            if (!backwards) { // turned, a path may begin with an arc end and draw nothing
                EXPECT_GT(expected.count, 0) << c.what;
            }
            expect_same_steps(packed, expected, c.what);
            expect_same_box(boxed, box, expected_boxed, expected_box,
                            std::string(c.what) + (backwards ? " backwards" : ""));
            ipath_clear(&expected);
            ipath_clear(&packed);
            lpack_skip(&pack);
            EXPECT_EQ(lpack_left(&pack), 0u);
            lpack_clear(&pack);
            EXPECT_EQ(loops_clear(&plain), 0);
        }
    }
}

// The packed encoding rounds every vertex as pt_to_ipt does: halves and values a hair below a
// half away from zero, both signs, and the grid's ends saturated (two vertices in a row there,
// the second written with one coordinate). The decoded vertices are compared, either way.
TEST(PackedRegionEncode, VerticesRoundAsPtToIpt) {
    const std::vector<pt_t> pts = {
        {0.0000005, -0.0000005},
        {-0.0000025, 0.0000025},
        {0.00000049999999995, 0.000001},
        {-0.00000149999999995, -0.0000015},
        {1.2345674999, -7.6543215},
        {2147.4836475, -2147.4836485},
        {3000, -3000},
        {-2999.9999994, 2999.9999996},
        {0, 0},
    };
    std::vector<vertex_t> vertices = {{pts[0], VTX_START}};
    for (size_t i = 1; i < pts.size(); ++i)
        vertices.push_back({pts[i], VTX_LINE});
    for (const bool backwards : {false, true}) {
        loops_t to_pack{};
        (void)path_loop(&to_pack, vertices, LOOP_CCW);
        lpack_t pack;
        ASSERT_EQ(lpack_take(&pack, &to_pack), 0);
        const lpack_loop_t* rec = lpack_peek_packed(&pack);
        ASSERT_NE(rec, nullptr);
        ipath_t packed{};
        box_t box{};
        bool boxed = false;
        ASSERT_EQ(ipath_from_packed_boxed(&pack, rec, backwards, &packed, &box, &boxed), ST_OK);
        ivpath_t* decoded = nullptr;
        ipath_to_ivpath(&packed, &decoded);
        ASSERT_NE(decoded, nullptr);
        ASSERT_EQ(decoded->count, static_cast<int32_t>(pts.size()));
        size_t i = 0;
        for (const ivnode_t* n = decoded->head; n; n = n->next, ++i) {
            ipt_t expected{};
            pt_to_ipt(pts[backwards ? pts.size() - 1 - i : i], &expected);
            EXPECT_EQ(n->pt.x, expected.x) << (backwards ? "backwards " : "") << "vertex " << i;
            EXPECT_EQ(n->pt.y, expected.y) << (backwards ? "backwards " : "") << "vertex " << i;
        }
        ipath_clear(&packed);
        lpack_skip(&pack);
        lpack_clear(&pack);
    }
}

// The cases' paths joined one after another into one long path (each case's vertices moved
// apart, so that their parts meet by moves and lines), repeated: every kind of part lies on both
// sides of the places a stretch may begin.
std::vector<vertex_t> long_path(const std::vector<path_case_t>& cases, int32_t repeats) {
    std::vector<vertex_t> vertices;
    for (int32_t r = 0; r < repeats; ++r)
        for (size_t c = 0; c < cases.size(); ++c)
            for (vertex_t v : cases[c].vertices) {
                v.pt.x += 0.001 * static_cast<double>(r);
                v.pt.y += 10.0 * static_cast<double>(c);
                vertices.push_back(v);
            }
    return vertices;
}

// A packed loop written in stretches and joined gives the steps and the box of the loop written
// whole, for every number of stretches up to one a vertex, the stretches written last to first:
// each case alone, the cases that read to the path's end joined into one long path, and that
// path with a part that ends the walk early (an arc end without its centre, a centre at the end)
// in its middle, where the stretches after it are left out as the whole walk leaves them.
TEST(PackedRegionEncode, StretchesJoinIntoTheWholeEncoding) {
    std::vector<path_case_t> reading_on;
    for (const path_case_t& c : path_cases())
        if (std::string(c.what) != "a centre at the end" &&
            std::string(c.what) != "an arc end without its centre")
            reading_on.push_back(c);
    std::vector<path_case_t> paths = path_cases();
    paths.push_back({"every case joined", long_path(reading_on, 12)});
    std::vector<path_case_t> ending = reading_on;
    ending.insert(ending.begin() + static_cast<std::ptrdiff_t>(ending.size() / 2),
                  path_cases()[7]); // an arc end without its centre
    paths.push_back({"every case joined, one ending the walk", long_path(ending, 5)});
    for (const path_case_t& c : paths) {
        loops_t to_pack{};
        (void)path_loop(&to_pack, c.vertices, LOOP_CCW);
        lpack_t pack;
        ASSERT_EQ(lpack_take(&pack, &to_pack), 0) << c.what;
        const lpack_loop_t* rec = lpack_peek_packed(&pack);
        ASSERT_NE(rec, nullptr) << c.what;
        ipath_t whole{};
        box_t whole_box{};
        bool whole_boxed = false;
        ASSERT_EQ(ipath_from_packed_boxed(&pack, rec, false, &whole, &whole_box, &whole_boxed),
                  ST_OK);
        size_t most = 0;
        for (size_t parts = 1; parts <= c.vertices.size(); ++parts) {
            const std::string what = std::string(c.what) + ", " + std::to_string(parts) + " parts";
            ipath_stretches_t stretches(&pack, rec, parts, 1);
            most = std::max(most, stretches.count());
            for (size_t j = stretches.count(); j-- > 0;)
                stretches.write(j);
            ipath_t joined{};
            box_t box{};
            bool boxed = false;
            ASSERT_EQ(stretches.join(&joined, &box, &boxed), ST_OK) << what;
            expect_same_steps(joined, whole, what.c_str());
            expect_same_box(boxed, box, whole_boxed, whole_box, what);
            ipath_clear(&joined);
        }
        if (c.vertices.size() > 100) { // the long paths are cut in many places
            EXPECT_GT(most, c.vertices.size() / 4) << c.what;
        }
        ipath_clear(&whole);
        lpack_skip(&pack);
        lpack_clear(&pack);
    }
}

class PackedRegionStoreTest : public LayerDbTest {};

// A square as one path, counter-clockwise or clockwise.
std::vector<vertex_t> square(double x, double y, double side, bool ccw) {
    std::vector<pt_t> pts = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    if (!ccw)
        pts = {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}};
    std::vector<vertex_t> vertices = {{pts[0], VTX_START}};
    for (size_t i = 1; i <= pts.size(); ++i)
        vertices.push_back({pts[i % pts.size()], VTX_LINE});
    return vertices;
}

// A disc of radius r about (x, y) as two half arcs, of the given sense.
std::vector<vertex_t> disc(double x, double y, double r, bool ccw) {
    const uint32_t centre = ccw ? VTX_CCW_CENTRE : VTX_CW_CENTRE;
    const uint32_t end = ccw ? VTX_CCW_END : VTX_CW_END;
    return {{{x + r, y}, VTX_START},
            {{x, y}, centre},
            {{x - r, y}, end},
            {{x, y}, centre},
            {{x + r, y}, end}};
}

// The packed store of traced loops (with their orientation flags, one removed, one left
// without flags to be classified) against the plain store of the same loops: the same arrays
// in the same polarities, and their items step for step with their boxes; and the plain store
// against the same loops stored on the calling thread alone. Repeated enough, both stores
// encode the loops on several threads, in runs, where the process may use more than one
// processor; a loop held as it is (not a path) lies among them, or a loop as long as a run
// between two runs.
TEST_F(PackedRegionStoreTest, PackedStoreMatchesThePlainStoreItemForItem) {
    struct loop_case_t {
        std::vector<vertex_t> vertices;
        uint32_t flags;
    };
    const loop_case_t cases[] = {
        {square(0, 0, 10, true), LOOP_CCW}, {disc(3, 3, 1.0000004, false), LOOP_CW},
        {square(5, 5, 2, false), LOOP_CW},  {square(6, 6, 1, true), LOOP_CCW | LOOP_REMOVED},
        {disc(20, 0, 2, true), 0},          {square(30, 0, 5, false), LOOP_CW},
    };
    struct repeat_case_t {
        int32_t repeats;
        bool held;      // a loop of three lines after the first repeat
        bool long_loop; // and a loop of a whole run's vertices, so that three runs are stored
    };
    const repeat_case_t repeats[] = {{1, false, false}, {200, true, false}, {100, false, true}};
    // A counter-clockwise square whose lower side holds a run's vertices and whose right side
    // bulges in half circles, so that a long loop is stored in stretches with arcs among them.
    std::vector<vertex_t> long_square{{{50, 0}, VTX_START}};
    for (size_t i = 1; i < LAYER_STORE_RUN_VERTICES; ++i)
        long_square.push_back(
            {{50 + 10 * static_cast<double>(i) / LAYER_STORE_RUN_VERTICES, 0}, VTX_LINE});
    long_square.push_back({{60, 0}, VTX_LINE});
    constexpr int32_t bulges = 400;
    for (int32_t k = 0; k < bulges; ++k) {
        const double step = 10.0 / bulges;
        long_square.push_back({{60, step * (k + 0.5)}, VTX_CCW_CENTRE});
        long_square.push_back({{60, step * (k + 1)}, VTX_CCW_END});
        if (k % 3 == 0) // lines between some of them
            long_square.push_back({{60, step * (k + 1)}, VTX_LINE});
    }
    for (const pt_t corner : {pt_t{50, 10}, pt_t{50, 0}})
        long_square.push_back({corner, VTX_LINE});
    int32_t number = 60;
    for (const repeat_case_t& r : repeats) {
        SCOPED_TRACE(std::to_string(r.repeats) + " repeats");
        loops_t plain{};
        loops_t serial{};
        loops_t to_pack{};
        for (int32_t k = 0; k < r.repeats; ++k) {
            for (const loop_case_t& c : cases)
                for (loops_t* list : {&plain, &serial, &to_pack})
                    (void)path_loop(list, c.vertices, c.flags);
            if (k == r.repeats / 2 && r.long_loop)
                for (loops_t* list : {&plain, &serial, &to_pack})
                    (void)path_loop(list, long_square, LOOP_CCW);
            if (k == 0 && r.held)
                for (loops_t* list : {&plain, &serial, &to_pack}) {
                    loop_t* loop = nullptr;
                    ASSERT_EQ(loops_add(list, &loop), 0);
                    line_t a{{40, 0}, {41, 1}}, b{{41, 1}, {40, 2}}, c{{40, 2}, {40, 0}};
                    for (line_t* line : {&a, &b, &c}) {
                        elem_t e{ELEM_LINE, line};
                        ASSERT_EQ(loop_add_seg(loop, &e, nullptr), 0);
                    }
                }
        }
        const int32_t plain_number = number++, packed_number = number++;
        const int32_t serial_number = number++;
        // The same loops stored on the calling thread alone: while allocation faults are set
        // (here counted, none refused) the store takes no helper.
        mem_fail_nth(1 << 30);
        ASSERT_EQ(layer_store_loops(serial_number, nullptr, &serial), 0);
        mem_fail_nth(0);
        ASSERT_EQ(layer_store_loops(plain_number, nullptr, &plain), 0);
        lpack_t pack;
        ASSERT_EQ(lpack_take(&pack, &to_pack), 0);
        loops_t none{};
        ASSERT_EQ(layer_store_packed(packed_number, nullptr, &pack, &none), 0);
        EXPECT_EQ(lpack_left(&pack), 0u);
        for (const auto& [first, second] :
             {std::pair{plain_number, packed_number}, std::pair{serial_number, plain_number}}) {
            SCOPED_TRACE("layers " + std::to_string(first) + " and " + std::to_string(second));
            layer_t* a = nullptr;
            layer_t* b = nullptr;
            ASSERT_EQ(layer_find(first, &a), 0);
            ASSERT_EQ(layer_find(second, &b), 0);
            const arr_t* x = layer_root_group(a)->head;
            const arr_t* y = layer_root_group(b)->head;
            int32_t arrays = 0, items = 0;
            for (; x && y; x = x->next, y = y->next, ++arrays) {
                EXPECT_EQ(arr_is_clear(x), arr_is_clear(y));
                ASSERT_EQ(lshape_item_count(x->shape), lshape_item_count(y->shape));
                for (litem_t *i = lshape_first(x->shape), *j = lshape_first(y->shape); i && j;
                     i = litem_next(i), j = litem_next(j), ++items) {
                    EXPECT_EQ(j->dcode, i->dcode);
                    EXPECT_EQ(litem_is_region(j), litem_is_region(i));
                    ASSERT_EQ(j->item.code, i->item.code);
                    for (int k = 0; k < 4; ++k)
                        EXPECT_EQ(j->item.coarse_box[k], i->item.coarse_box[k]);
                    if (gitem_kind(i->item.code) == GI_IPATH)
                        expect_same_steps(*static_cast<const ipath_t*>(j->item.data),
                                          *static_cast<const ipath_t*>(i->item.data),
                                          "stored item");
                }
                EXPECT_EQ(x->shape->box.xmin, y->shape->box.xmin);
                EXPECT_EQ(x->shape->box.ymin, y->shape->box.ymin);
                EXPECT_EQ(x->shape->box.xmax, y->shape->box.xmax);
                EXPECT_EQ(x->shape->box.ymax, y->shape->box.ymax);
            }
            EXPECT_EQ(x, nullptr);
            EXPECT_EQ(y, nullptr);
            // Each repeat: dark, clear (the disc and the square), dark, clear; the held loop,
            // dark, joins the next repeat's first square.
            EXPECT_EQ(arrays, 4 * r.repeats);
            // The removed squares left out.
            EXPECT_EQ(items, 5 * r.repeats + (r.held ? 1 : 0) + (r.long_loop ? 1 : 0));
        }
        EXPECT_EQ(loops_clear(&serial), 0);
        EXPECT_EQ(loops_clear(&plain), 0);
    }
}

} // namespace
