#include "engine/base/cpu_count.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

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
        {"12x 100000\n", 0},  {"800000 200000\n", 4},
    };
    for (const quota_case_t& c : cases)
        EXPECT_EQ(cpu_quota_from_text(c.text), c.cpus) << c.text;
}

TEST(CpuCount, CgroupPathIsTheUnifiedLine) {
    EXPECT_EQ(cpu_cgroup_path("0::/user.slice/job-4\n"), "/user.slice/job-4");
    EXPECT_EQ(cpu_cgroup_path("4:memory:/a\n1:cpu:/b\n0::/c\n"), "/c");
    EXPECT_EQ(cpu_cgroup_path("4:memory:/a\n1:cpu:/b\n"), "");
    EXPECT_EQ(cpu_cgroup_path(""), "");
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

// A thread bound to one processor is told one, whatever the machine has.
TEST(CpuCount, AThreadBoundToOneProcessorCountsOne) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    int first = -1;
    for (int c = 0; c < CPU_SETSIZE && first < 0; ++c)
        if (CPU_ISSET(c, &mine))
            first = c;
    ASSERT_GE(first, 0);
    const int32_t all = cpu_usable_count();
    EXPECT_GE(all, 1);
    EXPECT_LE(all, CPU_COUNT(&mine));
    int32_t bound = 0;
    std::thread helper([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            bound = cpu_usable_count();
    });
    helper.join();
    EXPECT_EQ(bound, 1);
}

} // namespace
