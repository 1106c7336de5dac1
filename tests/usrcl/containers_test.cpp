/*
 * Exercises three containers with sizes fixed at compile time: reserved_vector, which keeps up to
 * N elements inline and moves to the heap beyond that, nondynamic_vector, which throws when full,
 * and array2, a plain two-dimensional block. Most reserved_vector tests build a strings4 with
 * make(), act on it, then compare is_dynamic() and the elements with those from names(). The mode
 * depends on the container's past and not just on its size, so it is checked apart from the
 * contents. Broken preconditions are covered last, by death tests.
 */
#include "usrcl/container/array2.h"
#include "usrcl/container/nondynamic_vector.h"
#include "usrcl/container/reserved_vector.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using usrcl::container::array2;
using usrcl::container::nondynamic_vector;
using usrcl::container::reserved_vector;

// Strings, so that leaks and double destructions show under the sanitizers.
using strings4 = reserved_vector<std::string, 4>;

// Grows by push_back alone, so a count up to 4 gives an inline container and 5 or more a heap one.
strings4 make(int count, const std::string& prefix = "s") {
    strings4 v;
    for (int i = 0; i < count; ++i)
        v.push_back(prefix + std::to_string(i));
    return v;
}

std::vector<std::string> contents(const strings4& v) {
    return std::vector<std::string>(v.begin(), v.end());
}

// Must build the same strings as make(), since the tests compare the two lists directly.
std::vector<std::string> names(int count, const std::string& prefix = "s") {
    std::vector<std::string> r;
    for (int i = 0; i < count; ++i)
        r.push_back(prefix + std::to_string(i));
    return r;
}

TEST(ReservedVector, ModeTransitions) {
    // Each step is applied to a fresh container of `initial` elements.
    const struct {
        const char* step;
        int initial;
        // A plain function pointer: the lambdas in the table convert to it because they capture
        // nothing.
        void (*apply)(strings4&);
        bool dynamic;
        int size;
    } cases[] = {
        {"four push_backs stay inline", 0,
         [](strings4& v) {
             for (int i = 0; i < 4; ++i)
                 v.push_back("x");
         },
         false, 4},
        {"the fifth push_back moves to the heap", 4, [](strings4& v) { v.push_back("x"); }, true,
         5},
        {"reserve 4 changes nothing", 0, [](strings4& v) { v.reserve(4); }, false, 0},
        {"reserve 5 moves even an empty container", 0, [](strings4& v) { v.reserve(5); }, true, 0},
        {"clear keeps heap mode", 6, [](strings4& v) { v.clear(); }, true, 0},
        {"pop_back keeps heap mode", 5,
         [](strings4& v) {
             v.pop_back();
             v.pop_back();
         },
         true, 3},
        {"push_back after clearing the heap", 5,
         [](strings4& v) {
             // Clearing keeps the heap block, so the next element goes there although it would fit
             // inline: one element, still dynamic.
             v.clear();
             v.push_back("y");
         },
         true, 1},
        {"inline pop_back", 3, [](strings4& v) { v.pop_back(); }, false, 2},
    };
    for (const auto& c : cases) {
        strings4 v = make(c.initial);
        c.apply(v);
        EXPECT_EQ(v.is_dynamic(), c.dynamic) << c.step;
        EXPECT_EQ(v.size(), static_cast<size_t>(c.size)) << c.step;
        // Checks the iterators apart from size(), since begin() and end() have to follow the
        // elements when they move to the heap.
        EXPECT_EQ(v.end() - v.begin(), c.size) << c.step;
    }
}

TEST(ReservedVector, SwitchKeepsTheOrder) {
    // The fifth push_back moves s0 to s3 out of the inline storage and adds s4 behind them.
    strings4 v = make(5);
    EXPECT_EQ(contents(v), names(5));
    EXPECT_EQ(v.front(), "s0");
    EXPECT_EQ(v.back(), "s4");
    EXPECT_EQ(v[2], "s2");
}

TEST(ReservedVector, ConstructionChoosesTheMode) {
    // The limit is inclusive: four elements stay inline, the fifth is the first to need the heap.
    // The same holds for the iterator range below.
    EXPECT_FALSE(strings4(4).is_dynamic());
    EXPECT_TRUE(strings4(5).is_dynamic());
    const strings4 copies(6, "z");
    EXPECT_TRUE(copies.is_dynamic());
    EXPECT_EQ(contents(copies), std::vector<std::string>(6, "z"));
    const std::vector<std::string> source = names(5);
    EXPECT_FALSE(strings4(source.begin(), source.begin() + 4).is_dynamic());
    const strings4 ranged(source.begin(), source.end());
    EXPECT_TRUE(ranged.is_dynamic());
    EXPECT_EQ(contents(ranged), source);
}

TEST(ReservedVector, CopyKeepsTheSourceMode) {
    strings4 heap = make(5);
    // Three removals leave two elements on the heap, a count that would fit inline. The copy goes
    // by the source's mode, not by its size.
    heap.pop_back();
    heap.pop_back();
    heap.pop_back();
    const strings4 heap_copy(heap);
    EXPECT_TRUE(heap_copy.is_dynamic());
    EXPECT_EQ(contents(heap_copy), names(2));

    const strings4 inline_copy(make(2));
    EXPECT_FALSE(inline_copy.is_dynamic());
    EXPECT_EQ(contents(inline_copy), names(2));
}

TEST(ReservedVector, Swap) {
    strings4 a = make(3, "a");
    strings4 b = make(10, "b");
    // One side inline, the other on the heap: afterwards both are on the heap, even b with its
    // three elements.
    a.swap(b);
    EXPECT_TRUE(a.is_dynamic());
    EXPECT_TRUE(b.is_dynamic());
    EXPECT_EQ(contents(a), names(10, "b"));
    EXPECT_EQ(contents(b), names(3, "a"));

    strings4 c = make(3, "c");
    strings4 d = make(1, "d");
    // Two inline containers stay inline. The sizes differ (3 and 1), so elements without a
    // counterpart have to change sides as well.
    swap(c, d);
    EXPECT_FALSE(c.is_dynamic());
    EXPECT_FALSE(d.is_dynamic());
    EXPECT_EQ(contents(c), names(1, "d"));
    EXPECT_EQ(contents(d), names(3, "c"));
}

TEST(NondynamicVector, OverflowThrowsAndKeepsWhatFitted) {
    nondynamic_vector<std::string, 4> v;
    for (const char* s : {"a", "b", "c"})
        v.push_back(s);
    v.push_back("d");
    try {
        v.push_back("e");
        // FAIL() returns from the test, so reaching it skips the checks below.
        FAIL() << "push_back on a full vector must throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "nondynamic_vector<T,N>::push_back");
    }
    EXPECT_EQ(std::vector<std::string>(v.begin(), v.end()),
              (std::vector<std::string>{"a", "b", "c", "d"}));

    nondynamic_vector<std::string, 4> w;
    for (const char* s : {"a", "b", "c"})
        w.push_back(s);
    const std::vector<std::string> front = {"x", "y"};
    // One place is free for two elements. The insert appends first and rotates afterwards: x fits,
    // y throws before the rotation, so x is left at the end and not at the front.
    EXPECT_THROW(w.insert(w.begin(), front.begin(), front.end()), std::out_of_range);
    EXPECT_EQ(std::vector<std::string>(w.begin(), w.end()),
              (std::vector<std::string>{"a", "b", "c", "x"}));
}

TEST(NondynamicVector, InsertRotatesIntoPlace) {
    nondynamic_vector<std::string, 6> v;
    for (const char* s : {"a", "b", "c"})
        v.push_back(s);
    const std::vector<std::string> mid = {"x", "y"};
    // Appending gives a b c x y; rotating the part from index 1 on gives a x y b c.
    v.insert(v.begin() + 1, mid.begin(), mid.end());
    EXPECT_EQ(std::vector<std::string>(v.begin(), v.end()),
              (std::vector<std::string>{"a", "x", "y", "b", "c"}));
    v.resize(2);
    EXPECT_EQ(v.size(), 2u);
    v.assign(3, "q");
    EXPECT_EQ(std::vector<std::string>(v.begin(), v.end()), std::vector<std::string>(3, "q"));
    nondynamic_vector<std::string, 6> other;
    other.push_back("o");
    v.swap(other);
    EXPECT_EQ(v.size(), 1u);
    EXPECT_EQ(other.size(), 3u);
    // Assigning the shorter vector must drop the surplus: three elements become one.
    other = v;
    EXPECT_EQ(std::vector<std::string>(other.begin(), other.end()),
              std::vector<std::string>(1, "o"));
}

TEST(Array2, StoresRowByRow) {
    array2<int, 2, 3> a;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            a[i][j] = 10 * i + j;
    // No padding and no stored sizes: the six ints lie back to back, and row 1 starts three ints
    // after row 0.
    EXPECT_EQ(sizeof(a), 6 * sizeof(int));
    EXPECT_EQ(&a[1][0] - &a[0][0], 3);
    EXPECT_EQ(a[1][2], 12);
}

using ContainersDeathTest = ::testing::Test;

// Each statement runs in a child process, so the containers here stay unchanged from one check to
// the next. The texts are regular expressions, hence the escaped brackets, and they quote the
// asserted condition: rewording an assertion breaks the match.
TEST(ContainersDeathTest, PreconditionsStopTheProgram) {
    strings4 empty;
    EXPECT_DEATH(empty[0], "Assertion failed: i < size\\(\\)");
    EXPECT_DEATH(empty.front(), "Assertion failed: !\\(empty\\(\\)\\)");
    EXPECT_DEATH(empty.back(), "Assertion failed: !\\(empty\\(\\)\\)");
    EXPECT_DEATH(empty.pop_back(), "Assertion failed: size_ > 0");
    // Index 5 is one past the last of five elements; the check has to hold in heap mode as well.
    strings4 heap = make(5);
    EXPECT_DEATH(heap[5], "Assertion failed: i < size\\(\\)");
    array2<double, 3, 3> m;
    EXPECT_DEATH(m[3], "Assertion failed: i < M");
}

} // namespace
