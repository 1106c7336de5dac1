/*
 * Checks how a linked chain of drawing steps is encoded into compact path records. Each test hands
 * its steps to encode, which links them and calls ipath_from_steps, then compares records(), where
 * a record is a code followed by its values. The encoder follows a current point that begins at
 * the origin, leaves out coordinates that do not change, and writes a move only where drawing
 * needs one.
 */
#include "engine/element/ipath_steps.h"

#include "engine/base/status.h"
#include "engine/element/ipath.h"
#include "engine/items/ipath_encode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t MM = 1000000;

// A chain over steps kept in the fixture, and the path encoded from it.
class IpathFromSteps : public ::testing::Test {
protected:
    // The encoded path owns memory that its plain struct will not release by itself.
    ~IpathFromSteps() override { ipath_clear(&path_); }

    void encode(std::vector<istep_t> steps) {
        // The steps must be in their final place before linking, because the chain points into
        // this vector; growing it later would leave those pointers dangling.
        steps_ = std::move(steps);
        istep_chain_t chain{nullptr, nullptr};
        for (auto& s : steps_) {
            // Every step starts as the end of the chain; appending the next one overwrites this
            // null.
            s.next = nullptr;
            (chain.last ? chain.last->next : chain.first) = &s;
            chain.last = &s;
        }
        // Releases the path of an earlier call, so encode can run more than once in a test.
        ipath_clear(&path_);
        ASSERT_EQ(ipath_from_steps(&chain, &path_), ST_OK);
    }
    // Every step as its code followed by its values.
    std::vector<std::vector<int32_t>> records() const {
        std::vector<std::vector<int32_t>> out;
        for (int32_t i = 0; i < path_.count; ++i) {
            const ipath_step_t& s = path_.steps[i];
            std::vector<int32_t> r{static_cast<int32_t>(s.code)};
            // The values are a bare pointer without a length; the code decides how many may be
            // read.
            r.insert(r.end(), s.values, s.values + ipath_step_nvalues(&s));
            out.push_back(r);
        }
        return out;
    }

    std::vector<istep_t> steps_;
    ipath_t path_{};
    // Shared by the arc steps: the centre for kinds 2 and 3, the point passed through for kind 4.
    istep_aux_t centre_{0, {MM, 0}};
};

using Records = std::vector<std::vector<int32_t>>;

TEST_F(IpathFromSteps, LinesStartWithOneMoveAtTheOrigin) {
    // To (MM, 0) only x changes, giving code 2; to (MM, MM) only y, giving code 1; back to the
    // origin both change, giving code 12.
    encode({{1, {MM, 0}, nullptr, nullptr},
            {1, {MM, MM}, nullptr, nullptr},
            {1, {0, 0}, nullptr, nullptr}});
    EXPECT_EQ(records(), (Records{{11, 0, 0}, {2, MM}, {1, MM}, {12, 0, 0}}));
}

TEST_F(IpathFromSteps, ArcsDrawFromTheCurrentPointWithoutAMove) {
    // The centre has the same y as the current point, so only its x is stored, followed by the
    // end. The first arc ends where it began and is still written.
    encode({{3, {0, 0}, &centre_, nullptr}, {2, {2 * MM, 0}, &centre_, nullptr}});
    EXPECT_EQ(records(), (Records{{23, MM, 0, 0}, {21, MM, 2 * MM, 0}}));
}

TEST_F(IpathFromSteps, ThroughArcsWriteTheirPointAndEnd) {
    encode({{1, {MM, 0}, nullptr, nullptr}, {4, {3 * MM, 0}, &centre_, nullptr}});
    EXPECT_EQ(records(), (Records{{11, 0, 0}, {2, MM}, {32, MM, 0, 3 * MM, 0}}));
}

TEST_F(IpathFromSteps, SkippedAndIncompleteStepsKeepTheCurrentPoint) {
    // Kind 5 is skipped and kind 2 has no centre, so neither is written or moves the current
    // point: the line still starts at (0, 0), not at (9, 9).
    encode({{5, {7, 7}, nullptr, nullptr},
            {2, {9, 9}, nullptr, nullptr},
            {1, {MM, 0}, nullptr, nullptr}});
    EXPECT_EQ(records(), (Records{{11, 0, 0}, {2, MM}}));
}

TEST_F(IpathFromSteps, StepsThatDrawNothingAreJoinedByAMove) {
    // Kinds 0 and 9 write nothing themselves but shift the current point, so the next line or arc
    // is preceded by a move, code 11, to that point.
    encode({{1, {MM, 0}, nullptr, nullptr},
            {0, {5 * MM, 5 * MM}, nullptr, nullptr},
            {1, {5 * MM, 6 * MM}, nullptr, nullptr},
            {9, {2 * MM, 0}, nullptr, nullptr},
            {3, {0, 0}, &centre_, nullptr}});
    EXPECT_EQ(records(), (Records{{11, 0, 0},
                                  {2, MM},
                                  {11, 5 * MM, 5 * MM},
                                  {1, 6 * MM},
                                  {11, 2 * MM, 0},
                                  {23, MM, 0, 0}}));
}

TEST_F(IpathFromSteps, EmptyAndMissingChains) {
    encode({});
    EXPECT_EQ(path_.count, 0);
    EXPECT_EQ(path_.steps, nullptr);

    // The count of 3 is a marker: a null chain reports ST_OK and leaves the output as it was,
    // whereas an empty chain gives a count of 0.
    ipath_t untouched{nullptr, 3, nullptr};
    EXPECT_EQ(ipath_from_steps(nullptr, &untouched), ST_OK);
    EXPECT_EQ(untouched.count, 3);
    istep_chain_t chain{nullptr, nullptr};
    EXPECT_EQ(ipath_from_steps(&chain, nullptr), ST_OK);
}

} // namespace
