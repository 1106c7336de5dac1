#include <gtest/gtest.h>

#include <ostream>

#include "drvsetup/system_description.h"

namespace {

struct DescriptionCase {
    const char* os_release;
    const char* machine;
    SystemDescription expected;
};

std::ostream& operator<<(std::ostream& out, const DescriptionCase& c) {
    return out << c.machine << " " << c.expected.name;
}

class SystemDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(SystemDescriptionTest, NameVersionKernelAndArchitecture) {
    const DescriptionCase& c = GetParam();
    platform::OperatingSystemInfo kernel;
    kernel.kernel_name = "Linux";
    kernel.kernel_release = "6.1.0-18-amd64";
    kernel.machine = c.machine;
    const SystemDescription got = DescribeSystem(platform::parse_os_release(c.os_release), kernel);
    EXPECT_EQ(got.name, c.expected.name);
    EXPECT_EQ(got.edition, c.expected.edition);
    EXPECT_EQ(got.level, "Linux 6.1.0-18-amd64");
    EXPECT_EQ(got.arch, c.expected.arch);
    EXPECT_EQ(got.machine, c.machine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemDescriptionTest,
    ::testing::Values(
        DescriptionCase{"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian "
                        "GNU/Linux\"\nVERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\n",
                        "x86_64",
                        {"Debian GNU/Linux", "12 (bookworm)", "", "x64", ""}},
        // A 32-bit kernel, and a rolling distribution without VERSION.
        DescriptionCase{"NAME=\"Arch Linux\"\nVERSION_ID=20240101\n",
                        "i686",
                        {"Arch Linux", "20240101", "", "x86", ""}},
        // Neither x64 nor x86: no architecture, so the x86 folder is used.
        DescriptionCase{
            "PRETTY_NAME=\"Raspberry Pi OS\"\n", "aarch64", {"Raspberry Pi OS", "", "", "", ""}},
        DescriptionCase{"", "i86pc", {"", "", "", "", ""}}));

TEST(SystemDescriptionTest, TheRunningSystemIsDescribed) {
    std::string name, edition, level, arch, machine;
    ASSERT_TRUE(GetOSInfo(name, edition, level, arch, machine));
    EXPECT_EQ(level.rfind("Linux ", 0), 0u) << level;
    EXPECT_FALSE(machine.empty());
}

} // namespace
