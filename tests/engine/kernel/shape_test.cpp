// Shapes: building flashes and paths, closing and orienting paths, boxes, copies and placement.

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/path.h"
#include "engine/element/sflash.h"
#include "engine/kernel/shape.h"
#include "engine/kernel/shape_edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A list of shapes released after each test.
class ShapeTest : public ::testing::Test {
protected:
    // The next pointer is read before shape_free, because the shape that holds it is gone
    // afterwards. Tests leave their shapes in the list and must not free them as well.
    ~ShapeTest() override {
        shape_t* s = list_.head;
        while (s) {
            shape_t* next = s->next;
            shape_free(s);
            s = next;
        }
    }

    // The list keeps the shape that is returned. Several tests call this repeatedly with the
    // default name, so shapes_add has to accept a name that is already present.
    shape_t* shape(const char* name = "s") {
        shape_t* s = nullptr;
        EXPECT_EQ(shapes_add(&list_, name, &s), ST_OK);
        return s;
    }

    // A path item through the points as lines, then closed.
    void path(shape_t* s, int32_t polarity, const std::vector<pt_t>& pts) {
        EXPECT_EQ(0, shape_add_polygon(s, polarity, static_cast<int32_t>(pts.size()), pts.data()));
    }

    // The cast is unchecked: it holds only for an item of type SITEM_PATH, since a flash item
    // keeps an sflash_t in the same field.
    static loop_t* loop_of(const shape_item_t* item) { return static_cast<loop_t*>(item->data); }

    shapes_t list_{};
};

using ShapeList = ShapeTest;

// The two names differ only in the case of one letter, so a lookup that ignored case could return
// the wrong shape.
TEST_F(ShapeList, FoundByExactName) {
    shape_t* a = shape("pad");
    shape_t* b = shape("Pad");
    shape_t* found = nullptr;
    EXPECT_EQ(0, shapes_find(&list_, "Pad", &found));
    EXPECT_EQ(found, b);
    EXPECT_EQ(0, shapes_find(&list_, "pad", &found));
    EXPECT_EQ(found, a);
    // A prefix is no match. A miss still returns 0 and reports itself by setting the result to
    // null, so callers must test the pointer and not just the status. The pointer held a valid
    // shape before this call, which shows that it is overwritten.
    EXPECT_EQ(0, shapes_find(&list_, "pa", &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(shapes_find(&list_, "pad", nullptr), ST_BAD_ARG);
    EXPECT_EQ(list_.count, 2);
}

using ShapePaths = ShapeTest;

TEST_F(ShapePaths, ClosingLineOnlyForAGapOfAtLeastTheTolerance) {
    struct Case {
        double miss;
        int32_t segments;
    };
    // The miss is the distance from the last point (0, 0) back to the first (miss, 0). Five points
    // give four lines; a gap of 2e-6 gets a fifth line to close it, while 5e-7 is left as it is,
    // so the tolerance lies between the two.
    const Case cases[] = {{2e-6, 5}, {5e-7, 4}, {0, 4}};
    for (const Case& c : cases) {
        shape_t* s = shape();
        path(s, SHAPE_DARK, {{c.miss, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
        EXPECT_EQ(loop_of(s->tail)->count, c.segments) << c.miss;
    }
}

TEST_F(ShapePaths, OrientedByPolarity) {
    struct Case {
        int32_t polarity;
        int32_t orientation;
    };
    const Case cases[] = {{SHAPE_DARK, 1}, {SHAPE_CLEAR, -1}};
    for (const Case& c : cases) {
        // Both drawing directions are tried for either polarity, so in one of the two runs the
        // path arrives the wrong way round and has to be reversed.
        for (bool clockwise : {true, false}) {
            shape_t* s = shape();
            if (clockwise)
                path(s, c.polarity, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
            else
                path(s, c.polarity, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
            EXPECT_EQ(loop_orientation(loop_of(s->tail)), c.orientation) << c.polarity;
        }
    }
}

TEST_F(ShapePaths, SegmentsOnlyAfterAPathItem) {
    shape_t* s = shape();
    const line_t line{{0, 0}, {1, 0}};
    // A line can only join a path item that is last in the shape. With no item, or with a flash
    // last, the call is refused with ST_RANGE and adds nothing, which is why the count is still 1
    // further down.
    EXPECT_EQ(shape_path_add_line(s, &line), ST_RANGE) << "no item yet";
    EXPECT_EQ(shape_close_path(s), ST_RANGE);
    const pt_t at{0, 0};
    EXPECT_EQ(0, shape_add_round_flash(s, SHAPE_DARK, &at, 1));
    EXPECT_EQ(shape_path_add_line(s, &line), ST_RANGE) << "the last item is a flash";
    EXPECT_EQ(s->count, 1);
    EXPECT_EQ(0, shape_begin_path(s, SHAPE_DARK));
    EXPECT_EQ(shape_close_path(s), ST_OK) << "an empty path is left alone";
    EXPECT_EQ(loop_of(s->tail)->count, 0);
}

TEST_F(ShapePaths, BuildersAddTheirSegments) {
    shape_t* s = shape();
    EXPECT_EQ(0, shape_begin_path(s, SHAPE_DARK));
    EXPECT_EQ(0, shape_path_add_box_xy(s, 0, 0, 2, 1));
    EXPECT_EQ(0, shape_close_path(s));
    box_t box;
    // The box can be read straight after building. Only after a move, rotation or mirror do these
    // tests call shape_update_box first.
    EXPECT_EQ(0, shape_box(s, &box));
    EXPECT_EQ(loop_of(s->tail)->count, 4);
    EXPECT_EQ(box.xmax, 2);
    EXPECT_EQ(box.ymax, 1);

    shape_t* c = shape();
    EXPECT_EQ(0, shape_begin_path(c, SHAPE_CLEAR));
    EXPECT_EQ(0, shape_path_add_circle_xy(c, 3, 4, 1.5));
    EXPECT_EQ(0, shape_close_path(c));
    // Closing changes the kind of the item, so code that holds on to the tail across
    // shape_close_path must look at its type again before using the data as a loop. The box
    // follows from centre (3, 4) and radius 1.5: xmin is 3 - 1.5 = 1.5 and ymax is 4 + 1.5 = 5.5.
    ASSERT_EQ(c->tail->type, SITEM_FLASH) << "a full circle path becomes a round flash";
    EXPECT_EQ(0, shape_box(c, &box));
    EXPECT_DOUBLE_EQ(box.xmin, 1.5);
    EXPECT_DOUBLE_EQ(box.ymax, 5.5);
}

using ShapeFlashes = ShapeTest;

TEST_F(ShapeFlashes, PathElementAddsOneFlashPerPart) {
    epath_t* p = epath_new();
    epath_add_vertex(p, {0, 0}, VTX_START);
    epath_add_vertex(p, {1, 0}, VTX_LINE);
    epath_add_vertex(p, {1, 1}, VTX_LINE);
    epath_add_vertex(p, {2, 1}, VTX_LINE);
    elem_t e{ELEM_PATH, p};
    shape_t* s = shape();
    ASSERT_EQ(shape_add_flash(s, SHAPE_DARK, nullptr, &e), ST_OK);
    // Four vertices make three lines, and every line becomes an item of its own, so the path
    // element itself never appears in the shape.
    EXPECT_EQ(s->count, 3);
    EXPECT_EQ(static_cast<sflash_t*>(s->tail->data)->elem.flags, ELEM_LINE);
    // The element is freed here while the shape lives on until the fixture is destroyed, so the
    // flashes may not depend on the path's memory.
    EXPECT_EQ(0, epath_elem_free(&e));
    EXPECT_EQ(shape_add_flash(s, SHAPE_DARK, nullptr, nullptr), ST_BAD_ARG);
}

TEST_F(ShapeFlashes, RoundFlashes) {
    shape_t* s = shape();
    const pt_t at{10, 0};
    EXPECT_EQ(0, shape_add_round_flash(s, SHAPE_CIRCLE_FLASH, &at, 1));
    box_t box;
    EXPECT_EQ(0, shape_box(s, &box));
    EXPECT_DOUBLE_EQ(box.xmin, 9);
    EXPECT_DOUBLE_EQ(box.ymin, -1);
    EXPECT_DOUBLE_EQ(box.xmax, 11);
    EXPECT_DOUBLE_EQ(box.ymax, 1);

    shape_t* aperture = shape();
    EXPECT_EQ(0, shape_add_round_flash(aperture, SHAPE_DARK, &at, 1));
    box_t widened;
    EXPECT_EQ(0, shape_box(aperture, &widened));
    // The comparison is byte for byte, so both ways of making the flash must arrive at exactly the
    // same doubles, not just at close ones.
    EXPECT_EQ(std::memcmp(&widened, &box, sizeof box), 0)
        << "a round aperture of size 2 at a point covers the same box";

    EXPECT_EQ(0, shape_add_round_flash(s, SHAPE_CLEAR, &at, 0.25));
    const auto* f = static_cast<const sflash_t*>(s->tail->data);
    EXPECT_EQ(f->apt.type, APT_ROUND);
    // The call takes a radius but the aperture stores a diameter: 0.25 comes back as 0.5.
    EXPECT_EQ(f->apt.size[0], 0.5);
    EXPECT_EQ(f->elem.flags, ELEM_POINT);
    EXPECT_EQ(shape_has_clear(s), 1);
    EXPECT_EQ(shape_add_round_flash(s, SHAPE_DARK, nullptr, 1), ST_BAD_ARG);
}

TEST_F(ShapeFlashes, FlashRecordsOwnTheirNamesAndElement) {
    char name[] = "r10";
    char shape_name[] = "thermal";
    apt_t apt{};
    apt.type = APT_CUSTOM;
    apt.name = name;
    apt.shape_name = shape_name;
    line_t line{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE, &line};
    sflash_t* f = sflash_new(&apt, &e);
    ASSERT_NE(f, nullptr);
    // The names are local arrays and the line is a local record, so differing addresses prove that
    // sflash_new made copies. The caller's originals may then change or go away without harming
    // the flash.
    EXPECT_NE(f->apt.name, name);
    EXPECT_STREQ(f->apt.shape_name, "thermal");
    EXPECT_NE(f->elem.data, &line);
    sflash_free(f);

    // An aperture is optional: without one the record's aperture type is zero and its name null,
    // while the element is still copied. Freeing such a record, or a null pointer, is allowed.
    sflash_t* bare = sflash_new(nullptr, &e);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->apt.type, 0);
    EXPECT_EQ(bare->apt.name, nullptr);
    EXPECT_EQ(bare->elem.flags, ELEM_LINE);
    sflash_free(bare);
    sflash_free(nullptr);
}

TEST(ShapeLoops, FlatLoopKeepsItsDirection) {
    loop_t loop;
    EXPECT_EQ(0, loop_init(&loop));
    // The second line runs back over the first, so the loop encloses no area and there is no side
    // from which an orientation could be told.
    line_t there{{0, 0}, {1, 0}};
    line_t back{{1, 0}, {0, 0}};
    elem_t a{ELEM_LINE, &there}, b{ELEM_LINE, &back};
    EXPECT_EQ(0, loop_add_seg(&loop, &a, nullptr));
    EXPECT_EQ(0, loop_add_seg(&loop, &b, nullptr));
    sloop_orient(&loop, SHAPE_DARK);
    pt_t start;
    EXPECT_EQ(0, elem_start(loop.head->elem->flags, loop.head->elem->data, &start));
    EXPECT_EQ(start.x, 0);
    EXPECT_EQ(0, loop_clear(&loop));
}

// A loop whose parts leave a gap has no side: its order as given is kept for either polarity, so
// that a shape read, written and read again is the same shape. (The side found for such a loop
// follows its points' order, and reversing it found the same side again.)
// A closed path that draws a circle becomes a round flash; one whose points all lie in one
// place fits a circle of no size and stays a path, whether its parts are lines or arcs, so that
// it reads back from a file as it was written.
TEST_F(ShapePaths, OnlyAPathThatDrawsACircleBecomesARoundFlash) {
    // With radius 2 the arcs run from (5, 1) to (1, 1) and back, a full turn about (3, 1). With
    // radius 0 the centre and both ends fall on (3, 1), so the same calls draw a single point.
    const struct {
        const char* what;
        double radius;
        int32_t type;
    } cases[] = {{"a circle of two halves", 2, SITEM_FLASH}, {"a point", 0, SITEM_PATH}};
    for (const auto& c : cases) {
        shape_t* s = shape(c.what);
        ASSERT_EQ(0, shape_begin_path(s, SHAPE_DARK));
        const pt_t centre{3, 1}, east{3 + c.radius, 1}, west{3 - c.radius, 1};
        ASSERT_EQ(0, shape_path_add_arc_cse(s, east, west, centre, 1));
        ASSERT_EQ(0, shape_path_add_arc_cse(s, west, east, centre, 1));
        ASSERT_EQ(0, shape_close_path(s));
        EXPECT_EQ(s->tail->type, c.type) << c.what;
    }
    shape_t* lines = shape("zero lines");
    ASSERT_EQ(0, shape_begin_path(lines, SHAPE_DARK));
    ASSERT_EQ(0, shape_path_add_line_xy(lines, 0, 0, 0, 0));
    ASSERT_EQ(0, shape_path_add_line_xy(lines, 0, 0, 0, 0));
    ASSERT_EQ(0, shape_close_path(lines));
    EXPECT_EQ(lines->tail->type, SITEM_PATH);
}

TEST(ShapeLoops, ALoopWithAGapKeepsItsOrder) {
    for (int32_t polarity : {SHAPE_DARK, SHAPE_CLEAR}) {
        loop_t loop;
        EXPECT_EQ(0, loop_init(&loop));
        // Only the joint from (4, 0) to (0, 5) is apart; the parts do meet at (0, 0) and at (4,
        // 4). One gap is enough for the loop to count as open.
        line_t parts[] = {{{4, 4}, {4, 0}}, {{0, 5}, {0, 0}}, {{0, 0}, {4, 4}}};
        for (line_t& part : parts) {
            const elem_t e{ELEM_LINE, &part};
            EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
        }
        sloop_orient(&loop, polarity);
        const auto* first = static_cast<const line_t*>(loop.head->elem->data);
        EXPECT_EQ(first->end.y, 0) << polarity;
        EXPECT_EQ(loop.count, 3);
        EXPECT_TRUE(loop_is_open(&loop));
        EXPECT_EQ(0, loop_clear(&loop));
    }
}

using ShapeWhole = ShapeTest;

TEST_F(ShapeWhole, CopyIsDeepAndKeepsPolarities) {
    shape_t* s = shape("src");
    s->id = 7;
    const pt_t at{1, 1};
    EXPECT_EQ(0, shape_add_round_flash(s, SHAPE_DARK, &at, 1));
    path(s, SHAPE_CLEAR, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
    shape_t* copy = shape();
    // The name that shapes_add gave the target is released first, because shape_copy puts the
    // source's name in its place and the old one would be lost.
    mem_release(copy->name);
    ASSERT_EQ(shape_copy(*s, copy), ST_OK);
    EXPECT_EQ(copy->id, 7);
    EXPECT_STREQ(copy->name, "src");
    ASSERT_EQ(copy->count, 2);
    EXPECT_EQ(copy->tail->polarity, SHAPE_CLEAR);
    EXPECT_NE(copy->tail->data, s->tail->data);

    shape_move(copy, 5, 0);
    box_t moved, original;
    // Both boxes are brought up to date before they are read, since moving changes the geometry.
    // If the copy shared its data with the source, both boxes would have moved and the difference
    // would be 0 instead of 5.
    shape_update_box(copy);
    shape_update_box(s);
    EXPECT_EQ(0, shape_box(copy, &moved));
    EXPECT_EQ(0, shape_box(s, &original));
    EXPECT_DOUBLE_EQ(moved.xmin, original.xmin + 5);
    EXPECT_DOUBLE_EQ(moved.xmax, original.xmax + 5);
}

TEST_F(ShapeWhole, RotationAndMirrorAboutTheOrigin) {
    shape_t* s = shape();
    path(s, SHAPE_DARK, {{1, 0}, {2, 0}, {2, 1}, {1, 0}});
    shape_rotate(s, M_PI);
    shape_update_box(s);
    box_t box;
    EXPECT_EQ(0, shape_box(s, &box));
    // Half a turn takes the corner (2, 1) to (-2, -1), which gives both minima. The tolerance is
    // needed because the sine of M_PI is not exactly zero in doubles. The mirror then negates x,
    // so the far side is back at 2.
    EXPECT_NEAR(box.xmin, -2, 1e-12);
    EXPECT_NEAR(box.ymin, -1, 1e-12);
    shape_mirror(s, 1);
    shape_update_box(s);
    EXPECT_EQ(0, shape_box(s, &box));
    EXPECT_NEAR(box.xmax, 2, 1e-12);
}

TEST_F(ShapeWhole, CustomApertureSpansTheBoxAboutTheOrigin) {
    shape_t* s = shape();
    path(s, SHAPE_DARK, {{-3, -1}, {1, -1}, {1, 2}, {-3, 2}, {-3, -1}});
    apt_t apt{};
    EXPECT_EQ(0, shape_set_custom_apt(s, "outline", &apt));
    EXPECT_EQ(apt.type, APT_CUSTOM);
    // The size is twice the farthest reach from the origin on either axis, not the width of the
    // box. Here x runs from -3 to 1, giving 2 * 3 = 6 where the width is 4, and y runs from -1 to
    // 2, giving 2 * 2 = 4 where the height is 3.
    EXPECT_EQ(apt.size[0], 6);
    EXPECT_EQ(apt.size[1], 4);
    EXPECT_STREQ(apt.shape_name, "outline");
    // The aperture points at the shape itself, not at a copy. The shape still belongs to the list,
    // so apt_free must leave it alive for the fixture to release.
    EXPECT_EQ(apt.shape, s);
    apt_free(&apt);
}

} // namespace
