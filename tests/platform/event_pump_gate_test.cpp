#include "platform/event_pump_gate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(EventPumpGate, TheFirstAskIsDueAndTheNextWaitsForTheInterval) {
    platform::EventPumpGate gate(1h);
    EXPECT_TRUE(gate.Due());
    for (int i = 0; i < 1000; ++i)
        ASSERT_FALSE(gate.Due()) << i;
}

TEST(EventPumpGate, AnIntervalOfNothingLetsEveryAskThrough) {
    platform::EventPumpGate gate(0ms);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(gate.Due()) << i;
}

TEST(EventPumpGate, AnAskAfterTheIntervalIsDueAgain) {
    // Well beyond the coarse clock's tick (1-10 ms), which the gate reads.
    platform::EventPumpGate gate(20ms);
    ASSERT_TRUE(gate.Due());
    std::this_thread::sleep_for(45ms);
    EXPECT_TRUE(gate.Due());
    EXPECT_FALSE(gate.Due());
}

} // namespace
