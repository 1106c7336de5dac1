// The rebuild's appending of lines and arcs to a loop's path (rebuild_path.h) against the
// path's own (epath_append): the same vertices, kinds and points bit for bit, on runs of pieces
// that continue, that leave a gap, that meet within the point tolerance or just beyond it,
// arcs of both senses, and pieces after a lone point. Kinds it leaves to the whole way are
// neither appended nor taken.
#include "engine/raster/rebuild_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// One piece of a run: a line (dir 0) or an arc about `centre` in the sense `dir`.
struct piece_case_t {
    pt_t start;
    pt_t end;
    pt_t centre;
    int32_t dir;
};

struct run_case_t {
    const char* name;
    bool lone_point_first; // the path holds a lone point before the run
    std::vector<piece_case_t> pieces;
};

struct path_elem_t {
    elem_t elem{};
    path_elem_t() { EXPECT_EQ(epath_elem_init(&elem), 0); }
    ~path_elem_t() { epath_elem_release(&elem); }
    epath_t* path() const { return static_cast<epath_t*>(elem.data); }
};

void expect_same_vertices(const epath_t& got, const epath_t& want, const char* name) {
    ASSERT_EQ(got.count, want.count) << name;
    const vnode_t* g = got.head;
    const vnode_t* w = want.head;
    for (int32_t k = 0; g && w; ++k, g = g->next, w = w->next) {
        EXPECT_EQ(g->flags, w->flags) << name << ", vertex " << k;
        EXPECT_EQ(std::memcmp(&g->pt, &w->pt, sizeof(pt_t)), 0) << name << ", vertex " << k;
    }
    EXPECT_EQ(g, nullptr) << name;
    EXPECT_EQ(w, nullptr) << name;
}

TEST(RebuildPath, LinesAndArcsAppendedAsThePathAppendsThem) {
    const double just_within = 9e-7;
    const double just_beyond = 1.1e-6;
    const run_case_t cases[] = {
        {"one line", false, {{{0, 0}, {1, 0}, {}, 0}}},
        {"lines that continue",
         false,
         {{{0, 0}, {1, 0}, {}, 0}, {{1, 0}, {1, 1}, {}, 0}, {{1, 1}, {0, 0}, {}, 0}}},
        {"lines with a gap", false, {{{0, 0}, {1, 0}, {}, 0}, {{2, 0}, {3, 1}, {}, 0}}},
        {"a start within the point tolerance",
         false,
         {{{0, 0}, {1, 0}, {}, 0}, {{1 + just_within, -just_within}, {1, 1}, {}, 0}}},
        {"a start just beyond it in x",
         false,
         {{{0, 0}, {1, 0}, {}, 0}, {{1 + just_beyond, 0}, {1, 1}, {}, 0}}},
        {"a start just beyond it in y",
         false,
         {{{0, 0}, {1, 0}, {}, 0}, {{1, just_beyond}, {1, 1}, {}, 0}}},
        {"a counter-clockwise arc between lines",
         false,
         {{{0, 0}, {1, 0}, {}, 0}, {{1, 0}, {2, 1}, {2, 0}, 1}, {{2, 1}, {0, 0}, {}, 0}}},
        {"a clockwise arc", false, {{{1, 0}, {0, 1}, {0, 0}, -1}, {{0, 1}, {1, 0}, {}, 0}}},
        {"an arc of another sense code", false, {{{1, 0}, {0, 1}, {0, 0}, 2}}},
        {"arcs that continue",
         false,
         {{{1, 0}, {0, 1}, {0, 0}, 1},
          {{0, 1}, {-1, 0}, {0, 0}, 1},
          {{-1, 0}, {1, 0}, {0, 0}, -1}}},
        {"a line after a lone point where it starts", true, {{{5, 5}, {6, 5}, {}, 0}}},
        {"an arc after a lone point where it starts", true, {{{5, 5}, {5, 7}, {5, 6}, -1}}},
    };
    for (const run_case_t& c : cases) {
        path_elem_t got;
        path_elem_t want;
        if (c.lone_point_first) {
            pt_t lone{5, 5};
            const elem_t point{ELEM_POINT, &lone};
            ASSERT_EQ(epath_append(&got.elem, &point), 0) << c.name;
            ASSERT_EQ(epath_append(&want.elem, &point), 0) << c.name;
        }
        for (const piece_case_t& p : c.pieces) {
            line_t line{p.start, p.end};
            arc_t arc{};
            arc.start = p.start;
            arc.end = p.end;
            arc.centre = p.centre;
            arc.radius = 1;
            arc.dir = p.dir;
            const elem_t e = p.dir == 0 ? elem_t{ELEM_LINE, &line} : elem_t{ELEM_ARC, &arc};
            EXPECT_TRUE(rbld_path_append(got.path(), e)) << c.name;
            ASSERT_EQ(epath_append(&want.elem, &e), 0) << c.name;
        }
        expect_same_vertices(*got.path(), *want.path(), c.name);
    }
}

TEST(RebuildPath, OtherKindsAreLeftToThePathsOwnAppending) {
    path_elem_t path;
    line_t line{{0, 0}, {1, 0}};
    circle_t circle{};
    circle.centre = {0, 0};
    circle.radius = 1;
    pt_t point{0, 0};
    const elem_t left[] = {
        {ELEM_CIRCLE, &circle},
        {ELEM_POINT, &point},
        {ELEM_LINE | ELEM_INT_FORM, &line},
        {ELEM_LINE, nullptr},
    };
    for (const elem_t& e : left)
        EXPECT_FALSE(rbld_path_append(path.path(), e));
    EXPECT_FALSE(rbld_path_append(nullptr, elem_t{ELEM_LINE, &line}));
    EXPECT_EQ(path.path()->count, 0);
    EXPECT_EQ(path.path()->head, nullptr);
}

} // namespace
