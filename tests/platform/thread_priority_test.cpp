// A thread put in the background: it says so, and the threads beside it run as before.

#include "platform/thread_priority.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ThreadPriority, AThreadPutInTheBackgroundSaysSoAndTheOthersDoNot) {
    bool put = false, there = false, caller_there = true;
    std::thread worker([&] {
        put = platform::run_in_background();
        there = platform::runs_in_background();
    });
    worker.join();
    caller_there = platform::runs_in_background();
    ASSERT_TRUE(put) << "the system refused a thread the idle class";
    EXPECT_TRUE(there);
    EXPECT_FALSE(caller_there);
}

TEST(ThreadPriority, AThreadStartedByOneInTheBackgroundRunsThereToo) {
    bool inherited = false;
    std::thread worker([&] {
        ASSERT_TRUE(platform::run_in_background());
        std::thread child([&] { inherited = platform::runs_in_background(); });
        child.join();
    });
    worker.join();
    EXPECT_TRUE(inherited);
}

} // namespace
