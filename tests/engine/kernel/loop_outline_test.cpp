// Outlines of elements drawn with apertures appended to loops, and apertures that draw nothing.

#include "engine/base/status.h"
#include "engine/element/loop.h"
#include "engine/element/path.h"
#include "engine/kernel/loop_outline.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/apt_node_null.h"

#include <gtest/gtest.h>

namespace {

// Both sizes are set alike, which keeps square apertures square; the remaining fields are zero.
apt_t aperture(int32_t type, double size) {
    apt_t apt{};
    apt.type = type;
    apt.size[0] = size;
    apt.size[1] = size;
    return apt;
}

class LoopOutline : public ::testing::Test {
protected:
    ~LoopOutline() override { EXPECT_EQ(0, loop_clear(&loop_)); }

    // Every segment carries the tag and owns an element of its own.
    void expect_tagged(const void* source_data) const {
        // An empty loop passes without a check, so callers compare the segment count separately.
        for (const seg_t* s = loop_.head; s; s = s->next) {
            EXPECT_EQ(s->user, &tag_);
            ASSERT_NE(s->elem, nullptr);
            EXPECT_NE(s->elem->data, source_data);
        }
    }

    loop_t loop_{};
    // Only the address of this field matters, as the mark expected in each segment's user pointer.
    int tag_ = 0;
};

TEST_F(LoopOutline, SegmentCountsByElementAndAperture) {
    line_t line{{0, 0}, {4, 0}};
    pt_t point{1, 1};
    const apt_t round = aperture(APT_ROUND, 1);
    const apt_t square = aperture(APT_SQUARE, 1);
    // A round aperture of size 0 leaves nothing to outline. That is a success with no segments,
    // not an error.
    const apt_t empty = aperture(APT_ROUND, 0);
    struct Case {
        const char* what;
        elem_t e;
        const apt_t* apt;
        int32_t segments;
        uint32_t first_kind;
    };
    // A kind of 0 in the last column means that the first segment's kind is not checked.
    const Case cases[] = {
        {"no aperture: the element itself", {ELEM_LINE, &line}, nullptr, 1, ELEM_LINE},
        {"a line drawn round: sides and end caps", {ELEM_LINE, &line}, &round, 4, 0},
        {"a round flash: one circle", {ELEM_POINT, &point}, &round, 1, ELEM_CIRCLE},
        {"a square flash: one rectangle", {ELEM_POINT, &point}, &square, 1, 0},
        {"a flash of size 0 covers nothing", {ELEM_POINT, &point}, &empty, 0, 0},
    };
    for (const Case& c : cases) {
        // Clearing and initialising before each case keeps the counts independent. The first pass
        // clears the zeroed loop_ of the fixture.
        EXPECT_EQ(0, loop_clear(&loop_));
        EXPECT_EQ(0, loop_init(&loop_));
        EXPECT_EQ(loop_add_outline(&loop_, &c.e, c.apt, &tag_), ST_OK) << c.what;
        EXPECT_EQ(loop_.count, c.segments) << c.what;
        // The head is tested as well, because the count check above does not stop the test when it
        // fails and the loop may be empty.
        if (c.first_kind && loop_.head) {
            EXPECT_EQ(elem_kind(loop_.head->elem->flags), c.first_kind) << c.what;
        }
        expect_tagged(c.e.data);
    }
}

// Three vertices make two straight parts. Each is outlined like a line on its own, with two sides
// and two caps, and the pieces are not merged at the corner (2, 0).
TEST_F(LoopOutline, PathIsOutlinedPartByPart) {
    epath_t* p = epath_new();
    epath_add_vertex(p, {0, 0}, VTX_START);
    epath_add_vertex(p, {2, 0}, VTX_LINE);
    epath_add_vertex(p, {2, 3}, VTX_LINE);
    elem_t e{ELEM_PATH, p};
    const apt_t round = aperture(APT_ROUND, 0.5);
    EXPECT_EQ(loop_add_outline(&loop_, &e, &round, &tag_), ST_OK);
    EXPECT_EQ(loop_.count, 8) << "two lines, four segments each";
    // The outline has no single source element to compare with, so null is passed and the check
    // becomes that each segment has data at all.
    expect_tagged(nullptr);

    EXPECT_EQ(0, loop_clear(&loop_));
    EXPECT_EQ(0, loop_init(&loop_));
    // The same path is used a second time, so outlining it above must have left it intact.
    EXPECT_EQ(loop_add_outline(&loop_, &e, nullptr, &tag_), ST_OK);
    EXPECT_EQ(loop_.count, 1) << "without an aperture the path is kept whole";
    // The test still owns the path and frees it before the destructor clears loop_. The segment
    // kept in the loop must therefore not share the path's data.
    EXPECT_EQ(0, epath_elem_free(&e));
}

TEST_F(LoopOutline, NullArgumentsAreRefused) {
    line_t line{{0, 0}, {1, 0}};
    const elem_t e{ELEM_LINE, &line};
    // A null aperture is valid, as the first case of the count table shows, so the refusals here
    // come from the missing loop and the missing element.
    EXPECT_EQ(loop_add_outline(nullptr, &e, nullptr, nullptr), ST_BAD_ARG);
    EXPECT_EQ(loop_add_outline(&loop_, nullptr, nullptr, nullptr), ST_BAD_ARG);
    EXPECT_EQ(loop_.count, 0);
}

TEST(AptNodeIsNull, OnlyMissingOrTinyRoundEntriesDrawNothing) {
    struct Case {
        int32_t type;
        double size;
        int expected;
    };
    // For round entries the limit is exclusive: 5e-7 draws nothing, but 1e-6 already draws, and a
    // negative size counts as tiny. An entry without a type is null at size 0 but not at 0.3, and
    // squares and rectangles are not null even at size 0.
    const Case cases[] = {
        {APT_ROUND, 0, 1},  {APT_ROUND, -0.5, 1},  {APT_ROUND, 5e-7, 1},
        {APT_NONE, 0, 1},   {APT_ROUND, 1e-6, 0},  {APT_ROUND, 0.2, 0},
        {APT_SQUARE, 0, 0}, {APT_RECTANGLE, 0, 0}, {APT_NONE, 0.3, 0},
    };
    for (const Case& c : cases) {
        apt_node_t node{};
        node.apt.type = c.type;
        node.apt.size[0] = c.size;
        EXPECT_EQ(apt_node_is_null(&node), c.expected) << c.type << " " << c.size;
    }
    // A missing node is treated like one that draws nothing, so callers may pass a failed lookup
    // straight in.
    EXPECT_EQ(apt_node_is_null(nullptr), 1);
}

} // namespace
