#pragma once

// A debug drawing open in a fresh folder for one test (the shared data folder placed there too),
// with the writer's switches back at their defaults, and the ways to look at what was written:
// the command lines, or the elements the reader makes of them.

#include "engine/base/status.h"
#include "engine/debug/ire_reader.h"
#include "engine/debug/ire_writer.h"
#include "engine/element/elem_copy.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

class IreDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_switches();
        if (ire_is_open()) {
            EXPECT_EQ(0, ire_close());
        }
        path_ = dir_.file("drawing.ire");
        ASSERT_EQ(ire_open(path_.c_str()), ST_OK);
    }

    void TearDown() override {
        if (ire_is_open()) {
            EXPECT_EQ(0, ire_close());
        }
        reset_switches();
        free_copies();
    }

    void free_copies() {
        for (elem_t& e : copies_)
            elem_free_data(e.flags, e.data);
        copies_.clear();
    }

    static void reset_switches() {
        ire_set_scale(1.0);
        ire_num_short();
        ire_out_file();
    }

    // Every line of the file; closes the drawing first.
    std::vector<std::string> all_lines() {
        if (ire_is_open()) {
            EXPECT_EQ(0, ire_close());
        }
        std::vector<std::string> lines;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The command lines, without the header and the date line.
    std::vector<std::string> commands() {
        std::vector<std::string> lines = all_lines();
        if (lines.size() < 2) {
            ADD_FAILURE() << "no header";
            return {};
        }
        return {lines.begin() + 2, lines.end()};
    }

    // Copies of the elements the reader makes of the file, in order; freed after the test.
    const std::vector<elem_t>& read_back() {
        ire_reader_t reader;
        EXPECT_EQ(0, ire_reader_init(&reader));
        for (const std::string& line : all_lines()) {
            ire_read_line(line.c_str(), &reader);
            if (reader.element) {
                copies_.emplace_back();
                EXPECT_EQ(0,
                          elem_copy(reader.element->flags, reader.element->data, &copies_.back()));
            }
        }
        return copies_;
    }

    testing_support::TempDir dir_;
    testing_support::ScopedEnv documents_{"QXPATH_COMMON_DOCUMENTS", dir_.path()};
    std::string path_;
    std::vector<elem_t> copies_;
};
