// Layer extents over nested step-and-repeat arrays with transforms: the cached boxes against the
// union of every placed item's box worked out here from first principles, and the rules for item
// boxes (apertures, drill tools, texts).
#include "engine/element/apt_record.h"
#include "engine/element/arc.h"
#include "engine/element/tight_box.h"
#include "engine/element/xform.h"
#include "engine/items/gitem.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/apt_box.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/array_records.h"
#include "engine/layers/array_repeat.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_contours.h"
#include "engine/layers/layer_drills.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/settings_font.h"
#include "tests/engine/element/ipath_steps.h"
#include "tests/engine/layers/layer_db_fixture.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds layers out of arrays, shapes and items, has their boxes measured, and compares the
// results with boxes worked out by hand or by a separate reckoning. Most layer tests run the same
// way: fill a layer, write the counts, steps and transform straight into the array, call
// layer_update_boxes, and only then read layer_extent, which takes its answer from the stored
// boxes. In the nested test one level_t feeds both sides: place puts it into a real array and
// placements applies it to plain points. Further tests cover single item boxes, the repeat helpers
// on arrays and form chains, and the reach box, which has to match reach_by_walk bit for bit.
constexpr double kPi = 3.14159265358979323846;

// One level of placement: a repeat grid and a transform, as an array holds them.
struct level_t {
    // The order of the fields matters, as the test tables fill them by position: {2, 3, 5, 4, 1}
    // means 2 by 3 copies, steps 5 and 4, rotation class 1. The defaults stand for a single copy
    // left where it is.
    int32_t nx = 1;
    int32_t ny = 1;
    double step_x = 0;
    double step_y = 0;
    int32_t rotation = 0; // class 0 to 3, or 4 with `angle`
    double angle = 0;
    bool mirror_x = false;
    double shift_x = 0;
    double shift_y = 0;
};

// Starts from the identity and sets rotation, mirror and shift in this order. Both place and
// placements take their transform from here, so the two sides of the comparison cannot read a
// level differently.
xform_t xform_of(const level_t& l) {
    xform_t t = xform_identity();
    // Only class 4 reads `angle`; with any other class a value given there has no effect.
    if (l.rotation == 4)
        xform_set_angle(&t, l.angle);
    else
        xform_set_rotation(&t, l.rotation);
    if (l.mirror_x)
        xform_set_mirror_x(&t);
    xform_set_shift(&t, l.shift_x, l.shift_y);
    return t;
}

// Replaces the whole transform of the array, so a scale or pivot has to be set after this call or
// it is lost.
void place(arr_t* array, const level_t& l) {
    array->nx = l.nx;
    array->ny = l.ny;
    array->step_x = l.step_x;
    array->step_y = l.step_y;
    array->xform = xform_of(l);
}

// A point carried out through the levels, innermost first: repeat (i, j) of a level is the step
// turned with the level's transform, on top of the transformed point.
void placements(const std::vector<level_t>& levels, size_t depth, pt_t p, std::vector<pt_t>* out) {
    // With every level applied, p is a final position. One full run appends the product of all nx
    // * ny: the case with three levels gives 4 * 2 * 2 = 16 points for each corner.
    if (depth == levels.size()) {
        out->push_back(p);
        return;
    }
    // Levels are applied from the innermost (the last) outwards.
    const level_t& inner = levels[levels.size() - 1 - depth];
    const xform_t t = xform_of(inner);
    for (int32_t i = 0; i < inner.nx; ++i)
        for (int32_t j = 0; j < inner.ny; ++j) {
            // The step is added before the transform, which therefore turns and mirrors it too. In
            // the level {2, 3, 5, 4, 1} the step of 5 runs along y once the quarter turn is
            // applied.
            pt_t q{p.x + i * inner.step_x, p.y + j * inner.step_y};
            EXPECT_EQ(0, xform_point(&q, &t));
            placements(levels, depth + 1, q, out);
        }
}

// Needs at least one point. It starts from the first one and not from a zero box, which would pull
// the origin into every union.
box_t union_of(const std::vector<pt_t>& points) {
    box_t b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const pt_t& p : points) {
        b.xmin = std::fmin(b.xmin, p.x);
        b.ymin = std::fmin(b.ymin, p.y);
        b.xmax = std::fmax(b.xmax, p.x);
        b.ymax = std::fmax(b.ymax, p.y);
    }
    return b;
}

// The tolerance takes up rounding, since the expected values are reached by other arithmetic than
// the engine's. Where the bits themselves must agree, same_double is used.
void expect_box(const box_t& got, const box_t& want) {
    EXPECT_NEAR(got.xmin, want.xmin, 1e-9);
    EXPECT_NEAR(got.ymin, want.ymin, 1e-9);
    EXPECT_NEAR(got.xmax, want.xmax, 1e-9);
    EXPECT_NEAR(got.ymax, want.ymax, 1e-9);
}

class LayerExtentTest : public LayerDbTest {
protected:
    // A square aperture D10 of side 1 and a layer whose items are flashes at the points.
    layer_t* layer_with_flashes(const std::vector<pt_t>& flashes, lshape_t** shape) {
        layer_t* layer = add(1);
        // With side 1 each flash reaches 0.5 to either side of its point, which is the half the
        // nested test adds when it forms the corners.
        apt_list_put_sizes(&layer_aptset(layer)->apts, 10, APT_RECTANGLE, 1, 1, nullptr);
        EXPECT_EQ(lshape_new(&layer->shapes, shape), 0);
        for (pt_t p : flashes) {
            elem_t e{ELEM_POINT, &p};
            litem_t* item = nullptr;
            EXPECT_EQ(lshape_add_elem(*shape, 10, &e, &item), 0);
        }
        return layer;
    }
};

struct nested_case_t {
    const char* name;
    std::vector<level_t> levels; // outermost first; the shape hangs from the last
};

} // namespace

TEST_F(LayerExtentTest, NestedArraysGiveTheUnionOfEveryPlacedItem) {
    // The first entry, {{}}, is a list of one default level and not an empty list: one array, one
    // copy, no transform. Its expected box is that of the three flashes alone, x -0.5 to 2.5 and y
    // -2 to 1.5.
    const std::vector<nested_case_t> cases = {
        {"one array", {{}}},
        {"repeat right and up", {{3, 2, 5, 4}}},
        {"repeat to the left", {{3, 1, -2, 0}}},
        {"quarter turn of a repeat", {{2, 3, 5, 4, 1}}},
        {"mirror and shift", {{2, 1, 6, 0, 0, 0, true, 10, -3}}},
        {"repeat inside a turned repeat", {{2, 1, 20, 0, 2}, {3, 2, 4, 3}}},
        {"three levels with a mirror",
         {{2, 2, 30, 30, 3, 0, false, 1, 1}, {1, 2, 0, -8, 0, 0, true}, {2, 1, 3, 0, 1}}},
    };
    for (const nested_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case adds layer 1 again, so the database is started over first.
        db_init();
        lshape_t* shape = nullptr;
        const std::vector<pt_t> flashes = {{0, 0}, {2, 1}, {1, -1.5}};
        layer_t* layer = layer_with_flashes(flashes, &shape);
        arr_group_t* group = layer_root_group_get(layer);
        for (size_t k = 0; k < c.levels.size(); ++k) {
            arr_t* array = nullptr;
            // Only the last, innermost array is given the shape with the flashes. `group` moves
            // down at the end of each outer pass, so the next array is created inside the one just
            // made.
            ASSERT_EQ(arr_new_in(layer, group, k + 1 == c.levels.size() ? shape : nullptr, &array),
                      0);
            if (k + 1 < c.levels.size()) {
                // An array created without a given shape receives one of its own. It is taken off
                // here, so that an outer array contributes nothing but its sub group.
                EXPECT_EQ(0, arr_attach_shape(array, nullptr));
                ASSERT_EQ(arr_sub_group_new(array, &group), 0);
            }
            place(array, c.levels[k]);
        }
        // Has to wait until every level is placed, because the counts and transforms of the arrays
        // enter into the boxes.
        layer_update_boxes(layer);
        std::vector<pt_t> corners;
        // All four corners of each flash are carried out, as the transforms decide which of them
        // ends up outermost.
        for (const pt_t& f : flashes)
            for (pt_t corner : {pt_t{f.x - 0.5, f.y - 0.5}, pt_t{f.x + 0.5, f.y + 0.5},
                                pt_t{f.x - 0.5, f.y + 0.5}, pt_t{f.x + 0.5, f.y - 0.5}})
                placements(c.levels, 0, corner, &corners);
        box_t extent{};
        ASSERT_EQ(layer_extent(layer, &extent), 0);
        expect_box(extent, union_of(corners));
        // The stored extent has just been checked against the reckoned union, so it can serve as
        // the expected value for the one measured on the spot.
        box_t now{};
        ASSERT_EQ(layer_extent_now(layer, &now), 0);
        expect_box(now, extent);
    }
}

TEST_F(LayerExtentTest, RepeatToTheLeftWidensTheLeftSide) {
    layer_t* layer = add(1);
    arr_t* array = nullptr;
    ASSERT_EQ(layer_new_array(layer, &array), 0);
    // The copies start at x 0, -2 and -4. The shape itself spans 0 to 1, so the last copy sets the
    // left side at -4 and the first one keeps the right side at 1.
    array->nx = 3;
    array->step_x = -2;
    pt_t a{0, 0};
    pt_t b{1, 1};
    for (pt_t* p : {&a, &b}) {
        elem_t e{ELEM_POINT, p};
        litem_t* item = nullptr;
        // With D code -1 no aperture widens the item, and its box is the bare point.
        ASSERT_EQ(lshape_add_elem(array->shape, -1, &e, &item), 0);
    }
    layer_update_boxes(layer);
    box_t extent{};
    EXPECT_EQ(0, layer_extent(layer, &extent));
    EXPECT_DOUBLE_EQ(extent.xmin, -4);
    EXPECT_DOUBLE_EQ(extent.xmax, 1);
}

// The shapes through the one named are measured again; those after it keep their boxes as
// they stand (here made wrong on purpose, to tell a kept box from a measured one), and the
// layer's extent is taken from every shape's box. No shape named measures none.
TEST_F(LayerExtentTest, BoxesUpdatedThroughAShapeLeaveTheLaterShapesBoxes) {
    layer_t* layer = add(1);
    std::vector<arr_t*> arrays;
    pt_t points[3] = {{0, 0}, {5, 1}, {9, -2}};
    for (pt_t& p : points) {
        arr_t* array = nullptr;
        ASSERT_EQ(layer_new_array(layer, &array), 0);
        elem_t e{ELEM_POINT, &p};
        litem_t* item = nullptr;
        ASSERT_EQ(lshape_add_elem(array->shape, -1, &e, &item), 0);
        // Set after the item is added, so that nothing done while adding can replace the wrong
        // box.
        array->shape->box = box_t{-1, -1, -1, -1}; // stale
        arrays.push_back(array);
    }
    layer_update_boxes_through(layer, nullptr);
    for (const arr_t* array : arrays)
        expect_box(array->shape->box, box_t{-1, -1, -1, -1});

    layer_update_boxes_through(layer, arrays[1]->shape);
    expect_box(arrays[0]->shape->box, box_t{0, 0, 0, 0});
    expect_box(arrays[1]->shape->box, box_t{5, 1, 5, 1});
    expect_box(arrays[2]->shape->box, box_t{-1, -1, -1, -1}); // kept
    box_t extent{};
    ASSERT_EQ(layer_extent(layer, &extent), 0);
    // The kept box counts like any other: the measured points give 0 to 5 by 0 to 1, and the wrong
    // corner pulls both minima down to -1.
    expect_box(extent, box_t{-1, -1, 5, 1});

    layer_update_boxes(layer); // through the last shape
    expect_box(arrays[2]->shape->box, box_t{9, -2, 9, -2});
    ASSERT_EQ(layer_extent(layer, &extent), 0);
    expect_box(extent, box_t{0, -2, 9, 1});
}

TEST_F(LayerExtentTest, ArbitraryAnglesAloneTakeTheTurnedExtentUntilAnArrayRepeats) {
    lshape_t* shape = nullptr;
    layer_t* layer = layer_with_flashes({{4, 0}}, &shape);
    arr_t* array = nullptr;
    ASSERT_EQ(arr_new_in(layer, layer_root_group_get(layer), shape, &array), 0);
    xform_set_angle(&array->xform, kPi / 4);
    layer_update_boxes(layer);
    // The square of side 1 at (4, 0) turned by 45 degrees about the origin.
    const double c = 4 / std::sqrt(2.0);
    const double h = std::sqrt(2.0) / 2;
    box_t extent{};
    EXPECT_EQ(0, layer_extent(layer, &extent));
    expect_box(extent, box_t{c - h, c - h, c + h, c + h});
    box_t tree{};
    // The return value depends on what the tree holds: 1 for this lone turned array, 3 below once
    // a repeating array has joined it.
    EXPECT_EQ(group_tree_box(layer_root_group(layer), &tree), 1);

    arr_t* repeat = nullptr;
    // Draws the same shape a second time, without a turn.
    ASSERT_EQ(arr_new_in(layer, layer_root_group(layer), shape, &repeat), 0);
    repeat->nx = 2;
    repeat->step_x = 10;
    EXPECT_EQ(group_tree_box(layer_root_group(layer), &tree), 3);
    layer_update_boxes(layer);
    EXPECT_EQ(0, layer_extent(layer, &extent));
    // The unturned copies span x 3.5 to 4.5 and 13.5 to 14.5, so the second copy sets the right
    // side. Their top is only 0.5, so the upper side still comes from the turned array.
    EXPECT_NEAR(extent.xmax, 14.5, 1e-9);
    EXPECT_NEAR(extent.ymax, c + h, 1e-9);
}

TEST_F(LayerExtentTest, ItemBoxesTakeApertureToolAndText) {
    layer_t* layer = add(1);
    apt_list_put_sizes(&layer_aptset(layer)->apts, 10, APT_ROUND, 1, 0, nullptr);
    arr_t* array = nullptr;
    ASSERT_EQ(layer_new_array(layer, &array), 0);
    pt_t at{5, 5};
    elem_t flash{ELEM_POINT, &at};
    litem_t* item = nullptr;
    ASSERT_EQ(lshape_add_elem(array->shape, 10, &flash, &item), 0);
    ASSERT_EQ(lshape_update_box(array->shape), 0);
    expect_box(array->shape->box, box_t{4.5, 4.5, 5.5, 5.5});

    // A long-square tool 2 long and 1 wide, turned a quarter, on a drill layer.
    ASSERT_EQ(layer_set_kind(layer, LAYER_KIND_DRILL), 0);
    drill_rec_t slot;
    dhole_init(&slot);
    slot.kind = DHOLE_SLOT_SQUARE;
    slot.size_x = 1;
    // size_y is the length and lies along x at angle 0. The quarter turn stands it upright, which
    // leaves 5 plus or minus 0.5 in x and 5 plus or minus 1 in y.
    slot.size_y = 2;
    slot.angle = kPi / 2;
    ASSERT_EQ(dhole_list_add(idr_by_dcode(&layer_drill_list(layer)->drills), 10, &slot, nullptr),
              0);
    ASSERT_EQ(lshape_update_box(array->shape), 0);
    expect_box(array->shape->box, box_t{4.5, 4, 5.5, 6});
    // A D code without tool gives the plain box.
    ASSERT_EQ(0, litem_set_dcode(item, 11));
    ASSERT_EQ(lshape_update_box(array->shape), 0);
    expect_box(array->shape->box, box_t{5, 5, 5, 5});

    // These four sizes fix the text box below. The longer line has two characters: 2 * 1 for the
    // widths and 0.5 for the pitch between them make 2.5. The first line stands on y 0 and reaches
    // 2; the second stands one height and one gap lower, at -3. The pair \r\n counts as one line
    // break and adds no width.
    setup_font()->text.height = 2;
    setup_font()->text.width = 1;
    setup_font()->text.pitch = 0.5;
    setup_font()->text.line_gap = 1;
    litem_t* text = nullptr;
    ASSERT_EQ(lshape_add_text(array->shape, -1, 0, 0, "ab\r\nc", &text), 0);
    box_t b{};
    ASSERT_EQ(litem_box(text, nullptr, &b), 0);
    expect_box(b, box_t{0, -3, 2.5, 2});
}

TEST_F(LayerExtentTest, WideningTakesTheFirstItemAsItIs) {
    layer_t* layer = add(1);
    arr_t* array = nullptr;
    ASSERT_EQ(layer_new_array(layer, &array), 0);
    pt_t a{3, 4};
    pt_t b{-1, 6};
    for (pt_t* p : {&a, &b}) {
        elem_t e{ELEM_POINT, p};
        litem_t* item = nullptr;
        ASSERT_EQ(lshape_add_elem(array->shape, -1, &e, &item), 0);
        // Called after each single item, so on the first pass the shape holds this item alone and
        // has no earlier box worth keeping.
        ASSERT_EQ(lshape_widen(array->shape, item), 0);
    }
    // The lower side is what decides: had the first item been joined to a zero box, ymin would be
    // 0 instead of 4, while the other three sides would come out the same.
    expect_box(array->shape->box, box_t{-1, 4, 3, 6});
}

TEST(ArrayRepeat, ApplyThenUnapplyGivesThePointBack) {
    // A quarter turn, a free angle with a mirror and a negative step, and a half turn with a
    // mirror. The last has zero steps, so there repeat (1, 1) comes down to the transform alone.
    for (const level_t& l : {level_t{3, 2, 5, 4, 1}, level_t{2, 2, -3, 7, 4, 0.3, true, 2, 1},
                             level_t{1, 1, 0, 0, 2, 0, true, -4, 5}}) {
        arr_t array{};
        EXPECT_EQ(0, arr_init(&array));
        place(&array, l);
        // Set after place, which overwrites the transform. The two scales differ, so undoing the
        // steps in the wrong order would not lead back to the point.
        array.xform.scale_x = 2;
        array.xform.scale_y = 0.5;
        xform_set_pivot(&array.xform, 1, -2);
        pt_t p{1.25, -3.5};
        // The element refers to p itself: apply moves it, unapply moves it back, and the result is
        // read from p.
        elem_t e{ELEM_POINT, &p};
        ASSERT_EQ(arr_repeat_apply(&array, 1, 1, &e), 0);
        ASSERT_EQ(arr_repeat_unapply(&array, 1, 1, &e), 0);
        EXPECT_NEAR(p.x, 1.25, 1e-9);
        EXPECT_NEAR(p.y, -3.5, 1e-9);
        EXPECT_EQ(0, arr_clear(&array));
    }
}

TEST_F(LayerExtentTest, WindowTestCountsTheRepeatsItMeets) {
    layer_t* layer = add(1);
    arr_t* array = nullptr;
    ASSERT_EQ(layer_new_array(layer, &array), 0);
    pt_t a{0, 0};
    pt_t b{1, 1};
    for (pt_t* p : {&a, &b}) {
        elem_t e{ELEM_POINT, p};
        litem_t* item = nullptr;
        ASSERT_EQ(lshape_add_elem(array->shape, -1, &e, &item), 0);
    }
    array->nx = 4;
    array->step_x = 10;
    layer_update_boxes(layer);
    box_t out{};
    // The copies lie at x 0, 10, 20 and 30, each 1 wide. A window around all of them gives 1 and
    // one that meets none gives 0; a window that meets only some gives the number met as a
    // negative value.
    EXPECT_EQ(arr_repeat_boxes_in_window(array, box_t{-5, -5, 50, 5}, &out), 1);
    EXPECT_EQ(arr_repeat_boxes_in_window(array, box_t{100, 100, 101, 101}, &out), 0);
    // Repeats 1 and 2 (x 10..11 and 20..21) meet the window; their parts carried back into the
    // array's own frame are x 0.5..1 and 0..0.5.
    EXPECT_EQ(arr_repeat_boxes_in_window(array, box_t{10.5, -5, 20.5, 5}, &out), -2);
    expect_box(out, box_t{0, 0, 1, 1});
    // More than 100 repeats are not tried one by one.
    array->nx = 101;
    // The window still meets only two copies, so -100 is a fixed answer here and not a count.
    EXPECT_EQ(arr_repeat_boxes_in_window(array, box_t{10.5, -5, 20.5, 5}, &out), -100);
}

TEST(ArrayRepeat, ChainChangesOnlyWhenSomeRecordMoves) {
    arr_form_t plain{1, 1, 0, 0, xform_identity(), nullptr, nullptr};
    // Copied before the link is set, so the second record ends the chain. The other way round it
    // would point to itself and the chain would have no end.
    arr_form_t second = plain;
    plain.next = &second;
    EXPECT_EQ(chain_changes(&plain), 0);
    // A count above 1 is enough, even though both steps are 0.
    second.nx = 2;
    EXPECT_EQ(chain_changes(&plain), 1);
    second.nx = 1;
    // A shift this small counts as no move at all.
    second.xform.shift_x = 1e-7;
    EXPECT_EQ(chain_changes(&plain), 0);
    // The tiny shift is still in place and the count is back at 1, so the scale alone makes the
    // difference.
    second.xform.scale_y = 1.5;
    EXPECT_EQ(chain_changes(&plain), 1);
}

TEST_F(LayerExtentTest, UpdatingAllBoxesReachesEveryLiveLayer) {
    std::vector<layer_t*> layers;
    for (int32_t n = 1; n <= 3; ++n) {
        layer_t* layer = add(n);
        arr_t* array = nullptr;
        ASSERT_EQ(layer_new_array(layer, &array), 0);
        // Each layer gets its point at another x. Without an aperture the box has no width, so
        // both sides must equal 10 times the number, and a box taken from the wrong layer would
        // show.
        pt_t p{10.0 * n, 0};
        elem_t e{ELEM_POINT, &p};
        litem_t* item = nullptr;
        ASSERT_EQ(lshape_add_elem(array->shape, -1, &e, &item), 0);
        layers.push_back(layer);
    }
    layer_update_all_boxes();
    for (size_t k = 0; k < layers.size(); ++k) {
        box_t extent{};
        EXPECT_EQ(0, layer_extent(layers[k], &extent));
        EXPECT_DOUBLE_EQ(extent.xmin, 10.0 * (k + 1)) << "layer " << k + 1;
        EXPECT_DOUBLE_EQ(extent.xmax, 10.0 * (k + 1)) << "layer " << k + 1;
    }
}

namespace {

// Compares the bits and not the values: 0.0 and -0.0 differ here, and a NaN equals one with the
// same bits.
bool same_double(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Also joins two boxes when called once with the lower and once with the upper corner of the
// second.
void widen_to(box_t* box, pt_t p) {
    box->xmin = std::fmin(box->xmin, p.x);
    box->ymin = std::fmin(box->ymin, p.y);
    box->xmax = std::fmax(box->xmax, p.x);
    box->ymax = std::fmax(box->ymax, p.y);
}

// The reach box as the item's box and a walk of its primitives make it: every arc's recorded
// points, the ends its centre, radius and angles give and its extremes, widened by the pen.
box_t reach_by_walk(litem_t* item, const apt_t* aperture) {
    box_t out{};
    EXPECT_EQ(litem_box(item, aperture, &out), 0);
    // Stays zero without an aperture, so the additions at the end of the loop then leave the arc's
    // box unchanged.
    box_t pen{};
    if (aperture)
        apt_box(aperture, &pen);
    gitem_iter_t it{};
    for (elem_t* e = litem_first_prim(&item->item, &it); e; e = litem_next_prim(&it)) {
        // Other primitives add nothing here; for them the item's own box stands.
        if (elem_kind(e->flags) != ELEM_ARC || !e->data)
            continue;
        const arc_t& a = *static_cast<const arc_t*>(e->data);
        box_t arc{a.start.x, a.start.y, a.start.x, a.start.y};
        widen_to(&arc, a.mid);
        widen_to(&arc, a.end);
        // An arc whose centre lies on its start has no radius to work with, and only its recorded
        // points count.
        if (a.radius > 0.0) {
            // The recorded end need not lie on the circle. With centre (0, 0), start (1000000,
            // 100000) and end (100000, 900000), the radius from the start is about 1004988, so the
            // arc is drawn up to y of about 998800 and not 900000.
            for (const double t : {a.start_angle, a.end_angle})
                widen_to(&arc, {a.centre.x + a.radius * std::cos(t),
                                a.centre.y + a.radius * std::sin(t)});
            // Needed where an arc bulges beyond its ends. A full circle starts and ends on the
            // same point, so its recorded points cannot bound it.
            box_t extremes{};
            arc_tight_box(&a, &extremes);
            widen_to(&arc, {extremes.xmin, extremes.ymin});
            widen_to(&arc, {extremes.xmax, extremes.ymax});
        }
        // The pen's box is taken about its own centre: its minima are negative and push the lower
        // corner outwards, its maxima the upper one.
        widen_to(&out, {arc.xmin + pen.xmin, arc.ymin + pen.ymin});
        widen_to(&out, {arc.xmax + pen.xmax, arc.ymax + pen.ymax});
    }
    return out;
}

} // namespace

// The reach box of a compact path comes from one reading of its steps: field by field the box
// the item's box and its primitive walk give, with and without an aperture, for lines, arcs of
// both senses, full circles and through arcs, and for the text and element items beside them.
TEST_F(LayerExtentTest, ReachBoxOfACompactPathIsTheWalksBox) {
    layer_t* layer = add(1);
    // The sides differ, 0.15 and 0.35 from the centre, so swapping x and y while widening would
    // show.
    apt_list_put_sizes(&layer_aptset(layer)->apts, 10, APT_RECTANGLE, 0.3, 0.7, nullptr);
    apt_t* pen = nullptr;
    ASSERT_EQ(apt_list_find_apt(&layer_aptset(layer)->apts, 10, &pen), 0);
    ASSERT_NE(pen, nullptr);
    lshape_t* shape = nullptr;
    ASSERT_EQ(lshape_new(&layer->shapes, &shape), 0);
    const std::pair<IpathSteps, const char*> paths[] = {
        {IpathSteps{{11, {0, 0}}, {12, {1000000, 0}}, {1, {1000000}}, {2, {-250}}}, "lines"},
        {IpathSteps{{11, {123457, -98765}}, {30, {1000, 2000, -54321, 87654}}, {12, {0, 0}}},
         "clockwise arc, ends at two radii"},
        {IpathSteps{{11, {0, 300000}}, {31, {0, 0, 300000, 1}}, {31, {0, 0, 0, 300000}}},
         "counter-clockwise the long way, then a full circle"},
        {IpathSteps{{11, {0, 0}}, {30, {250000, 0, 0, 0}}}, "clockwise full circle"},
        // The end lies inside the circle its start gives: the painted arc reaches past it.
        {IpathSteps{{11, {1000000, 100000}}, {31, {0, 0, 100000, 900000}}},
         "counter-clockwise, its end inside its circle"},
        {IpathSteps{{11, {100000, 900000}}, {30, {0, 0, 1000000, 100000}}},
         "clockwise, its end outside its circle"},
        {IpathSteps{{11, {0, 0}}, {32, {500000, 500000, 1000000, 0}}, {2, {0}}}, "through arc"},
        {IpathSteps{{11, {0, 0}}, {31, {0, 0, 5, 5}}}, "centre on its start: a chord"},
    };
    std::vector<std::pair<litem_t*, std::string>> items;
    for (const auto& [steps, what] : paths) {
        gitem_t g{};
        g.code = GI_IPATH;
        g.data = const_cast<ipath_t*>(&steps.path);
        const litem_head_t head{0, 10};
        litem_t* item = nullptr;
        ASSERT_EQ(lshape_add_gitem(shape, &head, &g, &item), 0) << what;
        // If the path were stored as another kind of item, the comparison would no longer exercise
        // the reading of compact steps.
        ASSERT_EQ(gitem_kind(item->item.code), static_cast<uint32_t>(GI_IPATH)) << what;
        items.emplace_back(item, what);
    }
    arc_t arc{};
    ASSERT_EQ(arc_make({1, 0}, {0, 1}, {0, 0}, 1, &arc), 0);
    elem_t arc_elem{ELEM_ARC, &arc};
    litem_t* arc_item = nullptr;
    ASSERT_EQ(lshape_add_elem(shape, 10, &arc_elem, &arc_item), 0);
    items.emplace_back(arc_item, "arc element");
    litem_t* text = nullptr;
    ASSERT_EQ(lshape_add_text(shape, 10, 2, 3, "ab\r\nc", &text), 0);
    items.emplace_back(text, "text");
    for (const auto& [item, what] : items)
        for (const apt_t* aperture :
             {static_cast<const apt_t*>(nullptr), static_cast<const apt_t*>(pen)}) {
            const box_t want = reach_by_walk(item, aperture);
            // Starts at -1 throughout, so a box that is never written cannot pass for a zero one.
            box_t got{-1, -1, -1, -1};
            ASSERT_EQ(litem_reach_box(item, aperture, &got), 0) << what;
            const char* with = aperture ? " with the aperture" : "";
            EXPECT_TRUE(same_double(got.xmin, want.xmin)) << what << with;
            EXPECT_TRUE(same_double(got.ymin, want.ymin)) << what << with;
            EXPECT_TRUE(same_double(got.xmax, want.xmax)) << what << with;
            EXPECT_TRUE(same_double(got.ymax, want.ymax)) << what << with;
        }
}
