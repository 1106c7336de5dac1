#pragma once

// The engine started for a test, and Gerber files loaded into its layers.

#include "engine/base/messages.h"
#include "engine/commands/commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

// A file of the corpus's KiCad boards.
inline std::string kicad_corpus(const std::string& relative) {
    return std::string(QX_CORPUS_DIR) + "/kicad/" + relative;
}

// The Gerber file read into the layer with the extended format; false when the file is missing.
inline bool load_gerber_layer(int32_t layer, const std::string& path, msg_list_t* messages) {
    if (!std::ifstream(path).good())
        return false;
    plexam_format_t format{};
    format_init(&format);
    format.extended = 1;
    EXPECT_EQ(cmd_load_gerber(layer, path.c_str(), nullptr, &format, messages), 0);
    return true;
}

// The outline command on layer 1 into `target` as a plain outline at `grid` with the offset
// folded in (no loop pass, no smoothing): its status.
inline int32_t outline_plain(double grid, double offset, int32_t target, msg_list_t* messages) {
    plexam_outline_t outline{};
    plexam_offset_t off{};
    outline_init(&outline);
    offset_init(&off);
    outline.loop = 0;
    outline.smooth = 0;
    outline.outline_grid = grid;
    off.distance = offset;
    return cmd_outline(1, &target, &off, &outline, messages);
}

// A fixture (on a gtest base) with the engine started and a message list for its commands.
template <typename Base> class EngineFixture : public Base {
protected:
    void SetUp() override {
        msg_list_init(&messages);
        ASSERT_EQ(0, engine_init());
    }
    void TearDown() override {
        engine_term();
        msg_list_clear(&messages);
    }
    msg_list_t messages{};
};
