#include "platform/processor_count.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

using platform::cpu_cgroup_path;
using platform::cpu_cgroup_quota;
using platform::cpu_quota_from_text;
using platform::cpu_usable_count;
using platform::cpu_usable_of;

struct quota_case_t {
    const char* text;
    int32_t cpus;
};

// cgroup v2 writes "cpu.max" as "<quota> <period>" in microseconds, or "max <period>".
TEST(CpuCount, QuotaTextGivesProcessorsRoundedUp) {
    const quota_case_t cases[] = {
        {"max 100000\n", 0},  {"100000 100000\n", 1}, {"150000 100000\n", 2},
        {"400000 100000", 4}, {"1000 100000\n", 1},   {"", 0},
        {"garbage", 0},       {"50000 0\n", 0},       {"-5 100000\n", 0},
        {"12x 100000\n", 0},  {"800000 200000\n", 4}, {" 200000\t100000\n", 2},
        {"max", 0},           {"300000", 0},
    };
    for (const quota_case_t& c : cases)
        EXPECT_EQ(cpu_quota_from_text(c.text), c.cpus) << c.text;
}

TEST(CpuCount, CgroupPathIsTheUnifiedLine) {
    EXPECT_EQ(cpu_cgroup_path("0::/user.slice/job-4\n"), "/user.slice/job-4");
    EXPECT_EQ(cpu_cgroup_path("4:memory:/a\n1:cpu:/b\n0::/c\n"), "/c");
    EXPECT_EQ(cpu_cgroup_path("4:memory:/a\n1:cpu:/b\n"), "");
    EXPECT_EQ(cpu_cgroup_path(""), "");
    EXPECT_EQ(cpu_cgroup_path("1:cpu:/b\n0::/last"), "/last"); // no newline after the last line
}

// A hierarchy of three cgroups: the tightest of a cgroup's own quota and its parents' counts.
TEST(CpuCount, TheTightestQuotaOfTheCgroupAndItsParentsCounts) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("cpu_count_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "job" / "step");
    auto write = [](const std::filesystem::path& file, const char* text) {
        std::ofstream(file) << text;
    };
    write(root / "job" / "cpu.max", "300000 100000\n");
    write(root / "job" / "step" / "cpu.max", "max 100000\n");
    EXPECT_EQ(cpu_cgroup_quota(root.string(), "/job/step"), 3);
    write(root / "job" / "step" / "cpu.max", "200000 100000\n");
    EXPECT_EQ(cpu_cgroup_quota(root.string(), "/job/step"), 2);
    EXPECT_EQ(cpu_cgroup_quota(root.string(), "/job"), 3);
    EXPECT_EQ(cpu_cgroup_quota(root.string(), "/elsewhere"), 0);
    std::filesystem::remove_all(root);
}

// The count as it was made before the quota was left unread on one processor: lowered to the
// quota where one is set, at least 1.
int32_t usable_reading_the_quota(int32_t count, int32_t quota) {
    if (quota > 0)
        count = count > 0 ? std::min(count, quota) : quota;
    return std::max(count, 1);
}

// The count given where the quota's reader gives `quota` (its reads counted), against the rule
// that always read it.
void expect_as_reading_the_quota(int32_t count, int32_t quota) {
    int reads = 0;
    const int32_t got = cpu_usable_of(count, [&] {
        ++reads;
        return quota;
    });
    EXPECT_EQ(got, usable_reading_the_quota(count, quota)) << count << " " << quota;
    EXPECT_EQ(reads, count == 1 ? 0 : 1) << count << " " << quota;
}

// One processor is the count without the quota's files; any other count is the smaller of it and
// the quota, as before (no count known: the quota, or 1).
TEST(CpuCount, TheQuotaIsReadOnlyWhereTheCountIsNotOne) {
    const int32_t counts[] = {-1, 0, 1, 2, 3, 8, 64};
    const int32_t quotas[] = {-2, 0, 1, 2, 4, 8, 99};
    for (const int32_t count : counts)
        for (const int32_t quota : quotas)
            expect_as_reading_the_quota(count, quota);
}

TEST(CpuCount, RandomCountsAndQuotasAsWhenTheQuotaWasAlwaysRead) {
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int32_t> few(-1, 5);
    std::uniform_int_distribution<int32_t> many(0, 512);
    for (int i = 0; i < 2000; ++i) {
        if (i % 2 == 0)
            expect_as_reading_the_quota(few(random), few(random));
        else
            expect_as_reading_the_quota(many(random), many(random));
    }
}

// The first processor in the calling thread's affinity mask, and how many the mask holds.
struct own_mask_t {
    int first = -1;
    int count = 0;
};

own_mask_t own_mask() {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    own_mask_t mask;
    if (sched_getaffinity(0, sizeof mine, &mine) != 0)
        return mask;
    mask.count = CPU_COUNT(&mine);
    for (int c = 0; c < CPU_SETSIZE && mask.first < 0; ++c)
        if (CPU_ISSET(c, &mine))
            mask.first = c;
    return mask;
}

// Binds the calling thread to the one processor.
bool bind_to(int cpu) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0;
}

// A thread bound to one processor is told one, whatever the machine has.
TEST(CpuCount, AThreadBoundToOneProcessorCountsOne) {
    const own_mask_t mask = own_mask();
    ASSERT_GE(mask.first, 0);
    const int32_t all = cpu_usable_count();
    EXPECT_GE(all, 1);
    EXPECT_LE(all, mask.count);
    int32_t bound = 0;
    std::thread helper([&] {
        if (bind_to(mask.first))
            bound = cpu_usable_count();
    });
    helper.join();
    EXPECT_EQ(bound, 1);
}

// A child process started under a one-processor mask (as `taskset -c N` starts a job) counts
// one; the count comes back as the child's exit status.
TEST(CpuCount, AChildUnderAOneProcessorMaskCountsOne) {
    const own_mask_t mask = own_mask();
    ASSERT_GE(mask.first, 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!bind_to(mask.first))
            _exit(100);
        _exit(static_cast<int>(std::min<int32_t>(cpu_usable_count(), 99)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "the child could not bind itself to one processor";
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

} // namespace
