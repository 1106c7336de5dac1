// Jobs handed to helper threads while the calling thread walks on: each job is worked on once,
// whatever the number of helpers, and a queue left without finishing ends its helpers; helpers
// started under a background scope run in the background, and so do the helpers they start.

#include "usrcl/utility/helper_queue.h"

#include "platform/thread_priority.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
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

// Which threads did the jobs of a queue of three helpers, and whether each ran in the
// background; a job of the nested kind starts a queue of its own and reports its helpers'.
struct placed_job {
    bool nested = false;
    bool helped = false;     // done by a helper, not by the calling thread
    bool background = false; // the thread that did it runs in the background
    bool nested_helpers_background = true;
};

std::deque<placed_job> run_placed(bool nested) {
    const std::thread::id caller = std::this_thread::get_id();
    helper_queue<placed_job> queue(3, [caller](placed_job& j) {
        j.helped = std::this_thread::get_id() != caller;
        j.background = platform::runs_in_background();
        if (!j.nested)
            return;
        const std::thread::id here = std::this_thread::get_id();
        helper_queue<placed_job> inner(2, [here](placed_job& k) {
            k.helped = std::this_thread::get_id() != here;
            k.background = platform::runs_in_background();
        });
        for (int i = 0; i < 40; ++i)
            inner.push(placed_job{});
        for (const placed_job& k : inner.finish())
            if (k.helped)
                j.nested_helpers_background = j.nested_helpers_background && k.background;
    });
    for (int i = 0; i < 60; ++i)
        queue.push(placed_job{nested});
    return queue.finish();
}

TEST(HelperQueue, HelpersStartedUnderABackgroundScopeRunInTheBackground) {
    std::thread owner([] {
        {
            const usrcl::utility::background_helpers scope;
            EXPECT_TRUE(usrcl::utility::background_helpers::held());
            for (const placed_job& j : run_placed(true)) {
                EXPECT_EQ(j.background, j.helped) << "helpers in the background, the owner not";
                EXPECT_TRUE(j.nested_helpers_background) << "and the helpers of any of them";
            }
            EXPECT_FALSE(platform::runs_in_background());
        }
        EXPECT_FALSE(usrcl::utility::background_helpers::held());
        for (const placed_job& j : run_placed(false))
            EXPECT_FALSE(j.background) << "a queue after the scope starts helpers as before";
    });
    owner.join();
}

} // namespace
