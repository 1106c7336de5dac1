// Item pointer arrays and chunked element arrays.

#include "engine/base/status.h"
#include "engine/element/elem_new.h"
#include "engine/element/ielem_new.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_ptrs.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t M = 1000000;

TEST(GitemPtrs, GrowsInStepsAndWalksWithItsCursor) {
    gptrs_t ptrs;
    gptrs_init(&ptrs);
    gitem_t items[3] = {};
    // The array holds pointers and accepts the same item many times, so three items are enough to
    // fill all 8192 places.
    for (int i = 0; i < 8192; ++i)
        ASSERT_EQ(gptrs_add(&ptrs, &items[i % 3]), ST_OK);
    EXPECT_EQ(ptrs.capacity, 8192);
    // The first item past a full array makes it grow by another 8192 places, to 16384.
    EXPECT_EQ(0, gptrs_add(&ptrs, &items[2]));
    EXPECT_EQ(ptrs.capacity, 16384);
    EXPECT_EQ(ptrs.count, 8193);

    gptrs_reset(&ptrs);
    EXPECT_EQ(0, gptrs_add(&ptrs, &items[0]));
    EXPECT_EQ(0, gptrs_add(&ptrs, &items[1]));
    EXPECT_EQ(ptrs.capacity, 16384) << "a reset keeps the block";
    EXPECT_EQ(gptrs_first(&ptrs), &items[0]);
    EXPECT_EQ(gptrs_next(&ptrs), &items[1]);
    // gptrs_cur reports where the cursor stands without moving it, so the next call still finds
    // the end.
    EXPECT_EQ(gptrs_cur(&ptrs), &items[1]);
    EXPECT_EQ(gptrs_next(&ptrs), nullptr);
    EXPECT_EQ(gptrs_first(nullptr), nullptr);
    gptrs_clear(&ptrs);
    EXPECT_EQ(ptrs.items, nullptr);
}

TEST(GitemPtrs, BoxIsTheUnionOfTheItems) {
    gitem_t a{}, b{};
    gitem_put_iline(&a, iline_new(0, 0, M, M));
    gitem_put_iline(&b, iline_new(-2 * M, 3 * M, -M, 4 * M));
    gptrs_t* ptrs = nullptr;
    ASSERT_EQ(gptrs_new(&ptrs), ST_OK);
    ASSERT_NE(ptrs, nullptr);
    // Filled with nines to show that an empty array writes zeros rather than leaving the box
    // alone.
    box_t box{9, 9, 9, 9};
    gptrs_box(ptrs, &box);
    EXPECT_EQ(box.xmin, 0) << "an empty array gives the zero box";
    EXPECT_EQ(box.xmax, 0);
    EXPECT_EQ(0, gptrs_add(ptrs, &a));
    EXPECT_EQ(0, gptrs_add(ptrs, &b));
    gptrs_box(ptrs, &box);
    // The first line spans 0 to 1 both ways, the second x from -2 to -1 and y from 3 to 4;
    // together they give -2, 0, 1, 4.
    EXPECT_DOUBLE_EQ(box.xmin, -2);
    EXPECT_DOUBLE_EQ(box.ymin, 0);
    EXPECT_DOUBLE_EQ(box.xmax, 1);
    EXPECT_DOUBLE_EQ(box.ymax, 4);
    const elem_t* e = gptrs_first_elem(ptrs);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flags, ELEM_LINE);
    // Freeing the array leaves the items alone; they are locals and are cleared after it.
    gptrs_free(ptrs);
    gitem_clear(&a);
    gitem_clear(&b);
}

TEST(ElemArrays, ChunksFillUpAndOwnTheirCopies) {
    earrs_t list;
    earrs_init(&list);
    // Set after earrs_init and before the first add. Five elements then fill chunks of 2, 2 and 1;
    // list.count counts the chunks, not the elements.
    list.chunk_capacity = 2;
    line_t line{{1, 2}, {3, 4}};
    const elem_t e{ELEM_LINE, &line};
    elem_t* copies[5];
    for (elem_t*& c : copies)
        c = earrs_add(&list, &e);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.first->count, 2);
    EXPECT_EQ(list.last->count, 1);
    EXPECT_EQ(list.last->prev->next, list.last);
    ASSERT_NE(copies[4], nullptr);
    EXPECT_NE(copies[4]->data, &line);
    EXPECT_EQ(static_cast<line_t*>(copies[4]->data)->end.y, 4);
    earrs_clear(&list);
    EXPECT_EQ(list.first, nullptr);
    // A null element is answered with null, here on a list that has just been cleared.
    EXPECT_EQ(earrs_add(&list, nullptr), nullptr);
}

TEST(ElemArrays, OneArrayGrowsByItsStep) {
    earr_t arr;
    ASSERT_EQ(earr_init(&arr), ST_OK);
    // The first add allocates this many places, and each growth adds grow: the second add finds
    // the one place taken and raises the capacity from 1 to 4.
    arr.first_capacity = 1;
    arr.grow = 3;
    line_t line{{0, 0}, {1, 0}};
    const elem_t e{ELEM_LINE, &line};
    earr_add(&arr, &e);
    EXPECT_EQ(arr.capacity, 1);
    earr_add(&arr, &e);
    EXPECT_EQ(arr.capacity, 4);
    EXPECT_EQ(arr.count, 2);
    earr_clear(&arr);
    EXPECT_EQ(earr_init(nullptr), ST_BAD_ARG);
}

} // namespace
