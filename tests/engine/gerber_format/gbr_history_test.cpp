#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/gerber_format/gbr_history.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::TempDir;

class GbrHistory : public ::testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, gbr_history_init(&list_)); }
    void TearDown() override { EXPECT_EQ(0, gbr_history_release(&list_)); }

    static date_t at(int32_t second) { return date_t{2026, 12, 17, 4, 22, 0, second}; }
    void add(const std::string& path, int32_t second = 0) {
        const date_t time = at(second);
        ASSERT_EQ(gbr_history_add(&list_, path.c_str(), &time), ST_OK);
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < list_.count; ++i)
            out.emplace_back(list_.entries[i].path);
        return out;
    }

    file_history_t list_;
};

TEST_F(GbrHistory, StartsEmptyWithRoomForSixteen) {
    EXPECT_EQ(list_.count, 0);
    EXPECT_EQ(gbr_history_max(&list_), 16);
    EXPECT_EQ(list_.frozen, 0);
    EXPECT_EQ(list_.entries[98].path, nullptr);
}

TEST_F(GbrHistory, ReadingAFileAgainMovesItToTheEndWithTheNewTime) {
    add("/data/a.gbr", 1);
    add("/data/b.gbr", 2);
    add("/DATA/A.GBR", 3); // the same file, letter case ignored
    EXPECT_EQ(paths(), (std::vector<std::string>{"/data/b.gbr", "/DATA/A.GBR"}));
    EXPECT_EQ(list_.entries[1].time.second, 3);
    EXPECT_EQ(gbr_history_find(&list_, "/data/a.gbr"), 1);
    EXPECT_EQ(gbr_history_find(&list_, "/data/c.gbr"), -1);
}

TEST_F(GbrHistory, AFullListDropsItsOldestEntry) {
    for (int i = 1; i <= 17; ++i)
        add("f" + std::to_string(i));
    EXPECT_EQ(list_.count, 16);
    EXPECT_EQ(paths().front(), "f2");
    EXPECT_EQ(paths().back(), "f17");
}

TEST_F(GbrHistory, FrozenOrZeroSizedListsDoNotChange) {
    add("a");
    EXPECT_EQ(0, gbr_history_freeze(&list_));
    add("b");
    EXPECT_EQ(paths(), std::vector<std::string>{"a"});
    EXPECT_EQ(0, gbr_history_unfreeze(&list_));
    EXPECT_EQ(0, gbr_history_set_max(&list_, 0));
    add("c");
    EXPECT_EQ(paths(), std::vector<std::string>{"a"});
}

TEST_F(GbrHistory, MaximumAbove99ActsAs99AndALoweredMaximumTrimsOnTheNextAdd) {
    EXPECT_EQ(0, gbr_history_set_max(&list_, 500));
    for (int i = 0; i < 120; ++i)
        add("f" + std::to_string(i));
    EXPECT_EQ(list_.count, 99);
    EXPECT_EQ(paths().front(), "f21");
    EXPECT_EQ(0, gbr_history_set_max(&list_, 3));
    add("last");
    EXPECT_EQ(paths(), (std::vector<std::string>{"f118", "f119", "last"}));
}

TEST_F(GbrHistory, AssignCopiesEntriesAndMaximum) {
    EXPECT_EQ(0, gbr_history_set_max(&list_, 4));
    add("a", 1);
    add("b", 2);
    file_history_t copy;
    EXPECT_EQ(0, gbr_history_init(&copy));
    add("x"); // the copy's own entries are released by the assign
    ASSERT_EQ(gbr_history_assign(&copy, &list_), ST_OK);
    EXPECT_EQ(copy.maximum, 4);
    ASSERT_EQ(copy.count, 3);
    EXPECT_STREQ(copy.entries[2].path, "x");
    EXPECT_NE(copy.entries[0].path, list_.entries[0].path);
    EXPECT_EQ(copy.entries[1].time.second, 2);
    EXPECT_EQ(0, gbr_history_reset(&copy));
    EXPECT_EQ(copy.count, 0);
    EXPECT_EQ(copy.maximum, 16);
    EXPECT_EQ(0, gbr_history_release(&copy));
}

// An entry whose path finds no memory is left out of the copy and the assign says so; the
// entries after it are still copied.
TEST_F(GbrHistory, AssignReportsAnEntryWithoutMemory) {
    add("a", 1);
    add("b", 2);
    file_history_t copy;
    EXPECT_EQ(0, gbr_history_init(&copy));
    mem_fail_nth(1);
    EXPECT_EQ(gbr_history_assign(&copy, &list_), ST_NO_MEMORY);
    mem_fail_nth(0);
    mem_ok_set();
    sig_reset(); // a failure also asks the run to stop; the tests after this one must not see it
    ASSERT_EQ(copy.count, 1);
    EXPECT_STREQ(copy.entries[0].path, "b");
    EXPECT_EQ(0, gbr_history_release(&copy));
}

TEST_F(GbrHistory, PruneDropsFilesThatAreGone) {
    TempDir dir;
    const std::string kept_a = dir.file("a.gbr");
    const std::string kept_b = dir.file("b.gbr");
    std::ofstream(kept_a) << "G04*";
    std::ofstream(kept_b) << "G04*";
    add(kept_a);
    add(dir.file("gone.gbr"));
    add(kept_b);
    add(dir.path()); // a folder is no file to read
    ASSERT_EQ(gbr_history_prune(&list_), ST_OK);
    EXPECT_EQ(paths(), (std::vector<std::string>{kept_a, kept_b}));
    EXPECT_EQ(list_.entries[2].path, nullptr);
}

TEST_F(GbrHistory, BadArgumentsAreRefused) {
    const date_t time = at(0);
    EXPECT_EQ(gbr_history_add(&list_, nullptr, &time), ST_BAD_ARG);
    EXPECT_EQ(gbr_history_add(&list_, "", &time), ST_BAD_ARG);
    EXPECT_EQ(gbr_history_add(nullptr, "a", &time), ST_BAD_ARG);
    EXPECT_EQ(gbr_history_init(nullptr), ST_BAD_ARG);
    EXPECT_EQ(list_.count, 0);
    ASSERT_EQ(gbr_history_add_current(&list_, "now.gbr"), ST_OK);
    EXPECT_GE(list_.entries[0].time.year, 2024);
}

} // namespace
