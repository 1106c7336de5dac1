// Kernel-form data of stored items (codes 100 to 102): deep copies and releases through the
// item operations, which the sanitizer run checks for leaks and double frees.

#include "engine/items/kitem.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/dimension/dim_item.h"
#include "engine/dimension/dim_item_render.h"
#include "engine/element/coarse_box.h"
#include "engine/element/ielem_edit.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_view.h"
#include "engine/items/lpoint.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A source item of each kernel code, with data, and the copies a test makes; all released at
// the end.
class KitemCopy : public ::testing::Test {
protected:
    // Some tests clear a source before they check its copy, so such an item is cleared a second
    // time here; gitem_clear must leave an item that can be cleared again.
    ~KitemCopy() override {
        for (gitem_t* it : {&points_, &npoint_, &dim_, &copy_})
            gitem_clear(it);
    }

    void SetUp() override {
        const ipt_t pts[] = {{1, 2}, {30, -40}, {500, 600}};
        auto* p = ipoints_new();
        ipoints_fill(1, 3, pts, 7, 8, "first", "second", p);
        // The item owns p from here on and releases it when it is cleared; the same holds for the
        // two records below.
        gitem_put_ipoints(&points_, p);

        lpoint_t* n = lpoint_new();
        lpoint_set(1.5, -2.5, "pin 1", n);
        // The extra bit 0x1000 lies outside the kind, so the copy test shows that the whole code
        // is carried over.
        npoint_.code = GI_NPOINT | 0x1000;
        npoint_.data = n;

        dim_t* d = dim_new();
        d->p0 = {0, 0};
        d->p1 = {10, 0};
        d->p2 = {5, 4};
        d->type = 1;
        // Heap copies, because clearing the item releases the texts with the dimension.
        d->style.text = str_dup("10");
        d->tol.upper = str_dup("0.1");
        gitem_set_dim(&dim_, d);
    }

    gitem_t points_{};
    gitem_t npoint_{};
    gitem_t dim_{};
    gitem_t copy_{};
};

} // namespace

TEST_F(KitemCopy, LabelledPointArrayIsCopiedDeeply) {
    ASSERT_EQ(gitem_copy(points_, &copy_), ST_OK);
    EXPECT_EQ(copy_.code, points_.code);
    const auto* src = static_cast<const ipoints_t*>(points_.data);
    const auto* dst = static_cast<const ipoints_t*>(copy_.data);
    ASSERT_NE(dst, nullptr);
    ASSERT_NE(dst, src);
    ASSERT_EQ(dst->count, 3);
    EXPECT_NE(dst->pts, src->pts);
    EXPECT_EQ(dst->pts[1].y, -40);
    EXPECT_EQ(dst->anchor.x, 7);
    // With the source gone, texts that the copy merely shared would be read after their release,
    // which the sanitizer run reports.
    gitem_clear(&points_);
    EXPECT_STREQ(dst->text1, "first");
    EXPECT_STREQ(dst->text2, "second");
}

// A code without data is accepted: the copy gets a fresh record of code 1 with no points rather
// than a null pointer.
TEST_F(KitemCopy, LabelledPointArrayWithoutDataGivesAnEmptyArray) {
    gitem_t empty{};
    empty.code = GI_IPOINTS;
    ASSERT_EQ(kitem_copy(empty, &copy_), ST_OK);
    const auto* dst = static_cast<const ipoints_t*>(copy_.data);
    ASSERT_NE(dst, nullptr);
    EXPECT_EQ(dst->code, 1);
    EXPECT_EQ(dst->count, 0);
    EXPECT_EQ(dst->pts, nullptr);
}

TEST_F(KitemCopy, NamedPointKeepsItsOwnName) {
    ASSERT_EQ(gitem_copy(npoint_, &copy_), ST_OK);
    EXPECT_EQ(copy_.code, npoint_.code);
    const auto* dst = static_cast<const lpoint_t*>(copy_.data);
    ASSERT_NE(dst, nullptr);
    EXPECT_NE(dst->label, static_cast<const lpoint_t*>(npoint_.data)->label);
    gitem_clear(&npoint_);
    EXPECT_STREQ(dst->label, "pin 1");
    expect_pt(dst->pos, 1.5, -2.5);
}

TEST_F(KitemCopy, DimensionIsCopiedWithoutItsCache) {
    ASSERT_EQ(gitem_copy(dim_, &copy_), ST_OK);
    EXPECT_EQ(gitem_kind(copy_.code), GI_DIM);
    const auto* src = static_cast<const dim_t*>(dim_.data);
    const auto* dst = static_cast<const dim_t*>(copy_.data);
    ASSERT_NE(dst, nullptr);
    EXPECT_EQ(dim_equal(src, dst), 1);
    EXPECT_NE(dst->style.text, src->style.text);
    // The copy starts with an empty cache, as its primitives follow from the fields that were
    // copied.
    EXPECT_EQ(dst->prims.count, 0);
    gitem_clear(&dim_);
    EXPECT_STREQ(dst->style.text, "10");
    EXPECT_STREQ(dst->tol.upper, "0.1");
}

// Kernel kinds take the reversed copy too: the code stays the same and the data is a separate
// record.
TEST_F(KitemCopy, ReversedCopiesOfKernelItemsAreCopies) {
    for (const gitem_t* src : {&points_, &npoint_, &dim_}) {
        gitem_t reversed{};
        ASSERT_EQ(gitem_copy_reversed(*src, &reversed), ST_OK);
        EXPECT_EQ(reversed.code, src->code);
        EXPECT_NE(reversed.data, nullptr);
        EXPECT_NE(reversed.data, src->data);
        gitem_clear(&reversed);
    }
}

TEST(Kitem, ArgumentsAndOtherCodes) {
    gitem_t line{};
    line.code = GI_RECT;
    EXPECT_EQ(kitem_free_data(&line), ST_OK);
    EXPECT_EQ(kitem_free_data(nullptr), ST_BAD_ARG);
    EXPECT_EQ(kitem_copy(line, nullptr), ST_BAD_ARG);
    gitem_t target{};
    // A code that is not one of the kernel kinds gives ST_OK without copying anything, so the
    // result alone does not tell that the target was filled.
    EXPECT_EQ(kitem_copy(line, &target), ST_OK);
    EXPECT_EQ(target.code, 0u);
    EXPECT_EQ(target.data, nullptr);
}

TEST_F(KitemCopy, KernelBoxesByCode) {
    box_t box{};
    EXPECT_EQ(0, gitem_kernel_box(&npoint_, &box));
    expect_box(box, 1.5, -2.5, 1.5, -2.5);
    EXPECT_EQ(0, gitem_kernel_box(&points_, &box));
    // Integer coordinates are millionths, so the points (1, 2), (30, -40) and (500, 600) span 1e-6
    // to 500e-6 in x and -40e-6 to 600e-6 in y.
    expect_box(box, 1e-6, -40e-6, 500e-6, 600e-6);
}

TEST_F(KitemCopy, StoringKernelRecordsSetsCodeAndCoarseBox) {
    gitem_t item{};
    item.code = GI_LINE | GITEM_REAL | 0x1000;
    lpoint_t* point = lpoint_new();
    lpoint_set(25, -15, nullptr, point);
    gitem_put_npoint(&item, point, 0);
    // Storing replaces the kind and drops GITEM_REAL, but the bit 0x1000 of the old code survives.
    EXPECT_EQ(item.code, GI_NPOINT | 0x1000u);
    uint8_t expected[4];
    point_coarse(&point->pos, expected);
    EXPECT_EQ(std::memcmp(item.coarse_box, expected, 4), 0);
    gitem_clear(&item);

    auto* dim = static_cast<dim_t*>(dim_.data);
    // dim_ gives up its pointer before item takes the record; otherwise both would release it.
    dim_.data = nullptr;
    gitem_put_dim(&item, dim, 0);
    // The 0x1000 still comes from the code set at the top, so the gitem_clear above must have left
    // it in place.
    EXPECT_EQ(item.code, GI_DIM | 0x1000u);
    box_t box{};
    EXPECT_EQ(0, dim_box(dim, &box));
    box_coarse(box, expected);
    EXPECT_EQ(std::memcmp(item.coarse_box, expected, 4), 0);
    gitem_clear(&item);
}

TEST_F(KitemCopy, MovingKernelItemsMovesTheirGeometry) {
    box_t before{};
    box_t after{};
    ASSERT_EQ(gitem_move(&npoint_, 1, 2), ST_OK);
    EXPECT_EQ(0, gitem_kernel_box(&npoint_, &after));
    expect_box(after, 2.5, -0.5, 2.5, -0.5);

    EXPECT_EQ(0, gitem_kernel_box(&points_, &before));
    // 5e-6 is five integer units, a step the integer points can take exactly.
    ASSERT_EQ(gitem_move(&points_, 5e-6, 0), ST_OK);
    EXPECT_EQ(0, gitem_kernel_box(&points_, &after));
    expect_box(after, before.xmin + 5e-6, before.ymin, before.xmax + 5e-6, before.ymax);

    // The dimension's cached primitives follow it: they are generated again at the new place.
    EXPECT_EQ(0, gitem_kernel_box(&dim_, &before));
    ASSERT_EQ(gitem_move(&dim_, -3, 4), ST_OK);
    EXPECT_EQ(0, gitem_kernel_box(&dim_, &after));
    expect_box(after, before.xmin - 3, before.ymin + 4, before.xmax - 3, before.ymax + 4);
    const auto* dim = static_cast<const dim_t*>(dim_.data);
    // p1.x goes from 10 to 7 and p2.y from 4 to 8: the defining points move as well as the
    // generated box.
    EXPECT_DOUBLE_EQ(dim->p1.x, 7);
    EXPECT_DOUBLE_EQ(dim->p2.y, 8);
}
