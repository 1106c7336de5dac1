#include "platform/file_io.h"

#include "platform/sysutils.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_dir.h"
#include "tests/support/write_faults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace {

using testing_support::file_contents;
using testing_support::kWriteSteps;
using testing_support::TempDir;
using testing_support::write_step_name;
using testing_support::WriteFaultAt;

std::size_t entries(const TempDir& dir) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(WriteFileAtomically, AFailureAtAnyStepKeepsTheOldFileAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("board.txt");
    platform::write_file_atomically(path, "old contents\n");
    for (const platform::write_step step : kWriteSteps) {
        SCOPED_TRACE(write_step_name(step));
        WriteFaultAt fault(step);
        platform::write_failure failure;
        EXPECT_FALSE(platform::write_file_atomically(path, "new contents\n", failure));
        EXPECT_EQ(failure.step, step);
        EXPECT_EQ(failure.error, EIO);
        EXPECT_THROW(platform::write_file_atomically(path, "new contents\n"), EInOutError);
        EXPECT_EQ(file_contents(path), "old contents\n");
        EXPECT_EQ(entries(dir), 1u);
    }
    platform::write_failure failure;
    EXPECT_TRUE(platform::write_file_atomically(path, "new contents\n", failure));
    EXPECT_EQ(file_contents(path), "new contents\n");
}

TEST(WriteFileAtomically, AMissingFolderIsReportedAtCreation) {
    TempDir dir;
    platform::write_failure failure;
    EXPECT_FALSE(platform::write_file_atomically(dir.file("no/such/file"), "x", failure));
    EXPECT_EQ(failure.step, platform::write_step::create);
    EXPECT_EQ(failure.error, ENOENT);
}

} // namespace
