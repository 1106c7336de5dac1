// Every writer of the engine replaces its file whole: a failure at any step of the replacement
// leaves the old file as it was and nothing beside it, and the status tells the failure.

#include "engine/base/file_helpers.h"
#include "engine/base/file_replace.h"
#include "engine/base/files.h"
#include "engine/base/status.h"
#include "engine/base/string_list.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/aptfiles_file.h"
#include "engine/layers/cap_file.h"
#include "engine/layers/cap_table.h"
#include "engine/layers/colour_table.h"
#include "engine/layers/cshapes_file.h"
#include "engine/layers/drill_list.h"
#include "engine/layers/drill_list_file.h"
#include "engine/layers/drill_list_registry.h"
#include "engine/layers/gap_file.h"
#include "engine/layers/iap_file.h"
#include "engine/layers/text_lines.h"
#include "engine/text/shape_lists.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_dir.h"
#include "tests/support/write_faults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using testing_support::file_contents;
using testing_support::kWriteSteps;
using testing_support::TempDir;
using testing_support::write_step_name;
using testing_support::WriteFaultAt;

// The line ending matters: file_to_unix_lines works on the target itself, so the old contents need
// a "\r\n" for it to change. With a plain "\n" the final check for new contents would fail.
const char* const kOld = "old contents\r\n";

// One writer with its other arguments already bound, so that the tests can drive them all through
// a path alone. The name is used in failure messages.
struct writer_case {
    const char* name;
    std::function<int32_t(const std::string& path)> write;
};

class FileWriters : public ::testing::Test {
protected:
    void SetUp() override {
        // The stream is a temporary that closes at the end of this statement, so the source is
        // complete on disk before a writer reads it.
        std::ofstream(source_) << "new contents\n";
        slist_init(&lines_);
        EXPECT_EQ(slist_append(&lines_, "a line"), ST_OK);
        idr_init(&drills_);
        aptfiles_init(&aptfiles_);
        drlfiles_init(&drlfiles_);
        EXPECT_EQ(0, shapes_init(&shapes_));
        EXPECT_EQ(0, cap_table_init(&caps_));
    }
    void TearDown() override {
        slist_clear(&lines_);
        EXPECT_EQ(0, cap_table_clear(&caps_));
    }

    // The entries capture the fixture and use its members when called, so they must not outlive
    // the test. A new writer joins the failure test by getting an entry here.
    std::vector<writer_case> writers() {
        return {
            {"file_replace", [](const std::string& p) { return file_replace(p.c_str(), "x"); }},
            {"file_copy",
             [this](const std::string& p) { return file_copy(source_.c_str(), p.c_str()); }},
            {"file_copy_lines",
             [this](const std::string& p) {
                 return file_copy_lines(source_.c_str(), p.c_str(), 1);
             }},
            {"file_to_unix_lines",
             [](const std::string& p) { return file_to_unix_lines(p.c_str()); }},
            {"slist_write_file",
             [this](const std::string& p) { return slist_write_file(&lines_, p.c_str()); }},
            {"txt_lines_save",
             [this](const std::string& p) { return txt_lines_save(&text_lines_, p.c_str()); }},
            {"cap_save_file",
             [this](const std::string& p) { return cap_save_file(p.c_str(), &caps_); }},
            {"gap_save",
             [this](const std::string& p) { return gap_save(p.c_str(), GAP_WRITE_V1, &apts_); }},
            {"iap_save", [this](const std::string& p) { return iap_save(p.c_str(), &apts_); }},
            {"cshapes_save",
             [this](const std::string& p) { return cshapes_save(p.c_str(), &shapes_); }},
            {"aptfiles_save",
             [this](const std::string& p) { return aptfiles_save(p.c_str(), &aptfiles_); }},
            {"idr_save", [this](const std::string& p) { return idr_save(p.c_str(), &drills_); }},
            {"drlfiles_save",
             [this](const std::string& p) { return drlfiles_save(p.c_str(), &drlfiles_); }},
            {"colours_write_file",
             [this](const std::string& p) { return colours_write_file(p.c_str(), &colours_); }},
        };
    }

    // dir_ must stay above source_: members are initialised in the order of their declaration, and
    // the path of source_ is asked from dir_.
    TempDir dir_;
    const std::string source_ = dir_.file("source.txt");
    slist_t lines_{};
    txt_lines_t text_lines_{};
    cap_table_t caps_{};
    apt_list_t apts_{};
    shapes_t shapes_{};
    aptfiles_t aptfiles_{};
    idr_t drills_{};
    drlfiles_t drlfiles_{};
    colours_t colours_{};
};

TEST_F(FileWriters, AFailedReplacementKeepsTheOldFileWhole) {
    const std::string path = dir_.file("target.txt");
    for (const writer_case& writer : writers()) {
        for (const platform::write_step step : kWriteSteps) {
            SCOPED_TRACE(std::string(writer.name) + " failing at " + write_step_name(step));
            // The target is written again for every step so that each failure starts from the same
            // old file. Binary mode keeps its "\r\n" exact on platforms that translate line ends.
            std::ofstream(path, std::ios::binary) << kOld;
            {
                // The inner block ends the fault before the folder is looked at, and before the
                // next round writes the old contents again.
                WriteFaultAt fault(step);
                const int32_t status = writer.write(path);
                EXPECT_NE(status, ST_OK);
            }
            EXPECT_EQ(file_contents(path), kOld);
            // The source and the target, nothing else.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);
        }
        SCOPED_TRACE(writer.name);
        // The same call on the same path, now without a fault. Its success shows that the failures
        // above came from the faults and not from arguments the writer would refuse anyway.
        EXPECT_EQ(writer.write(path), ST_OK);
        EXPECT_NE(file_contents(path), kOld);
    }
}

TEST_F(FileWriters, StatusesNameTheFailedStep) {
    const std::string path = dir_.file("target.txt");
    // Creating and renaming both report ST_WRITE_OPEN, while writing, syncing and closing report
    // ST_WRITE. A caller can therefore tell the two groups apart but not the single step.
    const struct {
        platform::write_step step;
        int32_t status;
    } cases[] = {{platform::write_step::create, ST_WRITE_OPEN},
                 {platform::write_step::write, ST_WRITE},
                 {platform::write_step::sync, ST_WRITE},
                 {platform::write_step::close, ST_WRITE},
                 {platform::write_step::rename, ST_WRITE_OPEN}};
    for (const auto& c : cases) {
        WriteFaultAt fault(c.step);
        EXPECT_EQ(file_replace(path.c_str(), "x"), c.status) << write_step_name(c.step);
        // The fault is still in force for this second call. The list of lines is empty, yet the
        // save goes through the same steps and must report the same status.
        EXPECT_EQ(txt_lines_save(&text_lines_, path.c_str()), c.status);
    }
    EXPECT_EQ(file_replace(nullptr, "x"), ST_BAD_ARG);
}

TEST_F(FileWriters, AWriterThatFailsReplacesNothing) {
    const std::string path = dir_.file("target.txt");
    std::ofstream(path, std::ios::binary) << kOld;
    // The callback has already written text when it reports ST_RANGE. That status must come back
    // unchanged, and the half-written text must never reach the target.
    EXPECT_EQ(file_replace_with(path.c_str(),
                                [](std::FILE* out) {
                                    std::fputs("half a file", out);
                                    // The cast makes int32_t the return type of the lambda, which
                                    // has no declared one.
                                    return static_cast<int32_t>(ST_RANGE);
                                }),
              ST_RANGE);
    EXPECT_EQ(file_contents(path), kOld);
}

} // namespace
