#pragma once

// A fixture with an empty engine database, released after each test, and layers made by number
// in the current project.

#include "engine/layers/engine_db.h"

#include <gtest/gtest.h>

class LayerDbTest : public ::testing::Test {
protected:
    void SetUp() override { db_init(); }
    void TearDown() override { db_term(); }

    static layer_t* add(int32_t number) {
        layer_t* layer = nullptr;
        EXPECT_EQ(layer_get_or_new(number, &layer), 0);
        return layer;
    }
};
