#pragma once

// The engine's own message texts (data/plexam.msf) in force for one scope: loaded into a table
// of the scope's own, the table in force before put back afterwards.

#include "engine/base/message_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

class EngineMessageTexts {
public:
    EngineMessageTexts() : previous_(msf_current()) {
        msf_use(&table_);
        // The loader looks for the file beside a module: the texts go beside a module's name.
        std::ifstream source(std::string(QX_TEST_DATA_DIR) + "/../../data/plexam.msf");
        std::ofstream(dir_.file("engine.msf")) << source.rdbuf();
        EXPECT_EQ(msf_load(dir_.file("engine.dll").c_str(), nullptr, nullptr), 0);
    }
    ~EngineMessageTexts() {
        msf_clear(&table_);
        msf_use(previous_);
    }
    EngineMessageTexts(const EngineMessageTexts&) = delete;
    EngineMessageTexts& operator=(const EngineMessageTexts&) = delete;

private:
    testing_support::TempDir dir_;
    msf_table_t table_{};
    msf_table_t* previous_;
};
