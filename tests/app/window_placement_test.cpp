// Where the main window opens on the monitors there are.
#include <gtest/gtest.h>

#include "app/os_description.h"
#include "app/window_placement.h"

namespace {

TEST(WindowPlacement, SavedPlaceOrCentred) {
    const ScreenRect screen{0, 0, 1920, 1080};
    struct Case {
        ScreenRect saved;
        ScreenRect expected;
    };
    const Case cases[] = {
        {{100, 50, 900, 550}, {100, 50, 900, 550}},
        // The last column 5 beyond the work area still counts; 6 does not.
        {{1025, 0, 900, 550}, {1025, 0, 900, 550}},
        {{1026, 0, 900, 550}, {510, 265, 900, 550}},
        {{3000, 0, 900, 550}, {510, 265, 900, 550}},
        // Too large: shrunk to the work area.
        {{-500, 0, 4000, 2000}, {0, 0, 1920, 1080}},
        // Nothing saved: nothing changes.
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ScreenRect r = PlaceWindow(c.saved, {screen}, screen);
        EXPECT_EQ(r.left, c.expected.left) << c.saved.left;
        EXPECT_EQ(r.top, c.expected.top) << c.saved.left;
        EXPECT_EQ(r.width, c.expected.width) << c.saved.left;
        EXPECT_EQ(r.height, c.expected.height) << c.saved.left;
    }
    // A second monitor to the right holds the window.
    const ScreenRect r =
        PlaceWindow({2000, 100, 900, 550}, {screen, {1920, 0, 1280, 1024}}, screen);
    EXPECT_EQ(r.left, 2000);
}

TEST(OperatingSystem, DescribedFromTheDistributionAndTheKernel) {
    const auto fields = platform::parse_os_release(
        "# comment\nNAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n"
        "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");
    EXPECT_EQ(platform::os_release_name(fields), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(platform::os_release_name(platform::parse_os_release("NAME='Mine'\nVERSION=3\n")),
              "Mine 3");
    platform::OperatingSystemInfo info{"Debian GNU/Linux 12 (bookworm)", "Linux", "6.1.0-18-amd64",
                                       "x86_64"};
    std::string name, edition, service_pack = "kept", architecture;
    DescribeOperatingSystem(info, name, edition, service_pack, architecture);
    EXPECT_EQ(name, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(edition, "Linux 6.1.0-18-amd64");
    EXPECT_EQ(service_pack, "kept");
    EXPECT_EQ(architecture, "x64");
    for (const auto& [machine, expected] : std::vector<std::pair<std::string, std::string>>{
             {"i686", "x86"}, {"aarch64", "ARM64"}, {"riscv64", "riscv64"}}) {
        info.machine = machine;
        DescribeOperatingSystem(info, name, edition, service_pack, architecture);
        EXPECT_EQ(architecture, expected);
    }
    // This machine answers.
    name.clear();
    EXPECT_TRUE(DescribeOperatingSystem(name, edition, service_pack, architecture));
    EXPECT_FALSE(name.empty());
}

} // namespace
