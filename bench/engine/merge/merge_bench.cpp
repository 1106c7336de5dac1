// Throughput of the contour merge, the contour repair and the loop builder.
//
// With Gerber files on the command line: each file is loaded into a layer through the engine's
// Gerber load, and all items of the layer are merged (every flash and stroke as its aperture
// outline, every region as its contour; dark arrays united, clear arrays removed in array
// order); prints items, outline elements, result loops, area and seconds. Before that, the
// shapes of the layer's custom apertures are merged one by one as the outline merges them
// (their loops with holes), and their count, loops and milliseconds are printed.
//
// With grid sizes (numbers) instead: synthetic boards of growing size: pads on a grid joined by
// traces, merged into their union; a zigzag contour crossing itself at every tooth, repaired;
// the sides of many nested squares, joined into loops by the loop builder (through the end
// links, or in their given order with holes by parity and duplicates dropped) and by the
// loose-element assembly; points placed against those squares as a region; the squares as a
// shape painted and traced through the shape painter.
//
// Usage: merge_bench [file.gbr ... | size ...]   (sizes 20 50 100 by default)

#include "engine/commands/commands.h"
#include "engine/element/apt_record.h"
#include "engine/element/elem_area.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/gerber/gbr_load.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/loops/loop_assembly.h"
#include "engine/loops/loop_builder.h"
#include "engine/merge/cell_scan.h"
#include "engine/merge/contour_repair.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/region_position.h"
#include "engine/merge/shape_merge.h"
#include "engine/merge/shape_painter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void add_outline(mrg2_t* g, const elem_t* e, const apt_t* apt) {
    int32_t count = 0;
    elem_t* out = nullptr;
    if (geo_apt_outline(e, apt, &count, &out) != 0)
        return;
    loop_t loop;
    (void)loop_init(&loop); // a local loop is never null
    for (int32_t i = 0; i < count; ++i)
        (void)loop_add_seg(&loop, &out[i], nullptr); // out of memory is recorded as the last status
    if (mrg2_add_loop(g, &loop, mrg2_loop_area(&loop) < 0) != 0)
        std::abort(); // a board with a pad missing would measure another one
    (void)loop_clear(&loop); // a local loop is never null
}

// n x n round pads 1.27 apart, each joined to its right and upper neighbour by a trace.
void merge_board(int n) {
    mrg2_t g{};
    (void)mrg2_init(&g); // a local context is never null
    apt_t pad{}, pen{};
    apt_init(&pad);
    apt_init(&pen);
    pad.type = pen.type = APT_ROUND;
    pad.size[0] = 0.8;
    pen.size[0] = 0.25;
    int items = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            pt_t p{i * 1.27, j * 1.27};
            elem_t flash{ELEM_POINT, &p};
            add_outline(&g, &flash, &pad);
            ++items;
            const pt_t ends[2] = {{p.x + 1.27, p.y + 0.3}, {p.x - 0.2, p.y + 1.27}};
            for (const pt_t& q : ends) {
                line_t l{p, q};
                elem_t draw{ELEM_LINE, &l};
                add_outline(&g, &draw, &pen);
                ++items;
            }
        }
    auto t0 = std::chrono::steady_clock::now();
    int32_t st = mrg2_run(&g);
    double s = seconds_since(t0);
    std::printf("merge   %4dx%-4d %8d items  %6d loops  area %10.3f  %8.3f s  %9.0f items/s%s\n", n,
                n, items, g.results.count, mrg2_loops_area(&g.results), s, items / s,
                st ? "  FAILED" : "");
    mrg2_term(&g);
}

// A saw whose teeth cross its base line: one contour crossing itself 2n times.
void repair_zigzag(int n) {
    crep_t* c = nullptr;
    if (crep_new(&c) != 0)
        std::abort(); // nothing to measure without the context
    std::vector<pt_t> pts;
    for (int i = 0; i <= n; ++i) {
        pts.push_back({i * 1.0, -1.0});
        pts.push_back({i + 0.5, 1.0});
    }
    pts.push_back({n + 1.0, 0.0});
    pts.push_back({-1.0, 0.0});
    for (size_t i = 0; i < pts.size(); ++i) {
        line_t l{pts[i], pts[(i + 1) % pts.size()]};
        elem_t e{ELEM_LINE, &l};
        if (crep_add_elem(c, &e, nullptr) != 0)
            std::abort(); // a saw with a tooth missing would measure another one
    }
    loops_t* out = nullptr;
    auto t0 = std::chrono::steady_clock::now();
    int32_t st = crep_run(c, &out);
    double s = seconds_since(t0);
    std::printf("repair  %9d teeth %8zu segs  %6d loops  %8.3f s%s\n", n, pts.size(),
                out ? out->count : 0, s, st ? "  FAILED" : "");
    crep_loops_free(out);
    (void)crep_free(c); // the context made above is never null
}

// The sides of square i, j of an n x n board (pass 1: its hole), in scrambled order.
void square_sides(int i, int j, int pass, line_t sides[4]) {
    double s = pass ? 0.4 : 1.0, x = i * 1.5 + (pass ? 0.3 : 0), y = j * 1.5 + (pass ? 0.3 : 0);
    sides[0] = {{x + s, y + s}, {x + s, y}};
    sides[1] = {{x, y}, {x + s, y}};
    sides[2] = {{x, y + s}, {x + s, y + s}};
    sides[3] = {{x, y}, {x, y + s}};
}

// The same sides in drawing order, counter-clockwise.
void square_in_order(int i, int j, int pass, line_t sides[4]) {
    line_t s[4];
    square_sides(i, j, pass, s);
    sides[0] = s[1];
    sides[1] = {s[0].end, s[0].start};
    sides[2] = {s[2].end, s[2].start};
    sides[3] = {s[3].end, s[3].start};
}

// n x n squares, each with a square hole: their sides added in scrambled order and joined
// through the end links, or in drawing order (every outer square twice) and joined in that
// order, which finds the holes by parity and drops the duplicates.
void build_loops(int n, int in_order) {
    lbld_t* b = nullptr;
    if (lbld_create(&b) != 0)
        std::abort(); // nothing to measure without the builder
    int items = 0;
    for (int pass = 0; pass < 2 + in_order; ++pass)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                line_t sides[4];
                (in_order ? square_in_order : square_sides)(i, j, pass % 2, sides);
                for (const line_t& l : sides) {
                    elem_t e{ELEM_LINE, const_cast<line_t*>(&l)};
                    if (lbld_add_elem(b, &e, nullptr) != 0)
                        std::abort(); // a board with a side missing would measure another one
                    ++items;
                }
            }
    lbld_params_t p;
    (void)lbld_params_init(&p); // a local record is never null
    p.progress_share = 0;
    p.pipeline = in_order ? 0 : 1;
    auto t0 = std::chrono::steady_clock::now();
    int32_t st = lbld_run(b, &p);
    double s = seconds_since(t0);
    int32_t clear = 0;
    for (int32_t i = 0; i < lbld_loop_count(b); ++i)
        clear += lbld_loop_at(b, i)->cls == -1;
    std::printf("loops%s %4dx%-4d %8d items  %6d loops %6d holes  %8.3f s  %9.0f items/s%s\n",
                in_order ? "/seq" : "    ", n, n, items, lbld_loop_count(b), clear, s, items / s,
                st ? "  FAILED" : "");
    (void)lbld_destroy(b); // the builder made above is never null
}

// The same board handed over side by side to the loose-element assembly, the holes' sides out
// of order, and ordered by depth.
void assemble_loops(int n) {
    std::vector<line_t> lines;
    lines.reserve(static_cast<size_t>(8 * n * n));
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                line_t sides[4];
                (pass ? square_sides : square_in_order)(i, j, pass, sides);
                lines.insert(lines.end(), sides, sides + 4);
            }
    std::vector<elem_t> elems;
    for (line_t& l : lines)
        elems.push_back({ELEM_LINE, &l});
    ldep_t* d = nullptr;
    if (ldep_new(&d) != 0)
        std::abort(); // nothing to measure without the engine
    d->percent = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < elems.size(); ++i)
        if (ldep_chain_add(d, &elems[i], static_cast<int32_t>(i)) != 0)
            std::abort(); // a board with a side missing would measure another one
    int32_t st = ldep_assemble(d);
    double s = seconds_since(t0);
    int32_t odd = 0;
    for (int32_t i = 0; i < ldep_asm_closed_count(d); ++i)
        odd += ldep_asm_closed_at(d, i)->depth % 2 != 0;
    std::printf("assemble %4dx%-4d %8zu items  %6d loops %6d odd    %8.3f s  %9.0f items/s%s\n", n,
                n, elems.size(), ldep_asm_closed_count(d), odd, s, elems.size() / s,
                st ? "  FAILED" : "");
    (void)ldep_free(d); // the engine made above is never null
}

// Points on a grid classified against a region of the board's outer squares and holes.
void region_points(int n) {
    rgnpos_t r;
    (void)rgnpos_init(&r); // a local record is never null
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                line_t sides[4];
                square_in_order(i, j, pass, sides);
                for (line_t& l : sides) {
                    elem_t e{ELEM_LINE, &l};
                    if (rgnpos_add(&r, &e, nullptr) != 0)
                        std::abort(); // a board with a side missing would measure another one
                }
            }
    const int k = 40;
    int inside = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j) {
            int32_t code = 0;
            if (rgn_classify_point_std(&r, (i + 0.5) * 1.5 * n / k, (j + 0.5) * 1.5 * n / k,
                                       &code) != 0)
                std::abort(); // a point left out would count another grid
            inside += code == RGN_INSIDE;
        }
    double s = seconds_since(t0);
    std::printf("region   %4dx%-4d %8d elems  %6d points %5d inside %8.3f s  %9.0f points/s\n", n,
                n, r.count, k * k, inside, s, k * k / s);
    (void)rgnpos_clear(&r); // a local record is never null
}

// The board's squares and holes as a shape painted through the shape painter on a 0.01 grid in
// two passes and traced back.
void paint_board(int n) {
    shape_t shape{};
    (void)shape_init(&shape); // a local shape is never null
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                line_t sides[4];
                square_in_order(i, j, pass, sides);
                const pt_t p[4] = {sides[0].start, sides[1].start, sides[2].start, sides[3].start};
                if (shape_add_polygon(&shape, pass ? 2 : 1, 4, p) != 0)
                    std::abort(); // a board with a square missing would measure another one
            }
    spaint_t* p = nullptr;
    if (spaint_new(&p) != 0)
        std::abort(); // nothing to measure without the painter
    box_t window{-0.5, -0.5, 1.5 * n + 0.5, 1.5 * n + 0.5};
    auto t0 = std::chrono::steady_clock::now();
    int32_t st = spaint_set_window(p, &window, 0.01, 1);
    if (st == 0)
        st = spaint_begin(p, 1);
    if (st == 0)
        st = spaint_items(p, &shape);
    if (st == 0)
        st = spaint_next_pass(p);
    if (st == 0)
        st = spaint_items(p, &shape);
    loops_t out;
    (void)loops_init(&out); // a local list is never null
    if (st == 0)
        st = spaint_trace(p, &out);
    double s = seconds_since(t0);
    double area = 0;
    loops_area_signed(&out, 1e-6, &area);
    std::printf("paint    %4dx%-4d %8d items  %6d loops  area %10.3f (exact %.3f)  %8.3f s%s\n", n, n,
                shape.count, out.count, area, n * n * (1.0 - 0.16), s, st ? "  FAILED" : "");
    (void)loops_clear(&out); // a local list is never null
    spaint_free(p);
    (void)shape_clear(&shape); // a local shape is never null
}

// The layer's merge: the loops so far fed with every item of a run of arrays of one polarity.
struct layer_merge_t {
    loops_t loops;
    int items;
    int64_t elements;
};

// Every figure of an item as a loop: the aperture outline of each flash and stroke, a region's
// contour.
template <typename Fn> void item_figures(lshape_t* shape, litem_t* it, Fn&& use) {
    apt_list_t* list = nullptr;
    apt_t* apt = nullptr;
    if (lshape_aptlist(shape, &list) == 0 && list)
        // Cannot fail: out is given; a missing D code leaves it null.
        (void)apt_list_find_apt(list, it->dcode, &apt);
    loop_t loop;
    (void)loop_init(&loop); // a local loop is never null
    gitem_iter_t walk{};
    bool region = litem_is_region(it);
    for (elem_t* e = litem_first_prim(&it->item, &walk); e; e = litem_next_prim(&walk)) {
        if (region) {
            (void)loop_add_seg(&loop, e, nullptr); // out of memory is recorded as the last status
            continue;
        }
        int32_t count = 0;
        elem_t* out = nullptr;
        if (!apt || geo_apt_outline(e, apt, &count, &out) != 0 || count == 0)
            continue;
        loop_t piece;
        (void)loop_init(&piece); // a local loop is never null
        for (int32_t i = 0; i < count; ++i)
            // Out of memory is recorded as the last status.
            (void)loop_add_seg(&piece, &out[i], nullptr);
        use(&piece);
        (void)loop_clear(&piece); // a local loop is never null
    }
    if (region)
        use(&loop);
    (void)loop_clear(&loop); // a local loop is never null
}

void feed_item(mrg2_t* g, lshape_t* shape, litem_t* it, bool clear, layer_merge_t* lm) {
    item_figures(shape, it, [&](loop_t* figure) {
        lm->elements += figure->count;
        double area = mrg2_loop_area(figure);
        if (area != 0)
            if (mrg2_add_loop(g, figure, (area < 0) != clear) != 0)
                std::abort(); // a layer with a figure missing would measure another one
    });
    ++lm->items;
}

// The cell scan of the layer's items in array order against the scan of the merged loops:
// cells set in one of them only.
void check_with_window_scan(const std::vector<arr_t*>& arrays, const loops_t* merged) {
    box_t b;
    (void)loops_box(merged, &b); // the merged list is never null
    // Cell centres off the 0.005 mm grid of the board's coordinates, so that no straight edge
    // runs exactly through a centre.
    b = {b.xmin - 0.5123, b.ymin - 0.5071, b.xmax + 0.5, b.ymax + 0.5};
    const double res = 0.02;
    cscan_t items{}, loops{};
    if (cscan_init(&items, &b, res) != 0 || cscan_init(&loops, &b, res) != 0) {
        cscan_term(&items);
        cscan_term(&loops);
        return;
    }
    // Fine chords, so that only cells within a few nanometres of a boundary may differ.
    items.chord_tol = loops.chord_tol = 1e-6;
    auto t0 = std::chrono::steady_clock::now();
    for (arr_t* a : arrays)
        for (litem_t* it = lshape_first(a->shape); it; it = litem_next(it))
            item_figures(a->shape, it, [&](loop_t* figure) {
                if (cscan_paint_loop(&items, figure, arr_is_clear(a)) != 0)
                    std::abort(); // a scan with a figure missing would compare another layer
            });
    double s = seconds_since(t0);
    if (cscan_paint_loops(&loops, merged) != 0)
        std::abort(); // a scan with a loop missing would compare other loops
    std::printf("  window scan at %.2f mm: %.3f s, area %.4f, %lld of %lld cells differ\n", res, s,
                cscan_area(&items), static_cast<long long>(cscan_difference(&items, &loops)),
                static_cast<long long>(cscan_cells(&items)));
    if (std::getenv("MERGE_BENCH_DIFF")) {
        int shown = 0;
        for (int32_t j = 0; j < items.plane.rows && shown < 40; ++j) {
            const span_row_t& ra = items.plane.row[j];
            const span_row_t& rb = loops.plane.row[j];
            for (int32_t c = 1; c <= items.cols && shown < 40; ++c) {
                int32_t sa = 0, sb = 0;
                span_state_at(&ra, c, &sa);
                span_state_at(&rb, c, &sb);
                if ((sa == 1) != (sb == 1)) {
                    std::printf("    diff at %.3f %.3f items %d loops %d\n",
                                b.xmin + (c - 0.5) * res, b.ymin + (j + 0.5) * res, sa, sb);
                    ++shown;
                    c += 50;
                }
            }
        }
    }
    cscan_term(&items);
    cscan_term(&loops);
}

void collect_arrays(arr_group_t* group, std::vector<arr_t*>* out) {
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        if (a->shape)
            out->push_back(a);
        if (a->sub)
            collect_arrays(a->sub, out);
    }
}

// The custom apertures' shapes of the arrays' aperture lists merged into their loops with holes,
// each list once.
void merge_custom_shapes(const std::vector<arr_t*>& arrays) {
    std::unordered_set<const apt_list_t*> lists;
    int shapes = 0, loops = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (arr_t* a : arrays) {
        apt_list_t* list = nullptr;
        if (lshape_aptlist(a->shape, &list) != 0 || !list || !lists.insert(list).second)
            continue;
        for (shape_t* shape = list->shapes.head; shape; shape = shape->next) {
            loops_t* merged = nullptr;
            if (mrg_shape_loops_with_holes(shape, &merged) != 0)
                std::abort(); // a shape left out would measure another layer
            loops += merged ? merged->count : 0;
            merge_shape_loops_free(merged);
            ++shapes;
        }
    }
    if (shapes > 0)
        std::printf("  custom apertures: %d shapes merged into %d loops, %.3f ms\n", shapes, loops,
                    seconds_since(t0) * 1e3);
}

int merge_file(const char* path) {
    if (engine_init() != 0) {
        std::printf("%s: the engine did not start\n", path);
        return 1;
    }
    gbr_load_req_t req;
    (void)gbr_load_req_init(&req); // a local record is never null
    req.source = path;
    req.layer = 1;
    auto t0 = std::chrono::steady_clock::now();
    int32_t st = gbr_load_274x(&req);
    double load = seconds_since(t0);
    layer_t* layer = nullptr;
    (void)layer_find(1, &layer); // a missing layer leaves it null
    if (st != 0 || !layer) {
        std::printf("%s: not loaded (status 0x%X)\n", path, static_cast<unsigned>(st));
        engine_term();
        return 1;
    }
    std::vector<arr_t*> arrays;
    collect_arrays(layer_root_group(layer), &arrays);
    merge_custom_shapes(arrays);
    layer_merge_t lm{};
    (void)loops_init(&lm.loops); // a member, never null
    t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < arrays.size() && st == 0;) {
        bool clear = arr_is_clear(arrays[i]);
        mrg2_t g{};
        (void)mrg2_init(&g); // a local context is never null
        for (const loop_t* l = lm.loops.head; l; l = l->next)
            if (mrg2_add_loop(&g, l, 0) != 0)
                std::abort(); // a layer with a loop missing would measure another one
        for (; i < arrays.size() && (arr_is_clear(arrays[i]) != 0) == clear; ++i)
            for (litem_t* it = lshape_first(arrays[i]->shape); it; it = litem_next(it))
                feed_item(&g, arrays[i]->shape, it, clear, &lm);
        (void)loops_clear(&lm.loops); // a member, never null
        st = mrg2_run_into(&g, &lm.loops);
        if (g.open_rings)
            std::printf("  %d rings did not close\n", g.open_rings);
        mrg2_term(&g);
    }
    double s = seconds_since(t0);
    std::printf("%s\n  load %.3f s; merge: %d items, %lld outline elements, %d loops, area %.4f, "
                "%.3f s, %.0f items/s%s\n",
                path, load, lm.items, static_cast<long long>(lm.elements), lm.loops.count,
                mrg2_loops_area(&lm.loops), s, s > 0 ? lm.items / s : 0.0, st ? "  FAILED" : "");
    if (st == 0)
        check_with_window_scan(arrays, &lm.loops);
    (void)loops_clear(&lm.loops); // a member, never null
    engine_term();
    return st != 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    int failed = 0;
    bool files = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strspn(argv[i], "0123456789") == std::strlen(argv[i])) {
            sizes.push_back(std::atoi(argv[i]));
        } else {
            files = true;
            failed |= merge_file(argv[i]);
        }
    }
    if (files && sizes.empty())
        return failed;
    if (sizes.empty())
        sizes = {20, 50, 100};
    for (int n : sizes) {
        merge_board(n);
        repair_zigzag(n * 10);
        build_loops(n, 0);
        build_loops(n, 1);
        assemble_loops(n);
        region_points(n);
        paint_board(n);
    }
    return 0;
}
