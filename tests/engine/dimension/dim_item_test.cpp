/*
 * Follows a stored dimension record through its life: defaults, deep copies, comparison, its text
 * form and back, and the elements it generates on demand. DimItem supplies a record with unusual
 * values for the copy and text tests. DimItemPrims puts a simple record into an item and compares
 * what walking the item yields with a separate generation. The record's prims list is a cache: it
 * starts empty, is filled by the first walk or by dim_render(), and is not carried over by copies
 * or texts. The remaining tests cover sets built from a template and the debug drawing.
 */
#include "engine/dimension/dim_item.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_buffer.h"
#include "engine/debug/ire_kernel.h"
#include "engine/dimension/dim_item_render.h"
#include "engine/dimension/dim_item_set.h"
#include "engine/dimension/dim_item_text.h"
#include "engine/element/elist.h"
#include "engine/element/path.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_view.h"
#include "engine/items/kitem.h"
#include "engine/items/prim_walk.h"
#include "tests/engine/debug/ire_fixture.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A record whose every field differs from its default, texts and text elements included.
class DimItem : public ::testing::Test {
protected:
    DimItem() {
        // Has to come first, as it sets the whole record to defaults that the lines below replace.
        dim_init(&dim_);
        dim_.p0 = {1.25, -2.5};
        dim_.p1 = {10.125, -2.5};
        dim_.p2 = {5, 7.75};
        dim_.type = 3;
        dim_style_t& s = dim_.style;
        s.flags = 0x45F;
        s.arrow_len = 0.75;
        s.text_gap = 0.5;
        s.ext_gap = 1.5;
        s.ext_over = 0.25;
        s.outside_ext = 2.125;
        s.filled_arrows = 1;
        s.arrow_angle = 22.5;
        s.unit = 1;
        s.decimals = 3;
        s.keep_zeros = 1;
        // The texts are heap copies because dim_release() frees them with the record. The font
        // name below is copied into the record's own array instead.
        s.text = str_dup("12.5");
        s.text_elem.height = 1.8;
        s.text_elem.text = str_dup("value");
        std::strcpy(s.text_elem.name, "dimfont");
        dim_tol_style_t& t = dim_.tol;
        t.flags = 5;
        t.mode = 1;
        t.pair_percent = 60;
        t.sym_percent = 80;
        t.pair_elem.width = 0.9;
        t.sym_elem.angle = 0.5;
        t.upper = str_dup("0.1");
        t.lower = str_dup("0.05");
        t.sym_text = str_dup("0.2");
        t.gap = 0.3;
        t.line_gap = 0.4;
    }
    ~DimItem() override {
        // Tests that release dim_ themselves must initialise it again, because it is released once
        // more here.
        dim_release(&dim_);
        EXPECT_EQ(tbuf_free_text(&text_), ST_OK);
    }

    // The item text of a record under the given code word.
    std::string text_of(dim_t* dim, uint32_t code = GI_DIM) {
        // The item only borrows the record and is not cleared, so the record stays with the
        // caller.
        gitem_t item{};
        item.code = code;
        item.data = dim;
        // Frees the text of the previous call, so the helper can be used repeatedly in one test.
        // The returned string is a copy and is not affected.
        EXPECT_EQ(tbuf_free_text(&text_), ST_OK);
        EXPECT_EQ(tbuf_init(&text_), ST_OK);
        EXPECT_EQ(dim_to_text(&item, &text_), ST_OK);
        return tbuf_text(&text_);
    }

    dim_t dim_{};
    tbuf_t text_{};
};

} // namespace

TEST_F(DimItem, InitGivesDefaultStylesAndAnEmptyCache) {
    dim_t d;
    // Filled with a pattern first, so a field that dim_init() forgets does not pass as zero by
    // chance.
    std::memset(&d, 0x5A, sizeof d);
    dim_init(&d);
    EXPECT_EQ(d.type, 0);
    EXPECT_EQ(d.p2.x, 0.0);
    EXPECT_EQ(d.style.flags, 0x3Eu);
    EXPECT_EQ(d.style.decimals, 4);
    EXPECT_EQ(d.style.text, nullptr);
    EXPECT_EQ(d.tol.flags, 7u);
    EXPECT_EQ(d.prims.count, 0);
    EXPECT_EQ(d.prims.head, nullptr);
    EXPECT_EQ(d.next, nullptr);
    dim_release(&d);
    // Both calls have to accept null without doing anything.
    dim_init(nullptr);
    dim_release(nullptr);
}

TEST_F(DimItem, SetCopiesTheStylesDeeply) {
    dim_t* copy = dim_new();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(dim_set(dim_.p0, dim_.p1, dim_.p2, dim_.type, &dim_.style, &dim_.tol, copy), ST_OK);
    EXPECT_EQ(dim_equal(copy, &dim_), 1);
    EXPECT_NE(copy->style.text, dim_.style.text);
    EXPECT_NE(copy->tol.upper, dim_.tol.upper);
    // With the source's texts gone, the copy can only pass if it owns its own. The source is then
    // set up again for the fixture's destructor.
    dim_release(&dim_);
    dim_init(&dim_);
    EXPECT_STREQ(copy->style.text, "12.5");
    EXPECT_STREQ(copy->style.text_elem.text, "value");
    EXPECT_STREQ(copy->tol.sym_text, "0.2");
    dim_free(copy);

    // Left uninitialised on purpose: dim_set() has to prepare the target itself and must not
    // release what it finds there. Null styles stand for the defaults.
    dim_t defaults;
    EXPECT_EQ(dim_set({1, 1}, {2, 2}, {3, 3}, 7, nullptr, nullptr, &defaults), ST_OK);
    EXPECT_EQ(defaults.style.flags, 0x3Eu);
    dim_release(&defaults);
    // A missing target is accepted and reported as ST_OK.
    EXPECT_EQ(dim_set({}, {}, {}, 1, nullptr, nullptr, nullptr), ST_OK);
}

// A shift of 5e-7 still counts as equal and one of 2e-6 does not; the type and the text must match
// exactly.
TEST_F(DimItem, EqualityTakesPointsWithinAMillionth) {
    struct Case {
        const char* name;
        double dx; // added to p1.x of the copy
        int32_t type;
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"same", 0, 3, "12.5", 1},          {"5e-7 apart", 5e-7, 3, "12.5", 1},
        {"2e-6 apart", 2e-6, 3, "12.5", 0}, {"other type", 0, 4, "12.5", 0},
        {"other text", 0, 3, "12.6", 0},
    };
    for (const Case& c : cases) {
        dim_t other;
        EXPECT_EQ(0, dim_set(dim_.p0, {dim_.p1.x + c.dx, dim_.p1.y}, dim_.p2, c.type, &dim_.style,
                             &dim_.tol, &other));
        // The copied text is released before its pointer is replaced, and the new one is again a
        // heap copy for dim_release().
        mem_release(other.style.text);
        other.style.text = str_dup(c.text);
        EXPECT_EQ(dim_equal(&dim_, &other), c.expected) << c.name;
        dim_release(&other);
    }
    EXPECT_EQ(dim_equal(&dim_, nullptr), 0);
    // Two null records do not count as equal.
    EXPECT_EQ(dim_equal(nullptr, nullptr), 0);
}

TEST_F(DimItem, TextReadsBackToTheSameRecord) {
    const std::string text = text_of(&dim_);
    ASSERT_EQ(text.rfind("102:3 ", 0), 0u) << text;
    gitem_t item{};
    // The offset 4 skips the head "102:", since the reader takes only the body, which begins with
    // the type.
    ASSERT_EQ(dim_from_text(text.c_str() + 4, &item), ST_OK);
    ASSERT_EQ(gitem_kind(item.code), GI_DIM);
    const auto* back = static_cast<const dim_t*>(item.data);
    EXPECT_EQ(dim_equal(back, &dim_), 1) << text;
    // The generated elements are not part of the text, so a record that was read starts with an
    // empty cache.
    EXPECT_EQ(back->prims.count, 0);
    // Writing the record again must give the same characters, so nothing is lost or reformatted on
    // the way through.
    EXPECT_EQ(text_of(const_cast<dim_t*>(back)), text);
    // Frees the record that reading has made for the item.
    gitem_clear(&item);
}

TEST_F(DimItem, HeadCarriesTheHighCodeBits) {
    // 0x1200 is 9 * 512: the code bits above the lowest nine are written as a number of their own
    // after the comma, while the kind stays 102.
    EXPECT_EQ(text_of(&dim_, GI_DIM | 0x1200).rfind("102,9:", 0), 0u);
}

// An empty text and an absent one look alike in the file. Reading turns both into null, which
// keeps a default record equal to itself after the round trip.
TEST_F(DimItem, AbsentTextsAreWrittenEmptyAndReadBackAbsent) {
    dim_t plain;
    dim_init(&plain);
    const std::string text = text_of(&plain);
    gitem_t item{};
    ASSERT_EQ(dim_from_text(text.c_str() + 4, &item), ST_OK);
    const auto* back = static_cast<const dim_t*>(item.data);
    EXPECT_EQ(back->style.text, nullptr);
    EXPECT_EQ(back->tol.upper, nullptr);
    EXPECT_EQ(back->tol.lower, nullptr);
    EXPECT_EQ(back->tol.sym_text, nullptr);
    EXPECT_EQ(dim_equal(back, &plain), 1);
    gitem_clear(&item);
    dim_release(&plain);
}

TEST_F(DimItem, BadBodiesAreRefusedAndShortOnesKeepDefaults) {
    gitem_t item{};
    // Given another code beforehand, the item can show that a refused body leaves it untouched.
    item.code = GI_LINE;
    EXPECT_EQ(dim_from_text("x", &item), ST_BAD_ARG);
    // The type and a single point are too little; the type with all three points is accepted
    // further down.
    EXPECT_EQ(dim_from_text("3 1,2 ", &item), ST_BAD_ARG);
    EXPECT_EQ(dim_from_text(nullptr, &item), ST_BAD_ARG);
    EXPECT_EQ(item.code, GI_LINE);
    EXPECT_EQ(item.data, nullptr);
    // Without an item there is nothing to fill, and even a bad body gives ST_OK.
    EXPECT_EQ(dim_from_text("x", nullptr), ST_OK);

    // The body stops after the points, so the styles keep the values of a fresh record, such as
    // the percentage of 50.
    ASSERT_EQ(dim_from_text("6 1,2 3,4 5,6 ", &item), ST_OK);
    const auto* back = static_cast<const dim_t*>(item.data);
    EXPECT_EQ(back->type, 6);
    EXPECT_EQ(back->p2.y, 6.0);
    EXPECT_EQ(back->style.flags, 0x3Eu);
    EXPECT_EQ(back->tol.pair_percent, 50.0);
    gitem_clear(&item);
}

// Item texts from a damaged file: the body cut anywhere, bytes overwritten, and records whose
// numbers are the extremes a text can hold. Whatever reads back generates its elements and
// ends; what does not read is refused with nothing made.
TEST_F(DimItem, DamagedTextsReadAndGenerateOrAreRefused) {
    std::vector<std::string> bodies;
    // Takes the record as it stands at that moment and drops the four characters of the head.
    const auto add_body = [&] { bodies.push_back(text_of(&dim_).substr(4)); };
    for (int32_t type = 0; type <= 8; ++type) {
        dim_.type = type;
        add_body();
    }
    dim_style_t& s = dim_.style;
    // The large values overflow to infinity as soon as they are doubled, and the small one
    // vanishes when added to ordinary numbers.
    for (double extreme : {1e308, -1e308, 1e-308}) {
        s.arrow_len = s.text_gap = s.ext_gap = s.ext_over = s.outside_ext = extreme;
        s.arrow_angle = extreme;
        s.text_elem.height = s.text_elem.width = extreme;
        s.text_elem.angle = extreme;
        dim_.tol.gap = dim_.tol.line_gap = dim_.tol.pair_percent = extreme;
        for (int32_t type = 1; type <= 7; ++type) {
            dim_.type = type;
            dim_.p0 = {extreme, -extreme};
            add_body();
        }
    }
    // The largest 32-bit number of decimals must not make the value text grow without limit.
    s.decimals = 2147483647;
    s.unit = -2147483647;
    add_body();
    // Values that are not finite, and points that all coincide, so that no direction can be
    // derived from them.
    bodies.push_back("6 nan,nan inf,-inf 1,1 ");
    bodies.push_back("6 0,0 0,0 0,0 ");
    bodies.push_back("7 1,1 1,1 1,1 ");

    // The fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 random(20261217);
    const auto read_and_generate = [](const std::string& body) {
        gitem_t item{};
        const int32_t st = dim_from_text(body.c_str(), &item);
        if (st != ST_OK) {
            // A refused body must leave no record behind, so there is nothing to clear on this
            // path.
            EXPECT_EQ(item.data, nullptr) << body;
            return;
        }
        auto* dim = static_cast<dim_t*>(item.data);
        ASSERT_NE(dim, nullptr) << body;
        // Whatever was accepted must also render and give a box, however odd its numbers are.
        EXPECT_EQ(0, dim_render(dim));
        box_t box{};
        EXPECT_EQ(0, dim_prims_box(dim, &box));
        gitem_clear(&item);
    };
    for (const std::string& body : bodies) {
        read_and_generate(body);
        // The cuts start with the empty body and go on in steps of seven characters.
        for (size_t cut = 0; cut < body.size(); cut += 7)
            read_and_generate(body.substr(0, cut));
        for (int round = 0; round < 20; ++round) {
            std::string damaged = body;
            // Up to four bytes change, as a position can be drawn twice. A zero byte also shortens
            // the body, because it is passed on as a C string.
            for (int k = 0; k < 4; ++k)
                damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
            read_and_generate(damaged);
        }
    }
}

// An item without its record is an error, whereas no item at all simply writes nothing and gives
// ST_OK.
TEST_F(DimItem, TextOfAnItemWithoutDataIsRefused) {
    gitem_t item{};
    item.code = GI_DIM;
    EXPECT_EQ(tbuf_init(&text_), ST_OK);
    EXPECT_EQ(dim_to_text(&item, &text_), ST_BAD_ARG);
    EXPECT_EQ(dim_to_text(nullptr, &text_), ST_OK);
}

TEST_F(DimItem, StaticItemIsRefilledByEachCall) {
    gitem_t* first = dim_static_item(&dim_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(gitem_kind(first->code), GI_DIM);
    EXPECT_EQ(dim_equal(static_cast<const dim_t*>(first->data), &dim_), 1);
    // Null refills the shared item with a default record. The pointer from the first call is the
    // same one, so its earlier contents are gone; a caller must finish with one result before
    // asking for the next.
    gitem_t* second = dim_static_item(nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(static_cast<const dim_t*>(second->data)->type, 0);
    EXPECT_EQ(static_cast<const dim_t*>(second->data)->style.text, nullptr);
}

namespace {

// A stored horizontal dimension from (0, 0) to (10, 0) with its line at height 5, released at
// the end; `generated` is what the generator makes of it.
class DimItemPrims : public ::testing::Test {
protected:
    DimItemPrims() {
        dim_t* dim = dim_new();
        EXPECT_EQ(0, dim_set({0, 0}, {10, 0}, {5, 5}, 1, nullptr, nullptr, dim));
        // From here the item owns the record, and gitem_clear() in the destructor releases both.
        gitem_set_dim(&item_, dim);
        EXPECT_EQ(0, elist_init(&generated_));
        // Renders into a separate list, so the record's own cache stays empty for the tests.
        EXPECT_EQ(0, dim_render_into(dim, &generated_));
    }
    ~DimItemPrims() override {
        gitem_clear(&item_);
        // Still all zeros unless a test has copied into it; clearing it is harmless then.
        gitem_clear(&copy_);
        EXPECT_EQ(0, elist_clear(&generated_));
    }

    dim_t* dim() { return static_cast<dim_t*>(item_.data); }

    std::vector<uint32_t> generated_kinds() const {
        std::vector<uint32_t> kinds;
        for (const enode_t* n = generated_.head; n; n = n->next)
            kinds.push_back(elem_kind(n->elem.flags));
        return kinds;
    }

    gitem_t item_{};
    gitem_t copy_{};
    elist_t generated_{};
};

std::vector<uint32_t> walked_kinds(gitem_t* item, bool micro) {
    std::vector<uint32_t> kinds;
    // The first call sets up this iterator and the next calls advance it, so both must come from
    // the same family, micro or plain.
    gitem_iter_t it;
    for (elem_t* e = micro ? gitem_first_prim_micro(item, &it) : gitem_first_prim(item, &it); e;
         e = micro ? gitem_next_prim_micro(&it) : gitem_next_prim(&it))
        kinds.push_back(elem_kind(e->flags));
    return kinds;
}

} // namespace

TEST_F(DimItemPrims, FirstWalkRendersTheCacheAndLaterWalksReuseIt) {
    // More than one element is required, so that the comparisons below cannot pass on empty lists.
    ASSERT_GT(generated_.count, 1);
    EXPECT_EQ(dim()->prims.count, 0);
    EXPECT_EQ(walked_kinds(&item_, false), generated_kinds());
    ASSERT_EQ(dim()->prims.count, generated_.count);
    const gnode_t* head = dim()->prims.head;
    EXPECT_EQ(walked_kinds(&item_, false), generated_kinds());
    // The same head node shows that the second walk reused the cache instead of building it again.
    EXPECT_EQ(dim()->prims.head, head);
    EXPECT_EQ(dim()->prims.count, generated_.count);
}

TEST_F(DimItemPrims, CachedLinesAreTheGeneratedLines) {
    gitem_iter_t it;
    const enode_t* n = generated_.head;
    // Both sequences advance together, which relies on the cache keeping the generator's order.
    for (elem_t* e = gitem_first_prim(&item_, &it); e && n; e = gitem_next_prim(&it), n = n->next) {
        if (elem_kind(e->flags) != ELEM_LINE)
            continue;
        const auto* walked = static_cast<const line_t*>(e->data);
        const auto* made = static_cast<const line_t*>(n->elem.data);
        // Compared without a tolerance, as the cached lines must carry exactly the generated
        // numbers.
        EXPECT_EQ(walked->start.x, made->start.x);
        EXPECT_EQ(walked->end.y, made->end.y);
    }
}

TEST_F(DimItemPrims, MicroWalkAndCountSeeTheSamePrimitives) {
    EXPECT_EQ(walked_kinds(&item_, true), generated_kinds());
    EXPECT_EQ(gitem_prim_count(&item_), generated_.count);
}

TEST_F(DimItemPrims, RenderingAgainReplacesTheCache) {
    ASSERT_EQ(dim_render(dim()), ST_OK);
    // A second rendering that appended to the cache would double the count checked next.
    ASSERT_EQ(dim_render(dim()), ST_OK);
    EXPECT_EQ(dim()->prims.count, generated_.count);
    EXPECT_EQ(dim_render(nullptr), ST_BAD_ARG);
}

// The box generated afresh equals the box of the item's walked primitives (which come from
// the cache) and the item's kernel box.
TEST_F(DimItemPrims, BoxCoversTheGeneratedElements) {
    box_t box{};
    ASSERT_EQ(dim_box(dim(), &box), ST_OK);
    // Has to be checked before gitem_box(), whose walk fills the cache.
    EXPECT_EQ(dim()->prims.count, 0) << "the box does not fill the cache";
    EXPECT_LE(box.xmin, 0.0);
    EXPECT_GE(box.xmax, 10.0);
    EXPECT_GE(box.ymax, 5.0);
    box_t walked{};
    gitem_box(&item_, &walked);
    expect_box(walked, box.xmin, box.ymin, box.xmax, box.ymax, "walked");
    box_t kernel{};
    EXPECT_EQ(0, gitem_kernel_box(&item_, &kernel));
    expect_box(kernel, box.xmin, box.ymin, box.xmax, box.ymax, "kernel");
    // A missing record or a missing box is accepted and reported as ST_OK.
    EXPECT_EQ(dim_box(nullptr, &box), ST_OK);
    EXPECT_EQ(dim_box(dim(), nullptr), ST_OK);
}

TEST_F(DimItemPrims, CopiesRenderTheirOwnCache) {
    // Fills the original's cache first, so that a copy taking it along would be noticed.
    walked_kinds(&item_, false);
    ASSERT_EQ(gitem_copy(item_, &copy_), ST_OK);
    auto* copied = static_cast<dim_t*>(copy_.data);
    EXPECT_EQ(copied->prims.count, 0);
    EXPECT_EQ(walked_kinds(&copy_, false), generated_kinds());
    // Each record must own its nodes; a shared list would be released twice.
    EXPECT_NE(copied->prims.head, dim()->prims.head);
}

// The view is one path that holds the line elements; the dimension's text does not add a line to
// it, so the two counts agree.
TEST_F(DimItemPrims, ElementViewIsThePathOfItsLines) {
    int32_t lines = 0;
    for (uint32_t kind : generated_kinds())
        lines += kind == ELEM_LINE ? 1 : 0;
    const elem_t* view = gitem_elem(&item_);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(elem_kind(view->flags), ELEM_PATH);
    int32_t parts = 0;
    // epath_next() is given nothing but the path, so one walk has to end before another over the
    // same path begins.
    for (elem_t* p = epath_first(static_cast<epath_t*>(view->data)); p;
         p = epath_next(static_cast<epath_t*>(view->data)))
        parts += elem_kind(p->flags) == ELEM_LINE ? 1 : 0;
    EXPECT_EQ(parts, lines);
}

TEST(DimItemView, WithoutLinesTheViewRunsThroughThePoints) {
    // A type without geometry generates only its text.
    dim_t dim;
    EXPECT_EQ(0, dim_set({0, 0}, {1, 0}, {1, 2}, 99, nullptr, nullptr, &dim));
    gitem_t item{};
    // The record is a local variable, so the item is never cleared and dim_release() frees the
    // contents at the end.
    gitem_set_dim(&item, &dim);
    const elem_t* view = gitem_elem(&item);
    ASSERT_NE(view, nullptr);
    auto* path = static_cast<epath_t*>(view->data);
    std::vector<pt_t> ends;
    for (elem_t* p = epath_first(path); p; p = epath_next(path))
        ends.push_back(static_cast<const line_t*>(p->data)->end);
    // Three points give two lines, ending at (1, 0) and (1, 2).
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].x, 1.0);
    EXPECT_EQ(ends[1].y, 2.0);
    dim_release(&dim);
}

TEST(DimItemSet, MembersCopyTheTemplateAndAreLinkedInOrder) {
    dimset_t set;
    dimset_init(&set);
    set.style.decimals = 2;
    set.style.text = str_dup("template");
    // The set's text member is its tolerance style, which arrives as tol in every member.
    set.text.upper = str_dup("0.3");
    dim_t* first = nullptr;
    dim_t* second = nullptr;
    ASSERT_EQ(dimset_add(&set, &first), ST_OK);
    // Type and points come from the call, the styles from the template. Each member gets its own
    // text copies, so it can be released independently.
    ASSERT_EQ(dimset_add_pts(&set, DIM_RADIUS, {1, 1}, {2, 1}, {4, 1}, &second), ST_OK);
    ASSERT_EQ(set.count, 2);
    EXPECT_EQ(set.head, first);
    EXPECT_EQ(set.tail, second);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->prev, first);
    EXPECT_EQ(second->type, DIM_RADIUS);
    EXPECT_EQ(second->p2.x, 4.0);
    EXPECT_EQ(first->style.decimals, 2);
    EXPECT_STREQ(second->style.text, "template");
    EXPECT_NE(second->style.text, set.style.text);
    EXPECT_STREQ(second->tol.upper, "0.3");
    // Without a place for the new member the call is refused before anything is linked, so the
    // count stays at 2.
    EXPECT_EQ(dimset_add(&set, nullptr), ST_BAD_ARG);
    EXPECT_EQ(set.count, 2);
    // The members go with the set, so first and second must not be used after this.
    dimset_clear(&set);
    EXPECT_EQ(set.count, 0);
    EXPECT_EQ(set.head, nullptr);

    dim_t* alone = nullptr;
    // Without a set the record gets default styles, is linked to nothing and belongs to the
    // caller, who frees it.
    ASSERT_EQ(dimset_add_pts(nullptr, DIM_ANGLE, {0, 0}, {1, 0}, {0, 1}, &alone), ST_OK);
    EXPECT_EQ(alone->style.decimals, 4);
    EXPECT_EQ(alone->next, nullptr);
    dim_free(alone);
}

// Uses the drawing fixture because the debug output needs an open file.
class DimItemDebugDraw : public IreDrawingTest {};

TEST_F(DimItemDebugDraw, WritesEveryGeneratedElement) {
    dim_t dim;
    EXPECT_EQ(0, dim_set({0, 0}, {10, 0}, {5, 5}, DIM_HORIZONTAL, nullptr, nullptr, &dim));
    elist_t generated;
    EXPECT_EQ(0, elist_init(&generated));
    // Rendered into a list of its own to get the expected count while the cache remains empty.
    EXPECT_EQ(0, dim_render_into(&dim, &generated));
    int32_t lines = 0;
    for (const enode_t* n = generated.head; n; n = n->next)
        lines += elem_kind(n->elem.flags) == ELEM_LINE ? 1 : 0;
    ASSERT_EQ(dim_debug_draw(&dim), ST_OK);
    int32_t drawn = 0;
    // The elements are parsed back from the drawn file, so this covers what was really written.
    for (const elem_t& e : read_back())
        drawn += elem_kind(e.flags) == ELEM_LINE ? 1 : 0;
    // Guards against an equal count of zero on both sides.
    EXPECT_GT(lines, 0);
    EXPECT_EQ(drawn, lines);
    // Drawing for debugging must not change the record, so the cache is still empty.
    EXPECT_EQ(dim.prims.count, 0);
    EXPECT_EQ(0, elist_clear(&generated));
    dim_release(&dim);
}
