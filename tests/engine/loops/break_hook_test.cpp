// The break-message hook.

#include "engine/base/progress.h"
#include "engine/loops/break_hook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::pair<int32_t, std::string>> g_calls;

void listen(int32_t count, const char* text) {
    g_calls.push_back({count, text ? text : "(null)"});
}

TEST(BreakHook, StepsReachTheListenerAndStopOnCancel) {
    sig_reset();
    brk_set_hook(nullptr);
    sig_cancel_set(SIG_CANCEL);
    EXPECT_EQ(brk_step(), 0); // no listener: no cancel check
    sig_reset();
    brk_finish(); // before any begin: nothing
    EXPECT_EQ(brk_count(), 0u);

    g_calls.clear();
    brk_set_hook(listen);
    brk_begin(5);
    EXPECT_EQ(brk_step(), 0);
    EXPECT_EQ(brk_step(), 0);
    brk_finish();
    EXPECT_EQ(brk_count(), 5u);
    ASSERT_EQ(g_calls.size(), 6u);
    EXPECT_EQ(g_calls[0], (std::pair<int32_t, std::string>{5, "(null)"}));
    brk_send_break(7);
    EXPECT_EQ(g_calls.back(), (std::pair<int32_t, std::string>{7, "_ku_break_message"}));

    sig_cancel_set(SIG_CANCEL);
    EXPECT_EQ(brk_step(), -1);
    sig_reset();
    brk_set_hook(nullptr);
}

} // namespace
