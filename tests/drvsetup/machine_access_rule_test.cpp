#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "drvsetup/machine_access_rule.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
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
    MachineDevices devices() const { return ReadMachineDevices(shared_.path()); }
    std::vector<std::string> arguments() const { return InstallArguments(devices()); }
    std::string file(const std::string& name) const {
        return (std::filesystem::path(shared_.path()) / name / kLineLinkFile).string();
    }

    testing_support::TempDir shared_;
};

using Arguments = std::vector<std::string>;

TEST_F(MachineDevicesTest, WithoutLinesTheLinksDefaultDeviceIsOpened) {
    std::filesystem::create_directories(shared_.file("qy"));
    testing_support::write_file(shared_.file("PCNATIV.SYS"), "[Link]\nUsbDevice=abcd:0123\n");
    EXPECT_EQ(arguments(), (Arguments{"--usb", "1209:0001"}));
}

TEST_F(MachineDevicesTest, EachLineGivesItsUsbDeviceOrItsSerialPortOnce) {
    line("bk", "[Link]\nPort=/dev/serial/by-id/usb-FTDI_FT232R_A9-if00-port0\n");
    line("hlm600", "[LINK]\nport=/dev/ttyUSB0\nUsbDevice=dead:beef\n");
    line("mosaic2", "[Link]\nBaudRate=115200\n");
    line("qy", "[Link]\nUsbDevice=abcd:0123\n");
    line("vx", "[Link]\nUsbDevice=not a device\n");
    line("wb", "[Link]\nPort=USB\nUsbDevice=ABCD:0123\n");
    line("wq", "[Link]\nPort=/dev/ttyUSB0\n");
    EXPECT_EQ(arguments(),
              (Arguments{"--usb", "1209:0001", "--usb", "abcd:0123", "--tty",
                         "serial/by-id/usb-FTDI_FT232R_A9-if00-port0", "--tty", "ttyUSB0"}));
    EXPECT_TRUE(devices().refused.empty());
}

struct PortCase {
    const char* port;
    const char* name; // "" when no rule can name the port
};

std::ostream& operator<<(std::ostream& out, const PortCase& c) {
    return out << '"' << c.port << '"';
}

class SerialDeviceNameTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(SerialDeviceNameTest, OnlySerialDevicesOfTheStrictFormsAreNamed) {
    EXPECT_EQ(SerialDeviceName(GetParam().port), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SerialDeviceNameTest,
    ::testing::Values(PortCase{"/dev/ttyUSB0", "ttyUSB0"}, PortCase{"/dev/ttyACM12", "ttyACM12"},
                      PortCase{"/dev/ttyS0", "ttyS0"},
                      PortCase{"/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",
                               "serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"},
                      PortCase{"/dev/tty1", ""}, PortCase{"/dev/tty", ""},
                      PortCase{"/dev/ttyUSB", ""}, PortCase{"/dev/ttyUSB0x", ""},
                      PortCase{"/dev/tty*", ""}, PortCase{"/dev/ttyUSB0\", RUN+=\"/bin/x", ""},
                      PortCase{"ttyUSB0", ""}, PortCase{"/dev/../etc/x", ""},
                      PortCase{"/dev/serial/by-id/a b", ""},
                      PortCase{"/dev/serial/by-id/.hidden", ""},
                      PortCase{"/dev/serial/by-id/../../sda", ""},
                      PortCase{"/dev/disk/by-id/usb-x", ""}, PortCase{"/dev/machine0", ""},
                      PortCase{"COM1", ""}));

TEST_F(MachineDevicesTest, APortNoRuleCanNameIsToldAndGetsNoDevice) {
    line("qy", "[Link]\nPort=/dev/tty*\n");
    line("wb", "[Link]\nUsbDevice=abcd:0123\n");
    const MachineDevices read = devices();
    EXPECT_EQ(InstallArguments(read), (Arguments{"--usb", "abcd:0123"}));
    EXPECT_EQ(read.refused, std::vector<std::string>{file("qy") + ": Port=/dev/tty*"});
}

// A NUL byte or a line end in the port is refused where the link settings are read: the line
// keeps the link's defaults, so the rule names the device the link then opens.
TEST_F(MachineDevicesTest, APortWithAControlCharacterIsRefusedNamingTheKeyAndTheFile) {
    testing_support::ScopedEnv language("LC_ALL", "C");
    using namespace std::string_literals;
    for (const std::string& port :
         {"/dev/ttyUSB0\0\", RUN+=\"/bin/sh"s, "/dev/tty\rUSB0"s, "/dev/ttyUSB0\x1b"s}) {
        line("qy", "[Link]\nPort=" + port + "\nUsbDevice=abcd:0123\n");
        const MachineDevices read = devices();
        EXPECT_EQ(InstallArguments(read), (Arguments{"--usb", "1209:0001"}));
        ASSERT_EQ(read.refused.size(), 1u);
        EXPECT_EQ(read.refused[0].rfind(file("qy") + ": [Link] Port: ", 0), 0u) << read.refused[0];
        EXPECT_NE(read.refused[0].find("control character"), std::string::npos);
    }
}

} // namespace
