// The window scan: figures painted into crossing planes, labelled with their sources and traced
// back into contours made of pieces of those sources, checked against the graph merge.

#include "engine/element/apt_record.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/mrg2_strokes.h"
#include "engine/merge/window_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The round aperture of the given diameter.
apt_t round_apt(double diameter) {
    apt_t apt;
    apt_init(&apt);
    apt.type = APT_ROUND;
    apt.size[0] = diameter;
    return apt;
}

// Each track stroked with the aperture into both merges.
template <size_t N>
void stroke_both(mrg2_t* scan, mrg2_t* graph, const line_t (&tracks)[N], const apt_t* apt) {
    for (line_t l : tracks) {
        elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(mrg2_add_elem_stroke(scan, &e, apt, 0), 0);
        ASSERT_EQ(mrg2_add_elem_stroke(graph, &e, apt, 0), 0);
    }
}

struct figure_t {
    int32_t polarity;
    std::vector<line_t> lines;
    std::vector<circle_t> circles;
};

figure_t square(int32_t polarity, double x0, double y0, double x1, double y1) {
    figure_t f{polarity, {}, {}};
    pt_t p[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i)
        f.lines.push_back(line_t{p[i], p[(i + 1) % 4]});
    return f;
}

void paint(wscan_t* w, const figure_t& f) {
    wscan_poly_begin(w, f.polarity);
    for (line_t l : f.lines) {
        elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(wscan_poly_add(w, &e), 0);
    }
    for (circle_t c : f.circles) {
        elem_t e{ELEM_CIRCLE, &c};
        ASSERT_EQ(wscan_poly_add(w, &e), 0);
    }
    ASSERT_EQ(wscan_poly_end(w), 0);
}

// Bands of figures (a band of one polarity each), then the tag pass and the trace.
int32_t scan(const std::vector<std::vector<figure_t>>& bands, const std::vector<int32_t>& pol,
             box_t window, loops_t* out) {
    wscan_t* w = nullptr;
    EXPECT_EQ(wscan_new(&w), 0);
    w->params.progress = 0;
    wscan_set_window(w, &window);
    for (size_t b = 0; b < bands.size(); ++b) {
        wscan_band(w, pol[b]);
        for (const figure_t& f : bands[b])
            paint(w, f);
        wscan_flush(w);
    }
    EXPECT_EQ(wscan_tags_on(w), 0);
    for (size_t b = 0; b < bands.size(); ++b) {
        w->band_polarity = pol[b];
        for (const figure_t& f : bands[b])
            paint(w, f);
    }
    wscan_tags_off(w);
    int32_t st = wscan_trace(w, out);
    wscan_free(w);
    return st;
}

int32_t kinds_in(const loop_t* loop, uint32_t kind) {
    int32_t n = 0;
    for (seg_t* s = loop->head; s; s = s->next)
        n += elem_kind(s->elem->flags) == kind;
    return n;
}

TEST(WindowScan, SquareTracesBackIntoItsFourSides) {
    // Corners off the grid and on it: the contour is the square's own four lines.
    for (double off : {0.0, 0.0033}) {
        loops_t loops;
        ASSERT_EQ(loops_init(&loops), 0);
        ASSERT_EQ(scan({{square(1, 1 + off, 1 + off, 3 + off, 2 + off)}}, {1}, box_t{0, 0, 4, 4},
                       &loops),
                  0);
        ASSERT_EQ(loops.count, 1) << off;
        EXPECT_NEAR(std::fabs(mrg2_loop_area(loops.head)), 2.0, 1e-6) << off;
        EXPECT_EQ(kinds_in(loops.head, ELEM_LINE), loops.head->count) << off;
        EXPECT_LE(loops.head->count, 5) << off;
        (void)loops_clear(&loops);
    }
}

TEST(WindowScan, ClearFiguresCutHolesAndAClearBandFirstPaintsNothing) {
    loops_t loops;
    ASSERT_EQ(loops_init(&loops), 0);
    // A clear band before any dark band opens no planes: its figure changes nothing.
    ASSERT_EQ(scan({{square(1, 0.5, 0.5, 1.5, 1.5)},
                    {square(1, 1, 1, 3, 3)},
                    {square(1, 1.5, 1.5, 2.5, 2.5)}},
                   {2, 1, 2}, box_t{0, 0, 4, 4}, &loops),
              0);
    ASSERT_EQ(loops.count, 2);
    double total = std::fabs(mrg2_loop_area(loops.head)) - std::fabs(mrg2_loop_area(loops.head->next));
    EXPECT_NEAR(std::fabs(total), 3.0, 1e-6);
    (void)loops_clear(&loops);
}

TEST(WindowScan, TheProbeStopsAtItsPointOnly) {
    // A square on grid lines passes its corner (1, 1); the probe elsewhere is never met.
    for (pt_t at : {pt_t{1, 1}, pt_t{0.5, 0.5}}) {
        wscan_t* w = nullptr;
        ASSERT_EQ(wscan_new(&w), 0);
        w->params.progress = 0;
        box_t win{0, 0, 4, 4};
        wscan_set_window(w, &win);
        wscan_set_probe(w, at);
        figure_t f = square(1, 1, 1, 3, 2);
        wscan_band(w, 1);
        paint(w, f);
        wscan_flush(w);
        ASSERT_EQ(wscan_tags_on(w), 0);
        paint(w, f);
        wscan_tags_off(w);
        loops_t loops;
        ASSERT_EQ(loops_init(&loops), 0);
        int32_t before = wscan_probe_hits();
        ASSERT_EQ(wscan_trace(w, &loops), 0);
        EXPECT_EQ(wscan_probe_hits() > before, at.x == 1) << at.x;
        (void)loops_clear(&loops);
        wscan_free(w);
    }
}

TEST(WindowScan, NoFiguresGiveNoContour) {
    loops_t loops;
    ASSERT_EQ(loops_init(&loops), 0);
    ASSERT_EQ(scan({{}}, {1}, box_t{0, 0, 1, 1}, &loops), 0);
    EXPECT_EQ(loops.count, 0);
}

// Overlapping discs and squares: the traced union agrees with the graph merge's area within
// the grid's tolerance, and the discs come back as arcs of their own circles.
TEST(WindowScan, UnionOfDiscsAndSquaresAgreesWithTheGraphMerge) {
    struct case_t {
        std::vector<figure_t> figs;
    };
    auto disc = [](double x, double y, double r) {
        return figure_t{1, {}, {circle_t{1, {x, y}, r}}};
    };
    const std::vector<case_t> cases = {
        {{disc(1, 1, 0.5), disc(1.6, 1.1, 0.4)}},
        {{disc(2, 2, 0.75), square(1, 2, 1.7, 3.2, 2.3)}},
        {{square(1, 0.3, 0.3, 1.3, 1.3), square(1, 0.8, 0.9, 2.1, 1.6)}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        loops_t traced;
        ASSERT_EQ(loops_init(&traced), 0);
        ASSERT_EQ(scan({cases[i].figs}, {1}, box_t{0, 0, 4, 4}, &traced), 0);
        mrg2_t m;
        ASSERT_EQ(mrg2_init(&m), 0);
        for (const figure_t& f : cases[i].figs) {
            for (line_t l : f.lines) {
                elem_t e{ELEM_LINE, &l};
                ASSERT_EQ(mrg2_add_elem(&m, &e, 0), 0);
            }
            for (circle_t c : f.circles) {
                elem_t e{ELEM_CIRCLE, &c};
                ASSERT_EQ(mrg2_add_elem(&m, &e, 0), 0);
            }
        }
        ASSERT_EQ(mrg2_run(&m), 0);
        ASSERT_EQ(traced.count, m.results.count) << i;
        // Within half a grid step (0.01) along boundaries shorter than 10 mm.
        EXPECT_NEAR(std::fabs(mrg2_loops_area(&traced)), std::fabs(mrg2_loops_area(&m.results)),
                    10 * 0.005)
            << i;
        int32_t arcs = 0;
        for (loop_t* l = traced.head; l; l = l->next)
            arcs += kinds_in(l, ELEM_ARC);
        EXPECT_EQ(arcs > 0, !cases[i].figs[0].circles.empty()) << i;
        mrg2_term(&m);
        (void)loops_clear(&traced);
    }
}

} // namespace

namespace {

// Round strokes: wide ones in a small box go to the window scan, which hands back the outer
// outline of their union; the same strokes as outlines through the graph merge agree on it.
TEST(WindowScanStrokes, WideStrokesInASmallBoxGiveTheirOuterOutline) {
    apt_t apt = round_apt(0.3);
    const line_t tracks[] = {{{1, 1}, {3, 1}}, {{3, 1}, {3, 2.5}}, {{2.9, 2.4}, {1.2, 2.6}}};
    mrg2_t scan, graph;
    ASSERT_EQ(mrg2_init(&scan), 0);
    ASSERT_EQ(mrg2_init(&graph), 0);
    stroke_both(&scan, &graph, tracks, &apt);
    ASSERT_EQ(mrg2_try_scan(&scan), 1);
    ASSERT_EQ(mrg2_run(&scan), 0);
    // A plain source sends the strokes to the graph merge as outlines.
    line_t dot{{10, 10}, {10, 10}};
    elem_t d{ELEM_LINE, &dot};
    ASSERT_EQ(mrg2_add_elem(&graph, &d, 0), 0); // a line of no length: dropped
    ASSERT_EQ(mrg2_try_scan(&graph), 1);         // nothing usable was added
    apt_t thin = apt;
    thin.size[0] = 0.02;
    line_t extra{{1, 1}, {1.5, 1}};
    elem_t x{ELEM_LINE, &extra};
    ASSERT_EQ(mrg2_add_elem_stroke(&graph, &x, &thin, 0), 0);
    ASSERT_EQ(mrg2_try_scan(&graph), 0);
    ASSERT_EQ(mrg2_run(&graph), 0);
    ASSERT_EQ(scan.results.count, 1);
    double outer_graph = 0;
    for (loop_t* l = graph.results.head; l; l = l->next)
        outer_graph = std::fmax(outer_graph, mrg2_loop_area(l));
    EXPECT_NEAR(std::fabs(mrg2_loop_area(scan.results.head)), outer_graph, 0.01 * 12);
    mrg2_term(&scan);
    mrg2_term(&graph);
}

TEST(WindowScanStrokes, UsableFormsOfElements) {
    line_t chord{};
    elem_t use{};
    line_t point_line{{1, 1}, {1, 1 + 5e-11}};
    elem_t pl{ELEM_LINE, &point_line};
    EXPECT_FALSE(mrg2_elem_usable(&pl, &chord, &use));
    arc_t tiny{};
    tiny.start = {0, 0};
    tiny.end = {1e-7, 0};
    tiny.radius = 5e-7;
    elem_t ta{ELEM_ARC, &tiny};
    ASSERT_TRUE(mrg2_elem_usable(&ta, &chord, &use));
    EXPECT_EQ(elem_kind(use.flags), ELEM_LINE);
    EXPECT_EQ(chord.end.x, 1e-7);
    circle_t small{1, {0, 0}, 5e-7};
    elem_t sc{ELEM_CIRCLE, &small};
    EXPECT_FALSE(mrg2_elem_usable(&sc, &chord, &use));
}

} // namespace

namespace {

// The crossings a figure leaves in the accumulated planes, as (line, signed offset) pairs.
std::vector<std::pair<int32_t, int32_t>> crossings(wscan_planes_t* p) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t c = p->first_col; c <= p->last_col; ++c)
        for (int32_t k = 0; k < wscan_col(p, c)->count; ++k)
            out.emplace_back(c, wscan_col(p, c)->edge[k]);
    for (int32_t r = p->first_row; r <= p->last_row; ++r)
        for (int32_t k = 0; k < wscan_row(p, r)->count; ++k)
            out.emplace_back(100000 + r, wscan_row(p, r)->edge[k]);
    return out;
}

std::vector<std::pair<int32_t, int32_t>> painted(const std::vector<figure_t>& figs) {
    wscan_t* w = nullptr;
    EXPECT_EQ(wscan_new(&w), 0);
    box_t win{0, 0, 1, 1};
    wscan_set_window(w, &win);
    wscan_band(w, 1);
    for (const figure_t& f : figs)
        paint(w, f);
    wscan_flush(w);
    auto out = crossings(&w->a);
    wscan_free(w);
    return out;
}

figure_t reversed(figure_t f) {
    std::vector<line_t> back;
    for (auto it = f.lines.rbegin(); it != f.lines.rend(); ++it)
        back.push_back(line_t{it->end, it->start});
    f.lines = back;
    return f;
}

TEST(WindowScanPaint, CrossingsOfFigures) {
    // A square on grid lines: the grid line of each side holds a start and an end at the
    // side's ends (offsets from the window's corner plus one).
    auto on_grid = painted({square(1, 0.2, 0.3, 0.5, 0.6)});
    const std::pair<int32_t, int32_t> left_start{20, 300001}, left_end{20, -600001};
    const std::pair<int32_t, int32_t> bottom_start{100000 + 30, 200001};
    EXPECT_NE(std::find(on_grid.begin(), on_grid.end(), left_start), on_grid.end());
    EXPECT_NE(std::find(on_grid.begin(), on_grid.end(), left_end), on_grid.end());
    EXPECT_NE(std::find(on_grid.begin(), on_grid.end(), bottom_start), on_grid.end());
    // Either direction gives the same runs.
    figure_t tilted{1, {{{0.1, 0.1}, {0.8, 0.25}}, {{0.8, 0.25}, {0.4, 0.9}}, {{0.4, 0.9}, {0.1, 0.1}}}, {}};
    EXPECT_EQ(painted({tilted}), painted({reversed(tilted)}));
    // Two points are not a figure; a clear figure outside the dark area changes nothing; a
    // clear figure inside removes its area.
    figure_t two{1, {{{0.1, 0.1}, {0.7, 0.7}}}, {}};
    EXPECT_TRUE(painted({two}).empty());
    EXPECT_EQ(painted({tilted, square(2, 0.85, 0.85, 0.95, 0.95)}), painted({tilted}));
    EXPECT_NE(painted({tilted, square(2, 0.4, 0.3, 0.5, 0.4)}), painted({tilted}));
}

TEST(WindowScanPaint, TagPassLabelsTheCrossingsOfEachElement) {
    wscan_t* w = nullptr;
    ASSERT_EQ(wscan_new(&w), 0);
    box_t win{0, 0, 1, 1};
    wscan_set_window(w, &win);
    wscan_band(w, 1);
    figure_t f = square(1, 0.213, 0.317, 0.552, 0.648);
    paint(w, f);
    wscan_flush(w);
    ASSERT_EQ(wscan_tags_on(w), 0);
    paint(w, f);
    paint(w, f); // labelled again: the later label wins, each side's crossings one source
    wscan_tags_off(w);
    int32_t labelled = 0, total = 0;
    for (int32_t c = w->a.first_col; c <= w->a.last_col; ++c) {
        span_row_t* col = wscan_col(&w->a, c);
        for (int32_t k = 0; k < col->count; ++k) {
            ++total;
            const elem_t* src = wscan_tag_elem(w, col->tag[k]);
            ASSERT_NE(src, nullptr);
            const auto* l = static_cast<const line_t*>(src->data);
            // Column crossings lie on the bottom or top side.
            EXPECT_DOUBLE_EQ(l->start.y, l->end.y);
            labelled += col->tag[k] > 4; // from the second tag pass
        }
    }
    EXPECT_GT(total, 0);
    EXPECT_EQ(labelled, total);
    wscan_free(w);
}

TEST(Mrg2Dump, SegmentCrossingPoints) {
    pt_t pts[2];
    EXPECT_EQ(mrg2_seg_points({{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, pts), 1);
    EXPECT_NEAR(pts[0].x, 1, 1e-12);
    // Touching with the end of one on the other: that end only.
    EXPECT_EQ(mrg2_seg_points({{0, 0}, {2, 0}}, {{1, 0}, {1, 1}}, pts), 1);
    EXPECT_EQ(pts[0].x, 1);
    EXPECT_EQ(mrg2_seg_points({{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, pts), 0);
    testing::internal::CaptureStdout();
    mrg2_cross_dump({{0, 0}, {1, 0}}, {{0, 1}, {1, 1}});
    mrg2_cross_dump({{0, 0}, {2, 2}}, {{0, 2}, {2, 0}});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(" cross point is none.\n"), std::string::npos);
    EXPECT_NE(printed.find(" t[0] ="), std::string::npos);
    int32_t flag = 1;
    mrg2_break(&flag);
    EXPECT_EQ(flag, 0);
}

} // namespace

namespace {

// A ring of tracks round a hole, and a track apart from it inside the same box: the outer
// outline of the ring alone comes back, counter-clockwise like every outer loop of the merge.
TEST(WindowScanStrokes, OnlyTheLargestOuterOutlineIsReturned) {
    apt_t apt = round_apt(0.2);
    const line_t tracks[] = {{{1, 1}, {3, 1}}, {{3, 1}, {3, 3}}, {{3, 3}, {1, 3}},
                             {{1, 3}, {1, 1}}, {{4, 4}, {4.5, 4}}};
    mrg2_t scan, graph;
    ASSERT_EQ(mrg2_init(&scan), 0);
    ASSERT_EQ(mrg2_init(&graph), 0);
    stroke_both(&scan, &graph, tracks, &apt);
    ASSERT_EQ(mrg2_run(&scan), 0);
    ASSERT_EQ(mrg2_try_scan(&graph), 1);
    ASSERT_EQ(scan.results.count, 1);
    // The outer square with round corners: 2.2 x 2.2 less the four corners' cut.
    const double outer = 2.2 * 2.2 - (0.2 * 0.2 - M_PI * 0.01);
    EXPECT_NEAR(mrg2_loop_area(scan.results.head), outer, 8.8 * 0.005);
    mrg2_term(&scan);
    mrg2_term(&graph);
}

} // namespace
