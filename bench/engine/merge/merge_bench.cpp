// Throughput of the contour merge, the contour repair and the loop builder on synthetic boards
// of growing size: pads on a grid joined by traces, merged into their union; a zigzag contour
// crossing itself at every tooth, repaired; the sides of many nested squares, joined into loops.
// Prints items, result loops and seconds per case.
//
// Usage: merge_bench [size...]   (grid sizes; 20 50 100 by default)

#include "engine/element/apt_record.h"
#include "engine/element/loop.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/loops/loop_builder.h"
#include "engine/merge/contour_repair.h"
#include "engine/merge/mrg2.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    loop_init(&loop);
    for (int32_t i = 0; i < count; ++i)
        loop_add_seg(&loop, &out[i], nullptr);
    mrg2_add_loop(g, &loop, mrg2_loop_area(&loop) < 0);
    loop_clear(&loop);
}

// n x n round pads 1.27 apart, each joined to its right and upper neighbour by a trace.
void merge_board(int n) {
    mrg2_t g{};
    mrg2_init(&g);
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
    crep_new(&c);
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
        crep_add_elem(c, &e, nullptr);
    }
    loops_t* out = nullptr;
    auto t0 = std::chrono::steady_clock::now();
    int32_t st = crep_run(c, &out);
    double s = seconds_since(t0);
    std::printf("repair  %9d teeth %8zu segs  %6d loops  %8.3f s%s\n", n, pts.size(),
                out ? out->count : 0, s, st ? "  FAILED" : "");
    crep_loops_free(out);
    crep_free(c);
}

// n x n squares, each with a square hole, their sides added in scrambled order.
void build_loops(int n) {
    lbld_t* b = nullptr;
    lbld_create(&b);
    int items = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double s = pass ? 0.4 : 1.0, x = i * 1.5 + (pass ? 0.3 : 0),
                       y = j * 1.5 + (pass ? 0.3 : 0);
                const line_t sides[4] = {{{x + s, y + s}, {x + s, y}},
                                         {{x, y}, {x + s, y}},
                                         {{x, y + s}, {x + s, y + s}},
                                         {{x, y}, {x, y + s}}};
                for (const line_t& l : sides) {
                    elem_t e{ELEM_LINE, const_cast<line_t*>(&l)};
                    lbld_add_elem(b, &e, nullptr);
                    ++items;
                }
            }
    lbld_params_t p;
    lbld_params_init(&p);
    p.progress_share = 0;
    auto t0 = std::chrono::steady_clock::now();
    int32_t st = lbld_run(b, &p);
    double s = seconds_since(t0);
    std::printf("loops   %4dx%-4d %8d items  %6d loops  %8.3f s  %9.0f items/s%s\n", n, n, items,
                lbld_loop_count(b), s, items / s, st ? "  FAILED" : "");
    lbld_destroy(b);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {20, 50, 100};
    for (int n : sizes) {
        merge_board(n);
        repair_zigzag(n * 10);
        build_loops(n);
    }
    return 0;
}
