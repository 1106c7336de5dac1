// One instance per user: the lock, the hand-over socket, the check of a previous process by
// its log, and the process log's rotation. The last test starts the real program twice.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/process_log.h"
#include "app/single_instance.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using testing_support::file_contents;
using testing_support::write_file;

class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest() { ::chmod(runtime_.path().c_str(), 0700); }

    testing_support::TempDir runtime_;
    testing_support::ScopedEnv runtime_env_{"XDG_RUNTIME_DIR", runtime_.path()};
};

TEST_F(SingleInstanceTest, TheLockIsHeldOnceAndFreedWithItsHolder) {
    auto first = std::make_unique<platform::InstanceLock>("Veltris Test.lock");
    ASSERT_EQ(first->Acquire(), platform::InstanceLock::Result::Acquired);
    platform::InstanceLock second("Veltris Test.lock");
    EXPECT_EQ(second.Acquire(), platform::InstanceLock::Result::HeldByOther);
    EXPECT_EQ(second.HolderPid(), ::getpid());
    // A holder that goes away, however it ends, leaves no lock behind.
    first.reset();
    EXPECT_EQ(second.Acquire(), platform::InstanceLock::Result::Acquired);
}

TEST_F(SingleInstanceTest, AStaleLockFileOfACrashedRunDoesNotBlock) {
    const pid_t child = ::fork();
    if (child == 0) {
        platform::InstanceLock lock("Veltris Crash.lock");
        lock.Acquire();
        std::abort(); // a crash with the lock held
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(runtime_.file("Veltris Crash.lock")));
    platform::InstanceLock lock("Veltris Crash.lock");
    EXPECT_EQ(lock.Acquire(), platform::InstanceLock::Result::Acquired);
}

TEST_F(SingleInstanceTest, ArgumentsCrossTheSocket) {
    auto listener = platform::InstanceListener::Listen("Veltris Test.socket");
    ASSERT_NE(listener, nullptr);
    ASSERT_TRUE(platform::SendToInstance("Veltris Test.socket", {"/a b/c.vlt", "/d.vlt"}));
    std::vector<std::string> received;
    ASSERT_TRUE(listener->Receive(received));
    EXPECT_EQ(received, (std::vector<std::string>{"/a b/c.vlt", "/d.vlt"}));
    EXPECT_FALSE(listener->Receive(received)) << "nobody else is waiting";
    listener.reset();
    EXPECT_FALSE(platform::SendToInstance("Veltris Test.socket", {"/x.vlt"}));
}

TEST_F(SingleInstanceTest, PreviousProcessByItsLog) {
    const std::string log = runtime_.file("qxpath_process.log");
    const pid_t self = ::getpid();
    struct Case {
        const char* contents; // nullptr: no log
        pid_t holder;
        int outcome;
    };
    const std::string own = std::to_string(self);
    const std::string ended = own + "\nFormClose() start\nEnd of WinMain\n\n";
    const Case cases[] = {
        {nullptr, self, kPreviousNoLog},
        {"\n12\nEnd of WinMain\n", self, kPreviousNoLog},
        {"1234\nFormClose() start\n", self, kPreviousRunning},
        // Ended but still holding the lock: only this program's process may be ended, and
        // never the process asking.
        {ended.c_str(), self, kPreviousNotTerminated},
        {"1234.9\nEnd of WinMain\n", 4321, kPreviousNotTerminated},
        {"not a number\nEnd of WinMain\n", self, kPreviousNotTerminated},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(log);
        if (c.contents)
            write_file(log, c.contents);
        EXPECT_EQ(CheckPreviousProcess(log, c.holder), c.outcome) << (c.contents ? c.contents : "");
    }
}

TEST_F(SingleInstanceTest, AHungPreviousRunOfThisProgramIsTerminated) {
    const pid_t child = ::fork();
    if (child == 0) {
        for (;;)
            ::pause();
    }
    const std::string log = runtime_.file("qxpath_process.log");
    write_file(log, std::to_string(child) + "\nEnd of WinMain\n\n");
    EXPECT_EQ(CheckPreviousProcess(log, child), kPreviousTerminated);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
}

TEST_F(SingleInstanceTest, ProcessLogRotation) {
    testing_support::TempDir documents;
    testing_support::ScopedEnv env("QXPATH_COMMON_DOCUMENTS", documents.path());
    WriteProcessLog("111");
    WriteProcessLog("End of WinMain\n");
    EXPECT_EQ(file_contents(ProcessLogPath()), "111\nEnd of WinMain\n\n");
    write_file(PreviousProcessLogPath(), "older\n");
    RotateProcessLog();
    EXPECT_FALSE(std::filesystem::exists(ProcessLogPath()));
    EXPECT_EQ(file_contents(PreviousProcessLogPath()), "111\nEnd of WinMain\n\n");
    RotateProcessLog(); // no log: the previous one stays
    EXPECT_EQ(file_contents(PreviousProcessLogPath()), "111\nEnd of WinMain\n\n");
}

TEST_F(SingleInstanceTest, ASecondStartHandsItsFileOverAndEnds) {
    testing_support::TempDir documents;
    testing_support::ScopedEnv docs("QXPATH_COMMON_DOCUMENTS", documents.path());
    testing_support::ScopedEnv install("QXPATH_INSTALL_DIR", QX_SOURCE_DATA_DIR);
    testing_support::ScopedEnv language("LC_ALL", "C");
    const std::string data = documents.file("Veltris Software/QX Path");
    std::filesystem::create_directories(data);
    std::filesystem::copy(std::string(QX_SOURCE_DATA_DIR) + "/shared", data,
                          std::filesystem::copy_options::recursive);
    const pid_t first = ::fork();
    if (first == 0) {
        ::execl(QX_LUMORA, QX_LUMORA, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The first start is up once its socket listens. The waits are long so that a busy machine
    // does not fail the test; they end as soon as the awaited thing shows.
    const std::string socket = runtime_.file("Veltris Lumora.socket");
    for (int i = 0; i < 3000 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(socket));
    const std::string second = std::string(QX_LUMORA) + " /tmp/handed.vlt > /dev/null 2>&1";
    const int status = std::system(second.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 255) << "the second start ends with -1";
    const std::string log = data + "/qxpath_process.log";
    bool handed = false;
    for (int i = 0; i < 1000 && !handed; ++i) {
        handed = file_contents(log).find("Files handed over: /tmp/handed.vlt") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(handed) << file_contents(log);
    EXPECT_EQ(file_contents(log).rfind(std::to_string(first), 0), 0u)
        << "the log begins with the first start's process ID";
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
}

} // namespace
