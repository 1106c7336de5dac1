#include "platform/file_io.h"

#include "platform/sysutils.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_dir.h"
#include "tests/support/write_faults.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(StreamFileAtomically, ThePiecesReplaceTheFileOnlyWhenAllWereProduced) {
    TempDir dir;
    const std::string path = dir.file("board.vlt");
    platform::write_file_atomically(path, "old contents\n");
    const std::string pieces[] = {"first ", std::string(1 << 20, 'x'), " last\n"};
    platform::write_failure failure;
    // A producer that gives up half-way: the old file stays, the temporary goes.
    EXPECT_FALSE(platform::stream_file_atomically(
        path, [&](platform::replacement_stream& out) { return out.write(pieces[0]) && false; },
        failure));
    EXPECT_EQ(failure.step, platform::write_step::write);
    EXPECT_EQ(file_contents(path), "old contents\n");
    EXPECT_EQ(entries(dir), 1u);
    for (const platform::write_step step : kWriteSteps) {
        SCOPED_TRACE(write_step_name(step));
        WriteFaultAt fault(step);
        EXPECT_FALSE(platform::stream_file_atomically(
            path, [](platform::replacement_stream& out) { return out.write("new"); }, failure));
        EXPECT_EQ(failure.step, step);
        EXPECT_EQ(file_contents(path), "old contents\n");
        EXPECT_EQ(entries(dir), 1u);
    }
    EXPECT_TRUE(platform::stream_file_atomically(
        path,
        [&](platform::replacement_stream& out) {
            for (const std::string& piece : pieces) {
                if (!out.write(piece))
                    return false;
            }
            return true;
        },
        failure));
    EXPECT_EQ(file_contents(path), pieces[0] + pieces[1] + pieces[2]);
}

// Files of this process may grow to `bytes` at most while it lives; a write beyond fails with
// EFBIG instead of raising the signal that would end the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_signal_);
    }

private:
    rlimit old_{};
    void (*old_signal_)(int) = nullptr;
};

TEST(StreamFileAtomically, APieceTheDiskRefusesFailsTheWriteAndKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("board.vlt");
    platform::write_file_atomically(path, "old contents\n");
    const std::string piece(1 << 16, 'x');
    int pieces_taken = 0;
    platform::write_failure failure;
    {
        const FileSizeLimit limit(4 * piece.size());
        EXPECT_FALSE(platform::stream_file_atomically(
            path,
            [&](platform::replacement_stream& out) {
                // The producer learns of the refusal a piece or two later and stops.
                while (pieces_taken < 64 && out.write(piece))
                    ++pieces_taken;
                return pieces_taken == 64;
            },
            failure));
    }
    EXPECT_LT(pieces_taken, 64);
    EXPECT_EQ(failure.step, platform::write_step::write);
    EXPECT_EQ(failure.error, EFBIG);
    EXPECT_EQ(file_contents(path), "old contents\n");
    EXPECT_EQ(entries(dir), 1u);
}

TEST(CopyFileAtomically, TheCopyIsWholeWithTheSourcesPermissionsOrNotThereAtAll) {
    TempDir dir;
    const std::string source = dir.file("default.ini");
    // Larger than one block of the copy.
    const std::string bytes = std::string(3 << 20, 'x') + "end\n";
    testing_support::write_file(source, bytes);
    ::chmod(source.c_str(), 0750);
    const std::string copy = dir.file("copy.ini");
    for (const platform::write_step step : kWriteSteps) {
        SCOPED_TRACE(write_step_name(step));
        WriteFaultAt fault(step);
        platform::write_failure failure;
        EXPECT_FALSE(platform::copy_file_atomically(source, copy, failure));
        EXPECT_EQ(failure.step, step);
        EXPECT_FALSE(std::filesystem::exists(copy));
        EXPECT_EQ(entries(dir), 1u);
    }
    platform::write_failure failure;
    ASSERT_TRUE(platform::copy_file_atomically(source, copy, failure));
    EXPECT_EQ(file_contents(copy), bytes);
    EXPECT_EQ(std::filesystem::status(copy).permissions(),
              std::filesystem::status(source).permissions());
    EXPECT_FALSE(platform::copy_file_atomically(dir.file("missing"), copy, failure));
    EXPECT_EQ(failure.error, ENOENT);
    EXPECT_FALSE(platform::copy_file_atomically(dir.path(), copy, failure)) << "a folder";
    EXPECT_EQ(file_contents(copy), bytes);
}

TEST(MoveFileAtomically, TheTargetIsReplacedOnlyByTheWholeFile) {
    TempDir dir;
    const std::string target = dir.file("saved.avi");
    testing_support::write_file(target, "old recording");
    const std::string source = dir.file("TMP1.avi");
    testing_support::write_file(source, "new recording");
    {
        WriteFaultAt fault(platform::write_step::rename);
        platform::write_failure failure;
        EXPECT_FALSE(platform::move_file_atomically(source, target, failure));
        EXPECT_EQ(failure.step, platform::write_step::rename);
    }
    EXPECT_EQ(file_contents(target), "old recording");
    EXPECT_EQ(file_contents(source), "new recording");
    platform::write_failure failure;
    EXPECT_FALSE(platform::move_file_atomically(dir.file("none.avi"), target, failure));
    EXPECT_EQ(failure.error, ENOENT);
    EXPECT_EQ(file_contents(target), "old recording");
    ASSERT_TRUE(platform::move_file_atomically(source, target, failure));
    EXPECT_EQ(file_contents(target), "new recording");
    EXPECT_FALSE(std::filesystem::exists(source));
}

// A target on another file system cannot be renamed onto: the whole file is copied beside it
// first, and the source goes only once the copy has replaced the target.
TEST(MoveFileAtomically, AcrossFileSystemsTheCopyReplacesTheTargetBeforeTheSourceGoes) {
    TempDir dir;
    struct stat here {
    }, memory{};
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat("/dev/shm", &memory) != 0 ||
        here.st_dev == memory.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system (/dev/shm) beside " << dir.path();
    std::string other = "/dev/shm/qx_test_XXXXXX";
    ASSERT_NE(::mkdtemp(other.data()), nullptr);
    const std::string target = other + "/saved.avi";
    testing_support::write_file(target, "old recording");
    const std::string source = dir.file("TMP1.avi");
    testing_support::write_file(source, "new recording");
    for (const platform::write_step step :
         {platform::write_step::write, platform::write_step::sync}) {
        WriteFaultAt fault(step);
        platform::write_failure failure;
        EXPECT_FALSE(platform::move_file_atomically(source, target, failure));
        EXPECT_EQ(file_contents(target), "old recording");
        EXPECT_EQ(file_contents(source), "new recording");
    }
    platform::write_failure failure;
    EXPECT_TRUE(platform::move_file_atomically(source, target, failure));
    EXPECT_EQ(file_contents(target), "new recording");
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other), {}), 1);
    std::filesystem::remove_all(other);
}

} // namespace
