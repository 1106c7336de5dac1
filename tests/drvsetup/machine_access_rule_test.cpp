#include <gtest/gtest.h>

#include <filesystem>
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

INSTANTIATE_TEST_SUITE_P(
    Cases, UsbIdTest,
    ::testing::Values(
        IdCase{"1209:5158", true, "1209", "5158"}, IdCase{"0403:60Ff", true, "0403", "60ff"},
        // As the machine link reads it: up to four digits on each side.
        IdCase{"12:5", true, "0012", "0005"}, IdCase{"12095158", false, "keep", "keep"},
        IdCase{"1209:5158:1", false, "keep", "keep"}, IdCase{"1209:5158 ", false, "keep", "keep"},
        IdCase{"12g9:5158", false, "keep", "keep"}, IdCase{"1209:\"5158\"", false, "keep", "keep"},
        IdCase{"", false, "keep", "keep"}));

class MachineDevicesTest : public ::testing::Test {
protected:
    void line(const std::string& name, const std::string& link) {
        std::filesystem::create_directories(shared_.file(name));
        testing_support::write_file(shared_.file(name + "/" + kLineLinkFile), link);
    }
    std::string rule() const { return MachineAccessRule(ReadMachineDevices(shared_.path())); }

    testing_support::TempDir shared_;
};

const std::string kHeading =
    "# Access of the logged-in user to the milling machine (QX Path drvsetup)\n";

std::string usb(const char* vendor, const char* product) {
    return std::string("SUBSYSTEM==\"usb\", ATTR{idVendor}==\"") + vendor +
           "\", ATTR{idProduct}==\"" + product + "\", TAG+=\"uaccess\"\n";
}

TEST_F(MachineDevicesTest, WithoutLinesTheLinksDefaultDeviceIsOpened) {
    std::filesystem::create_directories(shared_.file("qy"));
    testing_support::write_file(shared_.file("PCNATIV.SYS"), "[Link]\nUsbDevice=abcd:0123\n");
    EXPECT_EQ(rule(), kHeading + usb("1209", "0001"));
}

TEST_F(MachineDevicesTest, EachLineGivesItsUsbDeviceOrItsSerialPortOnce) {
    line("bk", "[Link]\nPort=/dev/serial/by-id/usb-FTDI_FT232R_A9-if00-port0\n");
    line("hlm600", "[LINK]\nport=/dev/ttyUSB0\nUsbDevice=dead:beef\n");
    line("mosaic2", "[Link]\nBaudRate=115200\n");
    line("qy", "[Link]\nUsbDevice=abcd:0123\n");
    line("vx", "[Link]\nUsbDevice=not a device\n");
    line("wb", "[Link]\nPort=USB\nUsbDevice=ABCD:0123\n");
    line("wq", "[Link]\nPort=/dev/ttyUSB0\n");
    EXPECT_EQ(rule(),
              kHeading + usb("1209", "0001") + usb("abcd", "0123") +
                  "SUBSYSTEM==\"tty\", SYMLINK==\"serial/by-id/usb-FTDI_FT232R_A9-if00-port0\", "
                  "TAG+=\"uaccess\"\n"
                  "SUBSYSTEM==\"tty\", KERNEL==\"ttyUSB0\", TAG+=\"uaccess\"\n");
}

TEST_F(MachineDevicesTest, APortNameThatCouldWidenTheRuleGetsNoLine) {
    for (const char* port : {"/dev/tty*", "/dev/ttyUSB0\", RUN+=\"/bin/x", "ttyUSB0",
                             "/dev/../etc/x", "/dev/serial/by-id/a b", "COM1"}) {
        line("qy", std::string("[Link]\nPort=") + port + "\n");
        EXPECT_EQ(rule(), kHeading) << port;
    }
}

} // namespace
