// A worker thread's user services relayed to the calling thread: the worker's calls reach the
// calling thread's services in their order after its own work, a message box gets that thread's
// answer, a cancel seen there reaches the worker, and failures on either side come back; a job
// begun and finished later, or given up unshown.

#include "platform/relayed_user_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::RelayedUserServices;
using platform::ScriptedUserServices;
using Event = ScriptedUserServices::ProgressEvent;

// Flattens the recorded events into one line, kind, value and text for each, which serves as
// failure output and as the exact text one test compares. An end with value 0 and no text becomes
// "end 0 ; ", so the space before the semicolon stays even when the text is empty.
std::string describe(const std::vector<Event>& events) {
    std::string out;
    for (const Event& e : events) {
        const char* kind = e.kind == Event::Begin  ? "begin"
                           : e.kind == Event::Step ? "step"
                                                   : "end";
        out += std::string(kind) + " " + std::to_string(e.value) + " " + e.text + "; ";
    }
    return out;
}

TEST(RelayedUserServices, TheWorkersCallsFollowTheCallingThreadsWorkInTheirOrder) {
    // Scripted services that note the thread each box is shown on.
    struct Spy : ScriptedUserServices {
        // A default id stands for no thread, so a box that was never shown cannot pass for one
        // shown by the caller.
        std::thread::id shown_on;
        int message_box(const std::string& t, const std::string& c, unsigned f) override {
            shown_on = std::this_thread::get_id();
            return ScriptedUserServices::message_box(t, c, f);
        }
    };
    Spy spy;
    spy.answer_next(platform::IDYES);
    const platform::ScopedUserServices installed(spy);
    const std::thread::id caller = std::this_thread::get_id();

    // Written on the worker and read without a lock: this holds only because RunBesideRelayed
    // returns after the worker has ended.
    bool worker_saw_relay = false;
    const int answer = platform::RunBesideRelayed(
        [&](RelayedUserServices& relay) {
            // Compared by address: code on the worker that goes through user_services() must land
            // in this very relay, without being handed it.
            worker_saw_relay = &platform::user_services() == &relay;
            platform::user_services().progress_step(0, "Phase 2-1");
            // Forty steps without text, which the relay may fold together. How many arrive depends
            // on timing, so the checks below accept any number from 1 to 40.
            for (int tick = 1; tick <= 40; ++tick)
                platform::user_services().progress_step(tick, "");
            // The worker waits here for its answer, which can come only once the calling thread
            // has finished its own work and turns to the relayed calls.
            const int chosen = platform::user_services().message_box(
                "Go on?", "Question", platform::MB_YESNO | platform::MB_ICONQUESTION);
            platform::user_services().progress_step(0, "Phase 2-2");
            platform::user_services().progress_step(7, "");
            return chosen;
        },
        [&] {
            // The calling thread's own work: its services stay its own.
            EXPECT_EQ(&platform::user_services(), &spy);
            // Goes straight to the spy while the worker's calls are held back, which is why
            // "import" must be the first event seen.
            platform::user_services().progress_step(3, "import");
        });

    EXPECT_TRUE(worker_saw_relay);
    EXPECT_EQ(&platform::user_services(), &spy) << "the worker's services end with it";
    EXPECT_EQ(answer, platform::IDYES);
    EXPECT_EQ(spy.shown_on, caller) << "the box is shown by the calling thread";
    ASSERT_EQ(spy.messages().size(), 1u);
    EXPECT_EQ(spy.messages().front().text, "Go on?");

    // The plain ticks are folded into their last; labelled steps and the order stay.
    const std::vector<Event>& seen = spy.progress();
    // Five is the least possible: import, Phase 2-1, one folded tick, Phase 2-2 and the closing 7.
    // With nothing folded there would be 44.
    ASSERT_GE(seen.size(), 5u) << describe(seen);
    EXPECT_EQ(seen.front().text, "import") << describe(seen);
    EXPECT_EQ(seen[1].text, "Phase 2-1") << describe(seen);
    EXPECT_EQ(seen.back().value, 7) << describe(seen);
    EXPECT_EQ(seen[seen.size() - 2].text, "Phase 2-2") << describe(seen);
    int last_tick = 0;
    // Walks only the ticks, skipping two events at each end. With five events k takes the value 2
    // alone, and that one tick must then be 40.
    for (std::size_t k = 2; k + 2 < seen.size(); ++k) {
        EXPECT_TRUE(seen[k].text.empty()) << describe(seen);
        EXPECT_GT(seen[k].value, last_tick) << "ticks come in their order: " << describe(seen);
        last_tick = seen[k].value;
    }
    EXPECT_EQ(last_tick, 40) << "the last tick before the box arrives: " << describe(seen);
}

TEST(RelayedUserServices, ACancelSeenByTheCallingThreadReachesTheWorker) {
    ScriptedUserServices user;
    const platform::ScopedUserServices installed(user);
    user.cancel_at(5);
    // Bounds the worker's loop, so a cancel that never arrives fails the test instead of hanging
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const int steps = platform::RunBesideRelayed(
        [&](RelayedUserServices&) {
            int step = 0;
            while (!platform::user_services().progress_cancelled() &&
                   std::chrono::steady_clock::now() < deadline) {
                platform::user_services().progress_step(++step, "");
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return step;
        },
        [] {});
    // Only a lower bound, since the worker may take more steps while the cancel is on its way
    // back.
    EXPECT_GE(steps, 5);
    EXPECT_TRUE(user.progress_cancelled());
    EXPECT_LT(std::chrono::steady_clock::now(), deadline) << "the worker never saw the cancel";
}

TEST(RelayedUserServices, FailuresOfEitherSideAreThrownOnceBothHaveEnded) {
    ScriptedUserServices user;
    const platform::ScopedUserServices installed(user);
    // The calling thread's work fails: the worker reads cancelled and ends; the failure comes back.
    bool worker_saw_cancel = false;
    EXPECT_THROW(platform::RunBesideRelayed(
                     [&](RelayedUserServices&) {
                         const auto deadline =
                             std::chrono::steady_clock::now() + std::chrono::seconds(30);
                         // The worker reports no progress here and no cancel is scripted, so only
                         // the failure of the calling thread's work can end this loop before the
                         // deadline.
                         while (!platform::user_services().progress_cancelled() &&
                                std::chrono::steady_clock::now() < deadline)
                             std::this_thread::sleep_for(std::chrono::milliseconds(1));
                         // Asked again because the loop may also have ended by the deadline; it
                         // also shows that a cancel, once seen, stays.
                         worker_saw_cancel = platform::user_services().progress_cancelled();
                         return 0;
                     },
                     [] { throw std::runtime_error("import failed"); }),
                 std::runtime_error);
    EXPECT_TRUE(worker_saw_cancel);

    // Now the worker fails instead. The two exception types do not derive from each other, so
    // neither check can pass on the other side's failure. The return type is spelled out because a
    // body that only throws would be deduced as void.
    EXPECT_THROW(
        platform::RunBesideRelayed(
            [](RelayedUserServices&) -> int { throw std::logic_error("engine failed"); }, [] {}),
        std::logic_error);
}

TEST(RelayedJob, FinishedItShowsTheJobsCallsAndThrowsItsFailure) {
    ScriptedUserServices user;
    user.answer_next(platform::IDNO);
    const platform::ScopedUserServices installed(user);
    int answer = 0;
    {
        platform::RelayedJob job([&](RelayedUserServices&) {
            platform::user_services().progress_begin("Analyzing Layer Data...", 100);
            platform::user_services().progress_step(50, "Finding Narrow path...");
            // The job is held here until Finish shows the box, so its last call, progress_end,
            // cannot be made before then.
            answer = platform::user_services().message_box("Failed", "", platform::MB_YESNO);
            platform::user_services().progress_end();
        });
        // The calling thread is free meanwhile; nothing of the job is shown before Finish.
        user.progress_step(1, "own work");
        // Plays the held calls to the user and waits for the job to end; `answer` may be read only
        // after this.
        job.Finish();
        job.Finish(); // a second time does nothing
    }
    EXPECT_EQ(answer, platform::IDNO);
    ASSERT_EQ(user.messages().size(), 1u);
    // "own work" comes first even if the job made its first calls earlier, because they are held
    // until Finish.
    EXPECT_EQ(describe(user.progress()), "step 1 own work; begin 100 Analyzing Layer Data...; "
                                         "step 50 Finding Narrow path...; end 0 ; ");

    // The exception is raised on the job's side but must surface from Finish, not from the
    // constructor.
    platform::RelayedJob failing([](RelayedUserServices&) { throw std::logic_error("failed"); });
    EXPECT_THROW(failing.Finish(), std::logic_error);
}

TEST(RelayedJob, GivenUpUnfinishedItIsCancelledAndShowsNothing) {
    ScriptedUserServices user;
    const platform::ScopedUserServices installed(user);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool saw_cancel = false;
    // Starts at a value that is not IDCANCEL, so the check below proves that the box was really
    // answered.
    int answer = 0;
    {
        // Finish is never called, so leaving this block must cancel the job and wait for it: the
        // job writes to locals of this test by reference.
        platform::RelayedJob job([&](RelayedUserServices&) {
            platform::user_services().progress_begin("Analyzing Layer Data...", 100);
            // A box nobody will show: the job is answered and goes on to its end.
            answer = platform::user_services().message_box("Failed", "", platform::MB_OK);
            while (!platform::user_services().progress_cancelled() &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            saw_cancel = platform::user_services().progress_cancelled();
            // Still called after the cancel; it must be dropped like the earlier calls, as the
            // empty progress list below confirms.
            platform::user_services().progress_end();
        });
    }
    EXPECT_TRUE(saw_cancel);
    EXPECT_EQ(answer, platform::IDCANCEL);
    EXPECT_TRUE(user.progress().empty()) << describe(user.progress());
    EXPECT_TRUE(user.messages().empty());
    EXPECT_FALSE(user.progress_cancelled()) << "the calling thread's own services are untouched";
}

TEST(ScopedThreadUserServices, OnlyItsOwnThreadSeesIt) {
    ScriptedUserServices installed_services, own;
    const platform::ScopedUserServices installed(installed_services);
    platform::UserServices* seen_elsewhere = nullptr;
    {
        const platform::ScopedThreadUserServices scoped(own);
        EXPECT_EQ(&platform::user_services(), &own);
        // Runs while the scoped services are in force, so it would see `own` if they reached
        // beyond their thread. The join makes its result readable and keeps the scope alive until
        // it has looked.
        std::thread other([&] { seen_elsewhere = &platform::user_services(); });
        other.join();
    }
    EXPECT_EQ(seen_elsewhere, &installed_services);
    // With the scope gone, this thread falls back to the services installed before it.
    EXPECT_EQ(&platform::user_services(), &installed_services);
}

} // namespace
