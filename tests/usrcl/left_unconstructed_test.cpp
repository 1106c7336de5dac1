// Default insertion that a caller building elements in place itself may skip: only for a type
// that allows it, only while the calling thread holds the scope, and only default insertion.

#include "usrcl/utility/log_allocator.h"

#include <gtest/gtest.h>

#include <new>
#include <thread>
#include <vector>

namespace {

using usrcl::utility::left_unconstructed;
using usrcl::utility::log_allocator;

int made = 0;

struct allowing {
    using may_stay_unconstructed = void;
    allowing() { ++made; }
    explicit allowing(int v) : value(v) { ++made; }
    int value = 7;
};

struct refusing {
    refusing() { ++made; }
};

static_assert(usrcl::utility::may_stay_unconstructed<allowing>::value);
static_assert(!usrcl::utility::may_stay_unconstructed<refusing>::value);

TEST(LeftUnconstructed, OnlyDefaultInsertionOfAnAllowingTypeInTheScopeIsSkipped) {
    made = 0;
    std::vector<allowing, log_allocator<allowing>> built;
    {
        const left_unconstructed<allowing> scope;
        EXPECT_TRUE(left_unconstructed<allowing>::active());
        built.resize(5);
        EXPECT_EQ(made, 0);
        built.emplace_back(3); // not default insertion: constructed
        EXPECT_EQ(made, 1);
        std::vector<refusing, log_allocator<refusing>> other(2);
        EXPECT_EQ(made, 3);
        // Another thread holds no scope: its default insertions construct.
        std::thread([] {
            std::vector<allowing, log_allocator<allowing>> theirs(2);
            EXPECT_EQ(theirs[1].value, 7);
        }).join();
        EXPECT_EQ(made, 5);
    }
    EXPECT_FALSE(left_unconstructed<allowing>::active());
    for (std::size_t i = 0; i < 5; ++i)
        ::new (static_cast<void*>(built.data() + i)) allowing(static_cast<int>(i));
    EXPECT_EQ(built[4].value, 4);
    EXPECT_EQ(built[5].value, 3);
    built.resize(7); // out of the scope: constructed
    EXPECT_EQ(built[6].value, 7);
    EXPECT_EQ(made, 11);
}

} // namespace
