#pragma once

// An aperture list for the GAPFile and library tests, released with its shapes afterwards, and
// lookups of its nodes and shapes.

#include "engine/element/loop.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/apt_list.h"

#include <gtest/gtest.h>

#include <string>

class AptListTest : public ::testing::Test {
protected:
    void TearDown() override { release(); }

    void release() { EXPECT_EQ(0, aptcontent_reset(&list_)); }

    // The first node of a D code; a failure names the code.
    const apt_node_t* node(int32_t dcode) {
        apt_node_t* n = nullptr;
        EXPECT_EQ(0, apt_list_find(&list_, dcode, &n));
        EXPECT_NE(n, nullptr) << "D" << dcode;
        return n;
    }

    shape_t* shape(const char* name) {
        shape_t* s = nullptr;
        EXPECT_EQ(0, shapes_find(&list_.shapes, name, &s));
        EXPECT_NE(s, nullptr) << name;
        return s;
    }

    // The loop of a shape's only path item.
    static const loop_t* path_of(const shape_t* s) {
        if (!s || s->count != 1 || !s->head || s->head->type != SITEM_PATH)
            return nullptr;
        return static_cast<const loop_t*>(s->head->data);
    }

    static std::string data_file(const char* name) {
        return std::string(QX_TEST_DATA_DIR) + "/layers/gap_fixtures/" + name;
    }

    apt_list_t list_{};
};
