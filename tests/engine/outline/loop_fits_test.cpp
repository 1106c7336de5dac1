#include "engine/outline/loop_fits.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/commands/commands.h"
#include "engine/element/arc.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_records.h"
#include "engine/element/loop_pack.h"
#include "engine/element/path.h"
#include "engine/text/loop_smooth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
// The step of the stair-step outlines, as a trace at a micrometre grid leaves them.
constexpr double kPixel = 0.001;

// The closed stair-step outline of a circle about `centre` in about `pieces` steps, with a
// straight run along its bottom and a sharp notch on its top, so that the fit makes lines, arcs
// and corners.
std::vector<pt_t> stair_outline(pt_t centre, int pieces) {
    const int n = pieces / 4;
    const double radius = n / 2 * kPixel;
    std::vector<pt_t> pts;
    auto add = [&](pt_t p) {
        if (!pts.empty() && p.x != pts.back().x && p.y != pts.back().y)
            pts.push_back({p.x, pts.back().y}); // the step's corner
        if (pts.empty() || p.x != pts.back().x || p.y != pts.back().y)
            pts.push_back(p);
    };
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * i / n;
        double y = std::sin(a) < -0.7 ? -0.7 * radius : radius * std::sin(a);
        if (i == n / 4)
            y -= radius / 3; // the notch
        add({centre.x + std::round(radius * std::cos(a) / kPixel) * kPixel,
             centre.y + std::round(y / kPixel) * kPixel});
    }
    pts.push_back(pts.front());
    return pts;
}

// A circle of radius 0.2 mm about `centre` as `pieces` chords, close enough to it for the fit
// to make one whole circle of them.
std::vector<pt_t> chord_circle(pt_t centre, int pieces) {
    constexpr double radius = 0.2;
    std::vector<pt_t> pts;
    for (int i = 0; i < pieces; ++i) {
        const double a = 2.0 * kPi * i / pieces;
        pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    pts.push_back(pts.front());
    return pts;
}

// How the loops of a list are held: a line segment a piece, or one path element each (as a
// trace leaves them, and as a pack takes them).
enum class held_t { lines, path };

// The closed loop through the points, held as asked.
void add_loop(loops_t* loops, const std::vector<pt_t>& pts, held_t held) {
    loop_t* loop = nullptr;
    ASSERT_EQ(loops_add(loops, &loop), ST_OK);
    if (held == held_t::lines) {
        for (size_t i = 1; i < pts.size(); ++i) {
            line_t l{pts[i - 1], pts[i]};
            const elem_t e{ELEM_LINE, &l};
            ASSERT_EQ(loop_add_seg(loop, &e, nullptr), ST_OK);
        }
        return;
    }
    elem_t path{};
    ASSERT_EQ(epath_elem_init(&path), ST_OK);
    for (size_t i = 0; i < pts.size(); ++i)
        ASSERT_EQ(epath_elem_add_vertex(&path, i == 0 ? VTX_START : VTX_LINE, pts[i]), ST_OK);
    ASSERT_EQ(loop_add_seg(loop, &path, nullptr), ST_OK);
    EXPECT_EQ(epath_elem_free(&path), ST_OK);
}

// A list of closed stair-step loops of many sizes, a third of them whole circles, the same every
// time it is made; `first` numbers the first loop, so that two lists made apart differ.
void make_loops(loops_t* loops, int count, held_t held, int first = 0) {
    ASSERT_EQ(loops_init(loops), ST_OK);
    for (int k = first; k < first + count; ++k) {
        // Sizes spread so that the longest loop is neither first nor last in the list.
        const int pieces = 80 + ((k * 37) % count) * 40 + (k == first + count / 2 ? 4000 : 0);
        const pt_t centre{k * 3.0, (k % 5) * 2.0};
        add_loop(loops,
                 k % 3 == 0 ? chord_circle(centre, 400 + pieces) : stair_outline(centre, pieces),
                 held);
    }
}

bool same_point(pt_t a, pt_t b) {
    return a.x == b.x && a.y == b.y;
}

// Whether two elements are the same bit for bit, kind and every number of their records.
std::string difference(const elem_t* a, const elem_t* b) {
    if (elem_kind(a->flags) != elem_kind(b->flags))
        return "kinds differ";
    switch (elem_kind(a->flags)) {
    case ELEM_LINE: {
        const auto* p = static_cast<const line_t*>(a->data);
        const auto* q = static_cast<const line_t*>(b->data);
        return same_point(p->start, q->start) && same_point(p->end, q->end) ? "" : "line";
    }
    case ELEM_ARC: {
        const auto* p = static_cast<const arc_t*>(a->data);
        const auto* q = static_cast<const arc_t*>(b->data);
        const bool same = same_point(p->start, q->start) && same_point(p->end, q->end) &&
                          same_point(p->mid, q->mid) && same_point(p->centre, q->centre) &&
                          p->radius == q->radius && p->dir == q->dir &&
                          p->start_angle == q->start_angle && p->end_angle == q->end_angle;
        return same ? "" : "arc";
    }
    case ELEM_CIRCLE: {
        const auto* p = static_cast<const circle_t*>(a->data);
        const auto* q = static_cast<const circle_t*>(b->data);
        return same_point(p->centre, q->centre) && p->radius == q->radius &&
                       p->dir_code == q->dir_code
                   ? ""
                   : "circle";
    }
    default:
        return "an unexpected kind";
    }
}

// The tolerance set the command makes of the host's values for the isolation contour's first
// pass: lines within 0.001 mm, arcs within 0.00001 mm, the engine's other defaults.
tol_t contour_tolerances() {
    plexam_outline_t o{};
    outline_init(&o);
    return tol_t{0.001,         0.00001,        0.00001,      o.smooth_arc_max,
                 o.arc_to_line, o.outline_grid, o.delete_size};
}

// The two lists the same loops in the same order, element for element, and a real fit: the
// steps merged to fewer than half of the `segments` they came from and whole circles found (each
// fit's circle is a record of its thread's): a list that kept its pieces would prove nothing.
void expect_same_loops(const loops_t& alone, const loops_t& shared, const std::string& what,
                       int64_t segments) {
    ASSERT_EQ(shared.count, alone.count) << what;
    int k = 0;
    int64_t fitted = 0;
    int circles = 0;
    for (loop_t *a = alone.head, *b = shared.head; a && b; a = a->next, b = b->next, ++k) {
        ASSERT_EQ(b->count, a->count) << what << ", loop " << k;
        fitted += a->count;
        circles += a->count == 1 && seg_kind(a->head) == ELEM_CIRCLE;
        int i = 0;
        for (seg_t *s = a->head, *t = b->head; s && t; s = s->next, t = t->next, ++i)
            ASSERT_EQ(difference(s->elem, t->elem), "")
                << what << ", loop " << k << ", segment " << i;
    }
    EXPECT_LT(fitted * 2, segments) << what;
    EXPECT_GT(circles, 0) << what;
}

// The pieces of every loop of the list, a path's parts counted.
int64_t pieces_of(const loops_t& loops) {
    int64_t n = 0;
    for (const loop_t* loop = loops.head; loop; loop = loop->next)
        for (const seg_t* s = loop->head; s; s = s->next) {
            if (elem_kind(s->elem->flags) != ELEM_PATH) {
                ++n;
                continue;
            }
            elem_t path = *s->elem;
            for (elem_t* part = elem_first_part(&path); part; part = elem_next_part(&path))
                ++n;
        }
    return n;
}

// Fits made by otr_fit_loops against each loop fitted in turn by the smoothing itself, on lists
// too small to share and large enough to be shared with helper threads where the process has
// more than one processor: the same loops in the same order, element for element.
TEST(LoopFits, ListsComeOutAsEachLoopFittedInTurn) {
    for (const int count : {3, 60}) {
        loops_t alone{}, shared{};
        make_loops(&alone, count, held_t::lines);
        make_loops(&shared, count, held_t::lines);
        tol_t tol = contour_tolerances();
        int64_t segments = 0;
        for (loop_t* loop = alone.head; loop; loop = loop->next) {
            segments += loop->count;
            ASSERT_EQ(loop_smooth_inplace(&tol, loop), ST_OK);
        }
        const tol_t before = tol;
        otr_fit_loops(&tol, &shared);
        EXPECT_EQ(tol.line_tol, before.line_tol);
        EXPECT_EQ(tol.arc_tol, before.arc_tol);
        expect_same_loops(alone, shared, std::to_string(count) + " loops", segments);
        EXPECT_EQ(loops_clear(&alone), ST_OK);
        EXPECT_EQ(loops_clear(&shared), ST_OK);
    }
}

// A traced item's loops: packed path loops, loops the pack holds as they are, and loops of the
// list beside the pack, fitted with their rebuild on the fitting threads, against the pack
// unpacked in front of the list and each loop fitted in turn.
TEST(LoopFits, PackedLoopsComeOutAsUnpackedAndFittedInTurn) {
    for (const int count : {3, 60}) {
        auto make = [count](lpack_t* pack, loops_t* list) {
            loops_t packed{};
            make_loops(&packed, count, held_t::path);
            loops_t held{};
            make_loops(&held, 2, held_t::lines, count); // the pack holds these as they are
            dlist_move_run(&held, held.head, held.tail, held.count, &packed);
            ASSERT_EQ(lpack_take(pack, &packed), ST_OK);
            ASSERT_EQ(packed.count, 0);
            make_loops(list, 4, held_t::path, count + 2);
        };
        lpack_t alone_pack, shared_pack;
        loops_t alone{}, shared{};
        make(&alone_pack, &alone);
        make(&shared_pack, &shared);
        ASSERT_EQ(lpack_unpack_front(&alone_pack, &alone), ST_OK);
        const int64_t segments = pieces_of(alone);
        tol_t tol = contour_tolerances();
        for (loop_t* loop = alone.head; loop; loop = loop->next)
            ASSERT_EQ(loop_smooth_inplace(&tol, loop), ST_OK);
        ASSERT_EQ(otr_fit_packed(&tol, &shared_pack, &shared), ST_OK);
        EXPECT_EQ(lpack_left(&shared_pack), 0u);
        expect_same_loops(alone, shared, std::to_string(count) + " packed loops", segments);
        EXPECT_EQ(loops_clear(&alone), ST_OK);
        EXPECT_EQ(loops_clear(&shared), ST_OK);
    }
}

// With a block of memory refused anywhere in the rebuild and the fit, the packed fit fails or
// succeeds whole: ST_NO_MEMORY (a loop it could not rebuild left out, none left half made) or 0,
// every loop it hands back holding its segments, nothing leaked (the sanitizer build finds any
// block left). With faults set the fit stays on the calling thread, so each run refuses the same
// request.
TEST(LoopFits, RefusedMemoryLeavesWholeLoopsOrNone) {
    auto make = [](lpack_t* pack, loops_t* list) {
        loops_t packed{};
        make_loops(&packed, 6, held_t::path);
        ASSERT_EQ(lpack_take(pack, &packed), ST_OK);
        make_loops(list, 2, held_t::path, 6);
    };
    tol_t tol = contour_tolerances();
    lpack_t counted_pack;
    loops_t counted{};
    make(&counted_pack, &counted);
    mem_fail_nth(1 << 30); // counts the blocks without refusing any
    ASSERT_EQ(otr_fit_packed(&tol, &counted_pack, &counted), ST_OK);
    const int32_t blocks = mem_fail_counted();
    mem_fail_nth(0);
    EXPECT_EQ(loops_clear(&counted), ST_OK);
    ASSERT_GT(blocks, 8);
    int failed = 0;
    for (const int32_t nth : {1, 2, 3, blocks / 8, blocks / 3, blocks / 2, blocks - 1, blocks}) {
        lpack_t pack;
        loops_t list{};
        make(&pack, &list);
        mem_fail_nth(nth);
        const int32_t status = otr_fit_packed(&tol, &pack, &list);
        mem_fail_nth(0);
        sig_cancel_set(0); // a refused block asks the command to stop
        EXPECT_TRUE(status == ST_OK || status == ST_NO_MEMORY) << "block " << nth;
        failed += status == ST_NO_MEMORY;
        EXPECT_LE(list.count, 8) << "block " << nth;
        for (const loop_t* loop = list.head; loop; loop = loop->next)
            EXPECT_GT(loop->count, 0) << "block " << nth;
        EXPECT_EQ(lpack_left(&pack), 0u);
        EXPECT_EQ(loops_clear(&list), ST_OK);
    }
    EXPECT_GT(failed, 0); // the rebuild's own blocks were among those refused
}

// An empty list and a list of empty loops pass through unchanged.
TEST(LoopFits, EmptyListsAndLoopsStayEmpty) {
    tol_t tol = contour_tolerances();
    loops_t loops{};
    ASSERT_EQ(loops_init(&loops), ST_OK);
    otr_fit_loops(&tol, &loops);
    EXPECT_EQ(loops.count, 0);
    loop_t* empty = nullptr;
    ASSERT_EQ(loops_add(&loops, &empty), ST_OK);
    otr_fit_loops(&tol, &loops);
    ASSERT_EQ(loops.count, 1);
    EXPECT_EQ(loops.head->count, 0);
    EXPECT_EQ(loops_clear(&loops), ST_OK);
}

} // namespace
