// The tarsis program started offscreen: it comes up under its own lock and hand-over socket
// beside a running Lumora, writes its own process log and hands a second start over to the
// first.

#include "app/single_instance.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testing_support::file_contents;

TEST(TarsisStart, StartsOffscreenBesideLumoraUnderItsOwnNames) {
    testing_support::TempDir runtime;
    ::chmod(runtime.path().c_str(), 0700);
    testing_support::ScopedEnv runtime_env("XDG_RUNTIME_DIR", runtime.path());
    testing_support::TempDir documents;
    testing_support::ScopedEnv docs("QXPATH_COMMON_DOCUMENTS", documents.path());
    testing_support::ScopedEnv install("QXPATH_INSTALL_DIR", QX_SOURCE_DATA_DIR);
    testing_support::ScopedEnv language("LC_ALL", "C");
    testing_support::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    const std::string data = documents.file("Veltris Software/QX Path");
    std::filesystem::create_directories(data);
    std::filesystem::copy(std::string(QX_SOURCE_DATA_DIR) + "/shared", data,
                          std::filesystem::copy_options::recursive);
    // Lumora runs: this process holds its lock.
    platform::InstanceLock lumora(InstanceLockName("Lumora"));
    ASSERT_EQ(lumora.Acquire(), platform::InstanceLock::Result::Acquired);

    const pid_t first = ::fork();
    if (first == 0) {
        ::execl(QX_TARSIS, QX_TARSIS, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Up once its socket listens; the long wait ends as soon as it shows.
    const std::string socket = runtime.file(InstanceSocketName("Tarsis"));
    for (int i = 0; i < 3000 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(socket)) << "tarsis did not come up";
    const std::string log = data + "/tarsis_process.log";
    EXPECT_EQ(file_contents(log).rfind(std::to_string(first), 0), 0u)
        << "its own process log begins with its process ID";
    EXPECT_FALSE(std::filesystem::exists(data + "/qxpath_process.log"));

    const std::string second = std::string(QX_TARSIS) + " /tmp/handed.vlt > /dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(second.c_str())), 255) << "the second start ends with -1";
    bool handed = false;
    for (int i = 0; i < 1000 && !handed; ++i) {
        handed = file_contents(log).find("Files handed over: /tmp/handed.vlt") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(handed) << file_contents(log);
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
}

} // namespace
