// The loop builder on the board outlines of the corpus (the Edge_Cuts layers of the KiCad
// boards): the drawn pieces, then the same pieces scrambled so that nothing closes in drawing
// order, then pieces of them overlapping, must give the same loops.

#include "engine/base/switches.h"
#include "engine/commands/commands.h"
#include "engine/element/elem_area.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_reverse.h"
#include "engine/gerber/gbr_load.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/loops/loop_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Copies of every primitive of the layer's items, in drawing order.
std::vector<elem_t> outline_pieces(const std::string& path) {
    std::vector<elem_t> out;
    EXPECT_EQ(0, engine_init());
    gbr_load_req_t req;
    EXPECT_EQ(0, gbr_load_req_init(&req));
    req.source = path.c_str();
    req.layer = 1;
    EXPECT_EQ(gbr_load_274x(&req), 0);
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(1, &layer));
    for (lshape_t* s = layer ? lshape_first_live(&layer->shapes) : nullptr; s;
         s = lshape_next_live(s))
        for (litem_t* it = lshape_first(s); it; it = litem_next(it)) {
            gitem_iter_t walk{};
            for (elem_t* e = litem_first_prim(&it->item, &walk); e; e = litem_next_prim(&walk)) {
                elem_t copy{};
                if (elem_kind(e->flags) != ELEM_POINT && elem_copy(e->flags, e->data, &copy) == 0)
                    out.push_back(copy);
            }
        }
    engine_term();
    return out;
}

struct outcome_t {
    int32_t loops = 0, dark = 0, open = 0;
    std::vector<double> areas; // sorted
};

outcome_t build(const std::vector<elem_t>& pieces) {
    outcome_t r;
    lbld_t* b = nullptr;
    EXPECT_EQ(0, lbld_create(&b));
    for (const elem_t& e : pieces)
        EXPECT_EQ(0, lbld_add_elem(b, &e, nullptr));
    lbld_params_t p;
    EXPECT_EQ(0, lbld_params_init(&p));
    p.tol = 0.001;
    EXPECT_EQ(0, lbld_run(b, &p));
    r.loops = lbld_loop_count(b);
    r.open = lbld_open_count(b);
    for (int32_t i = 0; i < r.loops; ++i) {
        const lbld_loop_t* l = lbld_loop_at(b, i);
        r.dark += l->cls == 1;
        area_acc_t acc;
        EXPECT_EQ(0, area_acc_init(&acc));
        for (const seg_t* s = l->loop.head; s; s = s->next)
            EXPECT_EQ(0, area_acc_add(&acc, s->elem));
        double a = 0;
        EXPECT_EQ(0, area_acc_result(&acc, &a));
        r.areas.push_back(a);
    }
    std::sort(r.areas.begin(), r.areas.end());
    EXPECT_EQ(0, lbld_destroy(b));
    return r;
}

void expect_same(const outcome_t& a, const outcome_t& b, double area_tol) {
    EXPECT_EQ(a.loops, b.loops);
    EXPECT_EQ(a.dark, b.dark);
    EXPECT_EQ(a.open, b.open);
    ASSERT_EQ(a.areas.size(), b.areas.size());
    for (size_t i = 0; i < a.areas.size(); ++i)
        EXPECT_NEAR(a.areas[i], b.areas[i], area_tol * std::max(1.0, a.areas[i]));
}

// Copies with every second piece reversed, the order interleaved from both ends.
std::vector<elem_t> scrambled(const std::vector<elem_t>& pieces) {
    std::vector<elem_t> out;
    auto take = [&](const elem_t& e) {
        elem_t copy{};
        EXPECT_EQ(0, elem_copy(e.flags, e.data, &copy));
        if (out.size() % 2 == 0) {
            EXPECT_EQ(0, elem_reverse(copy.flags, copy.data));
        }
        out.push_back(copy);
    };
    for (size_t lo = 0, hi = pieces.size(); lo < hi;) {
        take(pieces[lo++]);
        if (lo < hi)
            take(pieces[--hi]);
    }
    return out;
}

// Every straight piece longer than 1 mm cut in two pieces that overlap by 0.1 mm, the second
// moved sideways by 0.5 um: neither end of the cut meets the other, each lies on the other.
std::vector<line_t> overlapped_lines(const std::vector<elem_t>& pieces, std::vector<elem_t>* out) {
    std::vector<line_t> lines;
    for (const elem_t& e : pieces) {
        const auto* l = static_cast<const line_t*>(e.data);
        double dx = 0, dy = 0, len = 0;
        if (elem_kind(e.flags) == ELEM_LINE) {
            dx = l->end.x - l->start.x;
            dy = l->end.y - l->start.y;
            len = std::hypot(dx, dy);
        }
        if (len <= 1) {
            out->push_back(e);
            continue;
        }
        pt_t m{l->start.x + dx / 2, l->start.y + dy / 2};
        pt_t over{dx / len * 0.05, dy / len * 0.05}, side{-dy / len * 5e-4, dx / len * 5e-4};
        lines.push_back({l->start, {m.x + over.x, m.y + over.y}});
        lines.push_back({{m.x - over.x + side.x, m.y - over.y + side.y}, l->end});
    }
    return lines;
}

TEST(LoopBuilderCorpus, OutlinesGiveTheSameLoopsHoweverTheyAreDrawn) {
    namespace fs = std::filesystem;
    const fs::path kicad = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::exists(kicad))
        GTEST_SKIP() << "corpus not found at " << kicad;
    int32_t boards = 0;
    for (const auto& board : fs::directory_iterator(kicad))
        for (const auto& f : fs::directory_iterator(board.path() / "rs274x")) {
            if (f.path().filename().string().find("Edge_Cuts") == std::string::npos)
                continue;
            SCOPED_TRACE(f.path().filename().string());
            std::vector<elem_t> pieces = outline_pieces(f.path().string());
            ASSERT_FALSE(pieces.empty());
            outcome_t drawn = build(pieces);
            EXPECT_GE(drawn.loops, 1);
            EXPECT_EQ(drawn.open, 0);
            std::vector<elem_t> mixed = scrambled(pieces);
            expect_same(drawn, build(mixed), 1e-9);
            for (elem_t& e : mixed)
                elem_free_data(e.flags, e.data);
            std::vector<elem_t> rest;
            std::vector<line_t> lines = overlapped_lines(pieces, &rest);
            for (line_t& l : lines)
                rest.push_back({ELEM_LINE, &l});
            // The overlap is cut back to one joint: the areas agree to the sideways step.
            expect_same(drawn, build(rest), 1e-3);
            for (elem_t& e : pieces)
                elem_free_data(e.flags, e.data);
            ++boards;
        }
    EXPECT_GT(boards, 0);
}

} // namespace
