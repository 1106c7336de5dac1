#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "platform/child_process.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

namespace {

using platform::ChildStart;
using platform::run_child;
using testing_support::file_contents;

int open_new(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

TEST(ChildProcessTest, ArgumentsReachTheProgramUntouchedAndOutputGoesToTheFiles) {
    testing_support::TempDir folder;
    const int out = open_new(folder.file("out"));
    const int err = open_new(folder.file("err"));
    ChildStart start;
    // A shell would expand, split or run these; the program must see them as they stand.
    start.arguments = {"/bin/sh", "-c",  "printf '%s|' \"$@\"; pwd; echo oops >&2; exit 7",
                       "sh",      "a b", "$(touch hacked)",
                       "*;"};
    start.folder = folder.path();
    start.output = out;
    start.error = err;
    const platform::ChildOutcome ended = run_child(start);
    ::close(out);
    ::close(err);
    ASSERT_TRUE(ended.started);
    EXPECT_TRUE(ended.exited);
    EXPECT_EQ(ended.exit_code, 7);
    EXPECT_EQ(file_contents(folder.file("out")), "a b|$(touch hacked)|*;|" + folder.path() + "\n");
    EXPECT_EQ(file_contents(folder.file("err")), "oops\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("hacked")));
}

TEST(ChildProcessTest, AProgramThatIsNotThereIsNotStarted) {
    ChildStart start;
    start.arguments = {"/nonexistent/program"};
    const platform::ChildOutcome ended = run_child(start);
    EXPECT_FALSE(ended.started);
    EXPECT_EQ(ended.start_error, ENOENT);
    start.arguments.clear();
    EXPECT_FALSE(run_child(start).started);
}

TEST(ChildProcessTest, ABareNameIsLookedUpOnThePathAndASignalEndIsTold) {
    ChildStart start;
    start.arguments = {"sh", "-c", "kill -TERM $$"};
    const platform::ChildOutcome ended = run_child(start);
    ASSERT_TRUE(ended.started);
    EXPECT_FALSE(ended.exited);
    EXPECT_EQ(ended.signal, SIGTERM);
}

} // namespace
