// Jobs handed to helper threads while the calling thread walks on: each job is worked on once,
// whatever the number of helpers, and a queue left without finishing ends its helpers.

#include "usrcl/utility/helper_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

using usrcl::utility::helper_queue;

struct job {
    int number = 0;
    int square = 0;             // written by the worker
    std::thread::id worker{};   // the thread that did it
    int walk_mark = 0;          // written by the calling thread after the push
};

TEST(HelperQueue, EveryJobIsDoneOnceOnTheHelpersOrTheCallingThread) {
    const struct {
        int helpers, jobs;
    } cases[] = {{0, 5}, {1, 40}, {3, 40}, {8, 3}, {4, 0}};
    for (const auto& c : cases) {
        std::atomic<int> done{0};
        helper_queue<job> queue(c.helpers, [&done](job& j) {
            j.square = j.number * j.number;
            j.worker = std::this_thread::get_id();
            ++done;
        });
        for (int i = 0; i < c.jobs; ++i) {
            job& pushed = queue.push(job{i});
            pushed.walk_mark = i + 1; // the job stays where it was pushed
        }
        const auto& jobs = queue.finish();
        ASSERT_EQ(static_cast<int>(jobs.size()), c.jobs) << c.helpers;
        EXPECT_EQ(done.load(), c.jobs) << c.helpers;
        std::set<std::thread::id> workers;
        for (int i = 0; i < c.jobs; ++i) {
            EXPECT_EQ(jobs[i].square, i * i) << c.helpers << " " << i;
            EXPECT_EQ(jobs[i].walk_mark, i + 1) << c.helpers << " " << i;
            workers.insert(jobs[i].worker);
        }
        // Without helpers, the calling thread did everything; never more threads than allowed.
        if (c.helpers == 0 && c.jobs > 0) {
            EXPECT_EQ(workers, std::set<std::thread::id>{std::this_thread::get_id()});
        }
        EXPECT_LE(workers.size(), static_cast<std::size_t>(c.helpers + 1)) << c.helpers;
    }
}

// A walk that fails leaves its queue unfinished: the destructor ends the helpers, and every job
// a helper started was finished before it returned.
TEST(HelperQueue, AnUnfinishedQueueEndsItsHelpers) {
    std::atomic<int> started{0}, finished{0};
    {
        helper_queue<job> queue(2, [&](job& j) {
            ++started;
            j.square = j.number * j.number;
            ++finished;
        });
        for (int i = 0; i < 100; ++i)
            queue.push(job{i});
    }
    EXPECT_EQ(finished.load(), started.load());
    EXPECT_LE(started.load(), 100);
}

} // namespace
