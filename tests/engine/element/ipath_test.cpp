// Compact integer paths: value counts, deep copies (also through the element copies), moves.

#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/ielem_new.h"
#include "engine/element/ipath.h"

#include "tests/engine/element/ipath_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(IPathSteps, ValueCountFollowsTheCode) {
    struct {
        uint32_t code;
        int32_t n;
    } cases[] = {{1, 1},  {2, 1},  {10, 2}, {12, 2},          {20, 3},
                 {23, 3}, {30, 4}, {32, 4}, {0x10000 | 12, 2}};
    for (const auto& c : cases) {
        ipath_step_t s{c.code, nullptr};
        EXPECT_EQ(ipath_step_nvalues(&s), c.n) << c.code;
    }
    // A null step counts as having no values, so a caller need not test for it first.
    EXPECT_EQ(ipath_step_nvalues(nullptr), 0);
}

TEST(IPathCopy, DeepCopyOwnsOneValueBlock) {
    IpathSteps f{{11, {0, 0}}, {2, {1000000}}, {1, {2000000}}, {31, {0, 0, 5, 5}}};
    ipath_t copy{};
    ASSERT_EQ(ipath_copy(f.path.count, f.path.steps, &copy), ST_OK);
    ASSERT_EQ(copy.count, 4);
    ASSERT_NE(copy.pool, nullptr);
    // With null outputs nothing is stored and the call only returns the number of values, which is
    // the size the pool needs.
    EXPECT_EQ(ipath_pack(f.path.count, f.path.steps, nullptr, nullptr), 2 + 1 + 1 + 4);
    // The first step has two values, so the second step's begin at offset 2 in the shared block.
    // Steps point into the pool and must not be freed one by one.
    EXPECT_EQ(copy.steps[1].values, copy.pool + 2) << "values follow one another";
    EXPECT_EQ(copy.steps[2].values[0], 2000000);
    EXPECT_EQ(copy.steps[3].code, 31u);
    // Changes the source after the copy was made; a copy that shared its pointers would now show
    // 7.
    f.values[2][0] = 7;
    EXPECT_EQ(copy.steps[2].values[0], 2000000) << "independent of the source";
    ipath_clear(&copy);
    EXPECT_EQ(copy.steps, nullptr);
}

TEST(IPathMove, EveryCoordinateMovesByTheOffset) {
    IpathSteps f{{1, {10}},       {2, {20}},          {12, {1, 2}},       {20, {3, 4, 5}},
                 {21, {3, 4, 5}}, {30, {1, 2, 3, 4}}, {32, {1, 2, 3, 4}}, {99, {7}}};
    // Values are changed in place through the step pointers, so the result shows in the fixture's
    // vectors. What is added depends on the code: for code 20 the values are cy, ex, ey, so 3, 4,
    // 5 become 3 - 5, 4 + 5, 5 - 5.
    ipath_move(&f.path, 5, -5);
    EXPECT_EQ(f.values[0], (std::vector<int32_t>{5}));
    EXPECT_EQ(f.values[1], (std::vector<int32_t>{25}));
    EXPECT_EQ(f.values[2], (std::vector<int32_t>{6, -3}));
    EXPECT_EQ(f.values[3], (std::vector<int32_t>{-2, 9, 0})) << "cy, ex, ey";
    EXPECT_EQ(f.values[4], (std::vector<int32_t>{8, 9, 0})) << "cx, ex, ey";
    EXPECT_EQ(f.values[5], (std::vector<int32_t>{6, -3, 8, -1}));
    EXPECT_EQ(f.values[6], (std::vector<int32_t>{6, -3, 8, -1}));
    EXPECT_EQ(f.values[7], (std::vector<int32_t>{7})) << "unknown codes are skipped";
    // A null path must be ignored without a crash.
    ipath_move(nullptr, 1, 1);
}

// A compact path is one record for both element forms: both copies build it, both frees
// release it.
TEST(IPathElements, BothElementCopiesBuildACompactPath) {
    IpathSteps f{{11, {0, 0}}, {12, {3, 4}}};
    // A mark bit above the kind; the copy has to look past it to find the kind, yet keep it in the
    // flags.
    const uint32_t marks = 0x00200000;
    elem_t real{}, integer{};
    ASSERT_EQ(elem_copy(ELEM_IPATH | marks, &f.path, &real), ST_OK);
    EXPECT_EQ(real.flags, ELEM_IPATH | marks);
    ASSERT_NE(real.data, nullptr);
    EXPECT_EQ(static_cast<ipath_t*>(real.data)->steps[1].values[1], 4);
    ASSERT_EQ(elem_make(ELEM_IPATH, &f.path, &integer), ST_OK);
    // Two separate records, so each is freed by its own call.
    EXPECT_NE(integer.data, real.data);
    elem_free_data(real.flags, real.data);
    ielem_free_data(integer.flags, integer.data);

    elem_t fresh{};
    ASSERT_EQ(elem_new_ipath(&fresh), ST_OK);
    EXPECT_EQ(fresh.flags, ELEM_IPATH);
    elem_free_ipath(&fresh);
    EXPECT_EQ(fresh.data, nullptr);
    // Starts as a line so that the cleared flags are visible. The status is ST_OK even though no
    // path was made, so a caller has to look at the flags.
    elem_t other{ELEM_LINE, nullptr};
    EXPECT_EQ(elem_set_ipath(ELEM_LINE, &f.path, &other), ST_OK);
    EXPECT_EQ(other.flags, 0u) << "other kinds give the empty element";
}

} // namespace
