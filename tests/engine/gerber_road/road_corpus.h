#pragma once

// The Gerber files of the corpus (every file of gerbv/ and kicad/ whose content reads as Gerber)
// and the engine's reading of a file, for the tests that hold Lumora's road against the engine.

#include "engine/plexam.h"
#include "mware/file_kind_detection.h"
#include "platform/user_services.h"
#include "tests/engine/gerber_road/lumora_road.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace road {

// The corpus folder's path of a file, for names and messages.
inline std::string corpus_name(const std::string& path) {
    return std::filesystem::path(path).lexically_relative(QX_CORPUS_DIR).string();
}

// Every Gerber file of the corpus in path order; empty when the corpus is absent.
inline std::vector<std::string> corpus_gerber_files() {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    for (const char* folder : {"gerbv", "kicad"}) {
        const fs::path root = fs::path(QX_CORPUS_DIR) / folder;
        if (!fs::is_directory(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            std::string read;
            if (mware::AutoDetermineFileKind(entry.path().string(), read) ==
                cutils::kFileKindGerber)
                out.push_back(entry.path().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The cases of a test over corpus files: the files, or, without the corpus, one empty case
// whose test says so.
inline std::vector<std::string> corpus_cases(std::vector<std::string> files) {
    if (files.empty())
        files.push_back("");
    return files;
}

// A case's name: the file's corpus path with every character that is no letter or digit an
// underscore.
inline std::string case_name(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.empty() ? "corpus_absent" : corpus_name(info.param);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// The file read by the engine through its C interface into the layer, in the RS-274X format
// (the format's defaults, as the contour bridge asks).
inline bool engine_load(int32_t layer, const std::string& path) {
    plexam_format_t format;
    plexam_format_init(&format);
    format.extended = 1;
    plexam_result_t result = {0, nullptr};
    const int status = plexam_load_gerber(layer, path.c_str(), nullptr, &format, &result);
    plexam_error_term(&result);
    return status == 0;
}

// A test over one corpus file with the engine started and the file read by Lumora into a
// document of its own (the messages the reading shows recorded); the case of an absent corpus
// says so and is skipped.
class CorpusFileTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam().empty())
            GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
        ASSERT_EQ(0, plexam_init());
        started_ = true;
        loaded_ = document_.Load(GetParam(), why_);
    }
    void TearDown() override {
        if (started_)
            plexam_terminate();
    }

    platform::ScriptedUserServices services_;
    platform::ScopedUserServices scope_{services_};
    LumoraDocument document_;
    LumoraDocument::Loaded loaded_ = LumoraDocument::Loaded::kRefused;
    std::string why_; // why the file is refused

private:
    bool started_ = false;
};

} // namespace road
