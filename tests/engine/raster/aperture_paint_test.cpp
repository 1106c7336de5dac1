// The pixel painters on small fixtures: the pen widths and their corrections, every branch of
// the flash table, strokes of lines, arcs and circles, flashes turned into strokes, the
// routing of paths and rectangles, and what goes beside the cells (fine companion, work plane,
// stroke recorder, polygon record).
#include "engine/raster/aperture_paint.h"

#include "engine/element/path.h"
#include "engine/kernel/shape.h"
#include "engine/raster/corner_repair.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/outline_fill.h"
#include "engine/raster/paint_fills.h"
#include "engine/raster/pen_cells.h"
#include "tests/engine/outline/cell_compare.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A grid of `scale` cells per millimetre (x and y) over the box with its paint context.
struct Grid {
    rast_t grid{};
    rpaint_t ctx{};
    explicit Grid(double sx = 100, double sy = 100, box_t box = {-1, -1, 1, 1},
                  bool work_on = false) {
        EXPECT_EQ(0, rast_init(&grid));
        rast_clear_rule_off(&grid);
        if (work_on)
            grid.work_off = 0;
        EXPECT_EQ(0, rast_setup(&grid, sx, sy, 1, &box));
        EXPECT_EQ(0, rpaint_init(&ctx));
        rctx_attach(&ctx, &grid);
    }
    ~Grid() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    bool set(int32_t x, int32_t y) const {
        int32_t s = 0;
        rast_state_at(&grid, x, y, &s);
        return s == 1;
    }
    int64_t cells() const { return compare_cells(grid, grid).cells_a; }
    // Rows holding a set cell.
    int32_t rows() const {
        int32_t n = 0;
        for (int32_t y = 0; y < grid.current->rows; ++y)
            n += grid.current->row[y].count > 0;
        return n;
    }
};

int64_t plane_cells(const span_plane_t& plane) {
    int64_t n = 0;
    for (int32_t y = 0; y < plane.rows; ++y)
        n += run_cells(cell_runs(plane.row[y]));
    return n;
}

apt_t aperture(int32_t type, double d0, double d1 = 0) {
    apt_t a{};
    a.type = type;
    a.size[0] = d0;
    a.size[1] = d1;
    return a;
}

TEST(PenCells, NarrowPensTakeTheCorrections) {
    struct Case {
        double scale, size;
        pen_adjust_t dark, clear;
        int32_t clearing, cells;
    };
    const Case table[] = {
        {100, 0.05, {}, {}, 0, 5},        // fine grid: rounded
        {100, 0.05, {1, 0}, {}, 0, 4},    // a narrow dark pen loses the dark cells
        {100, 0.05, {}, {2, 0}, 1, 7},    // a narrow clear pen gains the clear cells
        {100, 0.08, {1, 0}, {}, 0, 8},    // wider than 6 cells: unadjusted
        {10, 0.25, {}, {}, 0, 2},         // coarse grid: 2.5 truncated
        {10, 0.25, {0, 0.5}, {}, 0, 3},   // the bias before truncation
        {100, 0.001, {3, 0}, {}, 0, 1},   // never below one cell
    };
    for (const Case& c : table) {
        Grid g(c.scale, c.scale);
        rpaint_set_dark_adjust(&g.ctx, &c.dark);
        rpaint_set_clear_adjust(&g.ctx, &c.clear);
        EXPECT_EQ(rpaint_pen_cells(&g.ctx, c.size, c.clearing), c.cells)
            << c.scale << " cells/mm, size " << c.size << ", clear " << c.clearing;
    }
    // Painting into a clear plane counts as clearing; the small-pen limit is a setting.
    Grid g;
    const pen_adjust_t one{1, 0};
    rpaint_set_dark_adjust(&g.ctx, &one);
    rpaint_set_clear_adjust(&g.ctx, &one);
    EXPECT_EQ(rpaint_pen_cells(&g.ctx, 0.05, 0), 4);
    ASSERT_EQ(0, rast_set_polarity(&g.grid, 0, SPAN_CLEAR));
    EXPECT_EQ(rpaint_pen_cells(&g.ctx, 0.05, 0), 6);
    rpaint_set_small_pen(&g.ctx, 4);
    EXPECT_EQ(rpaint_pen_cells(&g.ctx, 0.05, 0), 5);
}

TEST(PenCells, ASecondPushKeepsTheFirstSavedPair) {
    Grid g;
    const pen_adjust_t two{2, 0}, four{4, 0};
    rpaint_push_adjust(&g.ctx, &two, &two);
    EXPECT_EQ(rpaint_pen_cells(&g.ctx, 0.05, 0), 3);
    rpaint_push_adjust(&g.ctx, &four, &four);
    EXPECT_EQ(rpaint_pen_cells(&g.ctx, 0.05, 0), 3);
    rpaint_pop_adjust(&g.ctx);
    EXPECT_EQ(rpaint_pen_cells(&g.ctx, 0.05, 0), 5);
    rpaint_push_adjust_zero(&g.ctx);
    rpaint_pop_adjust(&g.ctx);
    rpaint_pop_adjust(&g.ctx); // nothing saved: nothing restored
    EXPECT_EQ(rpaint_pen_cells(&g.ctx, 0.05, 0), 5);
}

// Flashes at the origin of a grid of 100 cells per millimetre.
TEST(FlashTable, CellsDiscsAndBoxes) {
    struct Case {
        apt_t apt;
        int64_t cells;
    };
    const Case table[] = {
        {aperture(APT_NONE, 0), 1},
        {aperture(APT_ROUND, 0.1), 86},       // disc of radius 5: 2 (5+7+9+11+11)
        {aperture(APT_SQUARE, 0.04), 25},     // 4 cells: half size 2, 5 by 5
        {aperture(APT_SQUARE, 0.05), 25},     // 5 cells: also 5 by 5
        {aperture(APT_RECTANGLE, 0.06, 0.02), 21}, // half sizes 3 and 1: 7 by 3
        {aperture(APT_TARGET, 0.5), 0},
    };
    for (const Case& c : table) {
        Grid g;
        EXPECT_EQ(0, rpaint_flash_apt(&g.ctx, {0, 0}, &c.apt));
        EXPECT_EQ(g.cells(), c.cells) << apt_type_name(&c.apt) << " " << c.apt.size[0];
    }
    Grid disc;
    const apt_t round = aperture(APT_ROUND, 0.1);
    EXPECT_EQ(0, rpaint_flash_apt(&disc.ctx, {0, 0}, &round));
    EXPECT_TRUE(disc.set(2, -5) && !disc.set(3, -5) && disc.set(0, 4) && !disc.set(0, 5));
    Grid none;
    EXPECT_EQ(0, rpaint_flash_apt(&none.ctx, {0, 0}, nullptr));
    EXPECT_EQ(none.cells(), 0);
}

TEST(FlashTable, DonutLeavesItsInnerDiscClear) {
    const apt_t donut = aperture(APT_DONUT, 0.2, 0.1);
    Grid square;
    EXPECT_EQ(0, rpaint_flash_apt(&square.ctx, {0, 0}, &donut));
    EXPECT_FALSE(square.set(0, 0));
    EXPECT_TRUE(square.set(0, -8) && square.set(8, 0));
    EXPECT_FALSE(square.set(0, -11));
    // Not square cells: painted from its two outlines.
    Grid tall(100, 50);
    EXPECT_EQ(0, rpaint_flash_apt(&tall.ctx, {0, 0}, &donut));
    EXPECT_FALSE(tall.set(0, 0));
    EXPECT_TRUE(tall.set(8, 0) && tall.set(0, -4));
    EXPECT_FALSE(tall.set(12, 0));
}

TEST(FlashTable, OblongIsAStrokeOfItsShorterSide) {
    // 1 by 3 mm: a stroke of length 2 mm with a 1 mm round pen; 2 by 2 mm: a 2 mm disc.
    Grid oblong(10, 10, {-3, -3, 3, 3}), stroke(10, 10, {-3, -3, 3, 3});
    const apt_t tall = aperture(APT_OBLONG, 1, 3), pen = aperture(APT_ROUND, 1);
    EXPECT_EQ(0, rpaint_flash_apt(&oblong.ctx, {0, 0}, &tall));
    const line_t line{{0, -1}, {0, 1}};
    EXPECT_EQ(0, rpaint_line(&stroke.ctx, &line, &pen));
    EXPECT_EQ(compare_cells(oblong.grid, stroke.grid).differ, 0);
    EXPECT_GT(oblong.cells(), 200);

    Grid even(10, 10, {-3, -3, 3, 3}), disc(10, 10, {-3, -3, 3, 3});
    const apt_t two = aperture(APT_OBLONG, 2, 2), round = aperture(APT_ROUND, 2);
    EXPECT_EQ(0, rpaint_flash_apt(&even.ctx, {0, 0}, &two));
    EXPECT_EQ(0, rpaint_flash_apt(&disc.ctx, {0, 0}, &round));
    EXPECT_EQ(compare_cells(even.grid, disc.grid).differ, 0);
}

// The outline branches (octagons, thermals without a shape, turned boxes, round flashes on
// cells that are not square) cover the exact outline's cells up to those along the outline.
TEST(FlashTable, OutlineBranchesCoverTheExactOutline) {
    apt_t turned = aperture(APT_RECTANGLE, 0.6, 0.2);
    turned.angle = 0.5;
    apt_t thermal = aperture(APT_THERMAL, 0.8, 0.5);
    thermal.size[2] = 0.1;
    const apt_t table[] = {aperture(APT_OCTAGON, 0.8), thermal, turned};
    for (const apt_t& apt : table) {
        for (double sy : {100.0, 50.0}) {
            Grid pixel(100, sy), exact(100, sy);
            const pt_t at{0.1, -0.05};
            const elem_t flash{ELEM_POINT, const_cast<pt_t*>(&at)};
            EXPECT_EQ(0, rpaint_flash_apt(&pixel.ctx, at, &apt));
            EXPECT_EQ(0, rpaint_elem_apt(&exact.ctx, &flash, &apt, 0));
            const cell_diff_t d = compare_cells(exact.grid, pixel.grid);
            ASSERT_GT(d.cells_a, 100) << apt_type_name(&apt);
            // The outline runs through at most about 2 (0.8 + 0.8) mm of cells.
            EXPECT_LT(d.differ, static_cast<int64_t>(3.2 * 100)) << apt_type_name(&apt);
        }
    }
}

TEST(FlashTable, CustomShapeFillsDarkItemsAndClearsClearOnes) {
    shape_t shape{};
    ASSERT_EQ(0, shape_init(&shape));
    const pt_t square[4] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
    ASSERT_EQ(0, shape_add_polygon(&shape, SHAPE_DARK, 4, square));
    const pt_t centre{0, 0};
    ASSERT_EQ(0, shape_add_round_flash(&shape, SHAPE_CLEAR, &centre, 0.1));
    apt_t custom = aperture(APT_CUSTOM, 0);
    custom.shape = &shape;
    Grid g;
    EXPECT_EQ(0, rpaint_flash_apt(&g.ctx, {0.3, 0.3}, &custom));
    EXPECT_FALSE(g.set(30, 30)) << "the clear flash at the centre";
    EXPECT_TRUE(g.set(45, 45) && g.set(15, 15));
    EXPECT_FALSE(g.set(55, 55));
    // Clearing it the other way round: the dark square clears, the clear disc sets.
    EXPECT_EQ(0, rpaint_flash_apt_pol(&g.ctx, {0.3, 0.3}, &custom, 1));
    EXPECT_TRUE(g.set(30, 30));
    EXPECT_FALSE(g.set(45, 45));
    custom.shape = nullptr;
    Grid empty;
    EXPECT_EQ(0, rpaint_flash_apt(&empty.ctx, {0, 0}, &custom));
    EXPECT_EQ(empty.cells(), 0);
    ASSERT_EQ(0, shape_clear(&shape));
}

TEST(Strokes, RectangularPenTakesWidthAndHeight) {
    const line_t line{{-0.5, 0}, {0.5, 0}};
    for (auto [w, h] : {std::pair{0.06, 0.02}, std::pair{0.02, 0.06}}) {
        Grid g;
        const apt_t pen = aperture(APT_RECTANGLE, w, h);
        EXPECT_EQ(0, rpaint_line(&g.ctx, &line, &pen));
        // The band along x is as many rows high as the pen's height in cells.
        EXPECT_EQ(g.rows(), static_cast<int32_t>(std::lround(h * 100))) << w << " x " << h;
    }
    // No aperture: a round pen of one cell.
    Grid thin;
    EXPECT_EQ(0, rpaint_line(&thin.ctx, &line, nullptr));
    EXPECT_EQ(thin.rows(), 1);
    EXPECT_EQ(thin.cells(), 101);
}

TEST(Strokes, CircleWhosePenReachesTheCentreIsOneDisc) {
    Grid circle, disc;
    const circle_t c{1, {0.1, 0.1}, 0.03};
    const apt_t pen = aperture(APT_ROUND, 0.1), big = aperture(APT_ROUND, 0.16);
    EXPECT_EQ(0, rpaint_circle(&circle.ctx, &c, &pen));
    EXPECT_EQ(0, rpaint_flash_apt(&disc.ctx, {0.1, 0.1}, &big));
    EXPECT_EQ(compare_cells(circle.grid, disc.grid).differ, 0);
    EXPECT_GT(circle.cells(), 0);
}

TEST(Strokes, ArcsAndCirclesAreStrokedAlongTheirChords) {
    // A ring of radius 0.5 mm drawn with a 0.05 mm pen: 2 pi r w of area, its cells within a
    // cell of both edges; any aperture type is stroked round along an arc.
    const circle_t c{2, {0, 0}, 0.5};
    for (const apt_t& pen : {aperture(APT_ROUND, 0.05), aperture(APT_SQUARE, 0.05)}) {
        Grid g;
        EXPECT_EQ(0, rpaint_circle(&g.ctx, &c, &pen));
        const double area = 2 * M_PI * 0.5 * 0.05 * 1e4;
        EXPECT_NEAR(static_cast<double>(g.cells()), area, 0.5 * 2 * 2 * M_PI * 0.5 * 100);
        EXPECT_FALSE(g.set(0, 0));
        EXPECT_TRUE(g.set(50, 0) && g.set(0, -50) && g.set(-35, 35));
    }
}

TEST(Strokes, OblongDrawnAlongALineFillsItsExactOutline) {
    Grid pixel, outline;
    const line_t line{{-0.4, -0.1}, {0.3, 0.2}};
    const elem_t e{ELEM_LINE, const_cast<line_t*>(&line)};
    const apt_t oblong = aperture(APT_OBLONG, 0.1, 0.3);
    EXPECT_EQ(0, rpaint_elem(&pixel.ctx, &e, &oblong));
    EXPECT_EQ(0, rpaint_outline_add(&outline.ctx, &e, &oblong));
    EXPECT_EQ(compare_cells(pixel.grid, outline.grid).differ, 0);
    EXPECT_GT(pixel.cells(), 1000);
}

// Flashes through rpaint_elem: round and square ones become zero-length strokes, rectangles
// and oblongs strokes along their longer side; the cells lie within the outline's pixels of
// the exact outline.
TEST(ElementPainting, FlashesBecomeStrokesOfTheirApertures) {
    const apt_t table[] = {aperture(APT_ROUND, 0.3), aperture(APT_SQUARE, 0.3),
                           aperture(APT_RECTANGLE, 0.6, 0.2), aperture(APT_RECTANGLE, 0.2, 0.6),
                           aperture(APT_OBLONG, 0.6, 0.2), aperture(APT_DONUT, 0.6, 0.3)};
    for (const apt_t& apt : table) {
        Grid pixel, exact;
        pt_t at{0.05, 0.1};
        const elem_t flash{ELEM_POINT, &at};
        EXPECT_EQ(0, rpaint_elem(&pixel.ctx, &flash, &apt));
        EXPECT_EQ(0, rpaint_elem_apt(&exact.ctx, &flash, &apt, 0));
        const cell_diff_t d = compare_cells(exact.grid, pixel.grid);
        ASSERT_GT(d.cells_a, 300) << apt_type_name(&apt);
        // Outlines of at most 2.7 mm: a cell along them.
        EXPECT_LT(d.differ, 270) << apt_type_name(&apt) << " " << apt.size[0];
        EXPECT_NEAR(static_cast<double>(d.cells_b), static_cast<double>(d.cells_a), 140)
            << apt_type_name(&apt);
    }
    line_t stroke{};
    apt_t pen{}, work{};
    Grid g;
    const apt_t rect = aperture(APT_RECTANGLE, 0.6, 0.2);
    ASSERT_TRUE(rpaint_flash_as_stroke(&g.ctx, {0, 0}, &rect, &stroke, &pen, &work, 0));
    EXPECT_NEAR(stroke.start.x, -0.2, 1e-12);
    EXPECT_NEAR(stroke.end.x, 0.2, 1e-12);
    EXPECT_EQ(pen.type, APT_SQUARE);
    EXPECT_EQ(work.type, APT_SQUARE);
    EXPECT_DOUBLE_EQ(pen.size[0], 0.2);
    // A shorter side of one cell has no caps: the line runs the whole length.
    const apt_t slit = aperture(APT_OBLONG, 0.6, 0.01);
    ASSERT_TRUE(rpaint_flash_as_stroke(&g.ctx, {0, 0}, &slit, &stroke, &pen, nullptr, 0));
    EXPECT_NEAR(stroke.end.x - stroke.start.x, 0.6, 1e-12);
    EXPECT_EQ(pen.type, APT_ROUND);
    const apt_t octagon = aperture(APT_OCTAGON, 0.6);
    EXPECT_FALSE(rpaint_flash_as_stroke(&g.ctx, {0, 0}, &octagon, &stroke, &pen, nullptr, 0));
}

TEST(ElementPainting, PathsRectanglesAndClearing) {
    // A path paints its parts; a centred rectangle its four sides.
    Grid path, parts;
    const apt_t pen = aperture(APT_ROUND, 0.05);
    line_t a{{-0.5, -0.5}, {0.5, -0.5}}, b{{0.5, -0.5}, {0.5, 0.5}};
    const elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b};
    EXPECT_EQ(0, rpaint_elem(&parts.ctx, &ea, &pen));
    EXPECT_EQ(0, rpaint_elem(&parts.ctx, &eb, &pen));
    elem_t whole{};
    ASSERT_EQ(0, epath_elem_init(&whole));
    ASSERT_EQ(0, epath_append(&whole, &ea));
    ASSERT_EQ(0, epath_append(&whole, &eb));
    EXPECT_EQ(0, rpaint_elem(&path.ctx, &whole, &pen));
    EXPECT_EQ(compare_cells(path.grid, parts.grid).differ, 0);
    EXPECT_GT(path.cells(), 200);
    EXPECT_EQ(0, epath_elem_free(&whole));

    Grid frame;
    rect_t r{1, {0, 0}, 1.0, 0.6, 0};
    const elem_t er{ELEM_RECT, &r};
    EXPECT_EQ(0, rpaint_elem(&frame.ctx, &er, &pen));
    EXPECT_FALSE(frame.set(0, 0));
    EXPECT_TRUE(frame.set(50, 0) && frame.set(0, 30) && frame.set(-50, -30));

    // A clear element takes cells away.
    Grid hole;
    pt_t at{0, 0};
    const elem_t flash{ELEM_POINT, &at};
    const apt_t pad = aperture(APT_SQUARE, 0.5), drill = aperture(APT_ROUND, 0.2);
    EXPECT_EQ(0, rpaint_elem(&hole.ctx, &flash, &pad));
    EXPECT_EQ(0, rpaint_elem_pol(&hole.ctx, &flash, &drill, 1));
    EXPECT_FALSE(hole.set(0, 0));
    EXPECT_TRUE(hole.set(20, 20));
    EXPECT_NE(0, rpaint_elem(&hole.ctx, nullptr, &pad));
}

TEST(ElementPainting, LineIsDrawable) {
    line_t dot{{1, 1}, {1, 1}}, step{{1, 1}, {1, 1.00001}};
    pt_t p{0, 0};
    const elem_t e_dot{ELEM_LINE, &dot}, e_step{ELEM_LINE, &step}, e_pt{ELEM_POINT, &p};
    EXPECT_EQ(line_is_drawable(&e_dot, 1), 1);
    EXPECT_EQ(line_is_drawable(&e_dot, 2), 0);
    EXPECT_EQ(line_is_drawable(&e_step, 2), 1);
    EXPECT_EQ(line_is_drawable(&e_pt, 1), 0);
    EXPECT_EQ(line_is_drawable(&e_step, 0), 0);
}

// Beside the cells: the fine companion and the work plane take the exact outline, dark strokes
// go to the stroke recorder, dark outline fills to the polygon record.
TEST(ElementPainting, OutlinesAndRecordsBesideTheCells) {
    Grid g(100, 100, {-1, -1, 1, 1}, true);
    ASSERT_EQ(0, rctx_second_new(&g.ctx));
    pt_t at{0, 0};
    const elem_t flash{ELEM_POINT, &at};
    const apt_t pad = aperture(APT_RECTANGLE, 0.4, 0.2), work = aperture(APT_ROUND, 0.6);
    EXPECT_EQ(0, rpaint_elem_work(&g.ctx, &flash, &pad, &work));
    // The fine companion has 1000 times the columns and a row more for the inclusive top.
    EXPECT_NEAR(static_cast<double>(plane_cells(*g.ctx.fine->grid->current)) / 1000,
                0.4 * 0.2 * 1e4, 0.4 * 100 + 1);
    EXPECT_NEAR(static_cast<double>(g.cells()), 0.4 * 0.2 * 1e4, 70);
    // A rectangle flashed as a stroke turns its work aperture into the stroke's square pen: the
    // work plane holds the rectangle.
    EXPECT_NEAR(static_cast<double>(plane_cells(g.grid.work)), 0.4 * 0.2 * 1e4, 70);
    rpaint_fine_free(&g.ctx);
    // A round flash keeps its work aperture: the work plane holds the larger disc.
    Grid w(100, 100, {-1, -1, 1, 1}, true);
    const apt_t small = aperture(APT_ROUND, 0.2);
    EXPECT_EQ(0, rpaint_elem_work(&w.ctx, &flash, &small, &work));
    EXPECT_NEAR(static_cast<double>(plane_cells(w.grid.work)), M_PI * 0.09 * 1e4, 120);
    EXPECT_NEAR(static_cast<double>(w.cells()), M_PI * 0.01 * 1e4, 50);

    Grid rec;
    rpaint_rec_on(&rec.ctx);
    const line_t l{{-0.5, 0}, {0.5, 0}};
    const apt_t pen = aperture(APT_ROUND, 0.05);
    EXPECT_EQ(0, rpaint_line_pol(&rec.ctx, &l, &pen, 1));
    EXPECT_TRUE(rpaint_strokes(&rec.ctx)->rec.record.empty()) << "clear strokes are not kept";
    EXPECT_EQ(0, rpaint_line(&rec.ctx, &l, &pen));
    EXPECT_FALSE(rpaint_strokes(&rec.ctx)->rec.record.empty());

    // The polygon record keeps dark outline fills; its replay trims their extra cells.
    Grid poly;
    const line_t slot{{-0.3, 0}, {0.3, 0}};
    const elem_t es{ELEM_LINE, const_cast<line_t*>(&slot)};
    const apt_t oblong = aperture(APT_OBLONG, 0.2, 0.2);
    EXPECT_EQ(0, rpaint_elem(&poly.ctx, &es, &oblong));
    const int64_t untrimmed = poly.cells();
    EXPECT_EQ(0, rpaint_poly_replay(&poly.ctx));
    EXPECT_EQ(poly.cells(), untrimmed) << "record off: the replay changes nothing";
    rpaint_poly_rec_on(&poly.ctx);
    EXPECT_EQ(0, rpaint_elem(&poly.ctx, &es, &oblong));
    EXPECT_EQ(0, rpaint_poly_replay(&poly.ctx));
    EXPECT_LT(poly.cells(), untrimmed);
}

} // namespace
