#pragma once

// A fixture that writes Gerber texts into a folder of its own and loads each into a layer of its
// own, numbered from 1 in the order loaded.

#include "engine/layers/layer_table.h"
#include "support/temp_dir.h"
#include "tests/engine/outline/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

class GerberTextLayers : public EngineFixture<::testing::Test> {
protected:
    // The text written as the next layer's file and loaded into that layer, left in `layer`.
    void load(const std::string& text) {
        ++number;
        const std::string file = dir.file("layer" + std::to_string(number) + ".gbr");
        std::ofstream(file) << text;
        ASSERT_TRUE(load_gerber_layer(number, file, &messages));
        ASSERT_EQ(0, layer_find(number, &layer));
        ASSERT_NE(layer, nullptr);
    }

    testing_support::TempDir dir;
    int32_t number = 0;
    layer_t* layer = nullptr;
};
