#include <gtest/gtest.h>

#include <ostream>

#include "drvsetup/machine_access_rule.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

namespace {

struct IdCase {
    const char* text;
    bool valid;
    const char* vendor;
    const char* product;
};

std::ostream& operator<<(std::ostream& out, const IdCase& c) {
    return out << '"' << c.text << '"';
}

class UsbIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(UsbIdTest, VendorAndProductAreFourHexadecimalDigitsEach) {
    const IdCase& c = GetParam();
    UsbId id{"keep", "keep"};
    EXPECT_EQ(ParseUsbId(c.text, id), c.valid) << c.text;
    EXPECT_EQ(id.vendor, c.vendor);
    EXPECT_EQ(id.product, c.product);
}

INSTANTIATE_TEST_SUITE_P(Cases, UsbIdTest,
                         ::testing::Values(IdCase{"1209:5158", true, "1209", "5158"},
                                           IdCase{" 0403:60Ff ", true, "0403", "60ff"},
                                           IdCase{"1209:515", false, "keep", "keep"},
                                           IdCase{"12095158", false, "keep", "keep"},
                                           IdCase{"1209:5158:1", false, "keep", "keep"},
                                           IdCase{"12g9:5158", false, "keep", "keep"},
                                           IdCase{"1209:\"5158\"", false, "keep", "keep"},
                                           IdCase{"", false, "keep", "keep"}));

TEST(MachineAccessRuleTest, TheSeededSettingGivesTheMachineAndItsAdaptors) {
    MachineDevices devices;
    std::string reason;
    ASSERT_TRUE(ReadMachineDevices(
        std::string(QX_SOURCE_DATA_DIR) + "/shared/" + kMachineLinkSettingsFile, devices, reason))
        << reason;
    EXPECT_EQ(devices.machine.vendor, "1209");
    EXPECT_EQ(devices.machine.product, "5158");
    ASSERT_EQ(devices.serial_adaptors.size(), 4u);
    EXPECT_EQ(devices.serial_adaptors[0].vendor, "0403");

    const auto tty = [](const char* vendor, const char* product) {
        return std::string("SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"") + vendor +
               "\", ATTRS{idProduct}==\"" + product + "\", TAG+=\"uaccess\"\n";
    };
    EXPECT_EQ(MachineAccessRule(devices),
              "# Access of the logged-in user to the milling machine (QX Path drvsetup)\n"
              "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"1209\", ATTR{idProduct}==\"5158\", "
              "TAG+=\"uaccess\"\n" +
                  tty("0403", "6001") + tty("067b", "2303") + tty("10c4", "ea60") +
                  tty("1a86", "7523"));
}

TEST(MachineAccessRuleTest, ABadOrMissingSettingIsToldWithItsKey) {
    testing_support::TempDir folder;
    MachineDevices devices;
    std::string reason;
    EXPECT_FALSE(ReadMachineDevices(folder.file("MachineLink.ini"), devices, reason));
    EXPECT_NE(reason.find("MachineLink.ini"), std::string::npos);

    testing_support::write_file(folder.file("a.ini"), "[USB]\nDevice=1209:5158\", RUN+=\"x\n");
    EXPECT_FALSE(ReadMachineDevices(folder.file("a.ini"), devices, reason));
    EXPECT_NE(reason.find("[USB] Device="), std::string::npos) << reason;

    testing_support::write_file(folder.file("b.ini"),
                                "[usb]\ndevice=1209:5158\nSerialAdaptors=0403:6001,nonsense\n");
    EXPECT_FALSE(ReadMachineDevices(folder.file("b.ini"), devices, reason));
    EXPECT_NE(reason.find("nonsense"), std::string::npos) << reason;

    testing_support::write_file(folder.file("c.ini"), "[usb]\ndevice=1209:5158\n");
    ASSERT_TRUE(ReadMachineDevices(folder.file("c.ini"), devices, reason)) << reason;
    EXPECT_TRUE(devices.serial_adaptors.empty());
}

} // namespace
