/*
 * Checks that the record allocators return records ready for use, and that these can be released
 * through the element free functions. The kind passed on release must match the record, since the
 * data pointer does not carry it.
 */
#include "engine/kernel/record_allocators.h"

#include "engine/element/elem_copy.h"
#include "engine/element/etext.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordAllocators, TextRecordsComeInitialised) {
    etext_t* t = alloc_etext();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->height, 2.54);
    EXPECT_EQ(t->width, 1.27);
    elem_free_data(ELEM_TEXT, t);
    // Integer records go back through ielem_free_data, the counterpart for fixed-point elements.
    itext_t* it = alloc_itext();
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->height, 25400);
    ielem_free_data(ELEM_TEXT, it);
}

TEST(RecordAllocators, RecordsFreeWithTheirElement) {
    arc_t* a = alloc_arc();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->radius, 0.0);
    elem_free_data(ELEM_ARC, a);
    parray_t* p = alloc_parray();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pts, nullptr); // a zeroed record frees safely before it is filled
    elem_free_data(ELEM_PARRAY, p);
    iparray_t* ip = alloc_iparray();
    ASSERT_NE(ip, nullptr);
    ielem_free_data(ELEM_PARRAY, ip);
}

} // namespace
