// The driver folder's install script, run as drvsetup runs it, on a rules folder of the test's
// own and with a stand-in for udevadm (first on PATH) that records its calls and fails when
// told to.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "drvsetup/driver_installer.h"
#include "drvsetup/machine_access_rule.h"
#include "platform/child_process.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_contents;
using testing_support::write_file;
using Arguments = std::vector<std::string>;

const std::string kHeading =
    "# Access of the logged-in user to the milling machine (QX Path drvsetup)\n";

std::string usb_line(const std::string& vendor, const std::string& product) {
    return "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"" + vendor + "\", ATTR{idProduct}==\"" + product +
           "\", TAG+=\"uaccess\"\n";
}

std::string tty_line(const std::string& match) {
    return "SUBSYSTEM==\"tty\", " + match + ", TAG+=\"uaccess\"\n";
}

const std::string kOldRule = kHeading + usb_line("1209", "0001");

std::string path_with(const std::string& folder) {
    const char* path = std::getenv("PATH");
    return folder + ":" + (path ? path : "/usr/bin:/bin");
}

class InstallScriptTest : public ::testing::Test {
protected:
    InstallScriptTest()
        : rules_env_("QXPATH_UDEV_RULES_DIR", folder_.file("rules")),
          path_env_("PATH", path_with(folder_.file("bin"))) {
        fs::create_directory(folder_.file("rules"));
        fs::create_directory(folder_.file("bin"));
        const std::string udevadm = folder_.file("bin/udevadm");
        write_file(udevadm, "#!/bin/sh\necho \"$*\" >> \"" + folder_.file("calls") +
                                "\"\n[ \"$1 $2\" != \"control --reload-rules\" ] "
                                "|| [ ! -e \"" +
                                folder_.file("fail") + "\" ]\n");
        ::chmod(udevadm.c_str(), 0755);
    }

    int run(const Arguments& arguments) {
        platform::ChildStart start;
        start.arguments = {kScript};
        start.arguments.insert(start.arguments.end(), arguments.begin(), arguments.end());
        const int output = ::open(folder_.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errors = ::open(folder_.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        start.output = output;
        start.error = errors;
        const platform::ChildOutcome ended = platform::run_child(start);
        ::close(output);
        ::close(errors);
        return ended.exited ? ended.exit_code : -1;
    }
    std::string installed() const { return file_contents(target()); }
    std::string target() const { return folder_.file("rules/") + kRuleFileName; }
    std::string calls() const { return file_contents(folder_.file("calls")); }
    std::string errors() const { return file_contents(folder_.file("err")); }
    // Only the rule itself is left in the rules folder, never a temporary copy.
    std::size_t rule_folder_entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_.file("rules")), fs::directory_iterator()));
    }
    void fail_reload() { write_file(folder_.file("fail"), ""); }

    const std::string kScript =
        std::string(QX_SOURCE_DATA_DIR) + "/shared/DriverX64/" + kInstallScriptName;
    testing_support::TempDir folder_;
    testing_support::ScopedEnv rules_env_;
    testing_support::ScopedEnv path_env_;
};

TEST_F(InstallScriptTest, TheRuleIsWrittenFromTheParametersReadableByAllAndApplied) {
    ASSERT_EQ(run({"--usb", "1209:5158", "--tty", "ttyACM0"}), 0) << errors();
    const std::string rule = kHeading + usb_line("1209", "5158") + tty_line("KERNEL==\"ttyACM0\"");
    EXPECT_EQ(installed(), rule);
    EXPECT_EQ(fs::status(target()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    EXPECT_EQ(calls(), "control --reload-rules\n"
                       "trigger --action=add --subsystem-match=usb --subsystem-match=tty\n");
    EXPECT_EQ(rule_folder_entries(), 1u);
    // The log shows what was installed.
    EXPECT_EQ(file_contents(folder_.file("out")), "installed " + target() + ":\n" + rule);
}

TEST_F(InstallScriptTest, TheArgumentsOfDrvsetupInstallTheRuleOfTheirDevices) {
    MachineDevices devices;
    devices.usb = {{"1209", "0001"}, {"abcd", "0123"}};
    devices.serial = {"ttyACM0", "serial/by-id/usb-FTDI_FT232R_A9-if00-port0",
                      "serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"};
    ASSERT_EQ(run(InstallArguments(devices)), 0) << errors();
    EXPECT_EQ(installed(),
              kHeading + usb_line("1209", "0001") + usb_line("abcd", "0123") +
                  tty_line("KERNEL==\"ttyACM0\"") +
                  tty_line("SYMLINK==\"serial/by-id/usb-FTDI_FT232R_A9-if00-port0\"") +
                  tty_line("SYMLINK==\"serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0\""));
}

// A parameter that is not a device in the strict form would reach udev as more than a match:
// a second line, a glob, a RUN key. The script refuses it before it writes anything.
TEST_F(InstallScriptTest, AParameterOfAnyOtherFormIsRefusedAndNothingChanges) {
    write_file(target(), kOldRule);
    const Arguments refused[] = {
        {"--usb", "1209:00011"},
        {"--usb", "120:0001"},
        {"--usb", "ABCD:0001"},
        {"--usb", "12g9:0001"},
        {"--usb", "1209:0001\n"},
        {"--usb", "1209:0001\", RUN+=\"/bin/sh"},
        {"--tty", "tty1"}, // a console
        {"--tty", "tty"},
        {"--tty", "ttyUSB"},
        {"--tty", "ttyUSB0a"},
        {"--tty", "tty*"},
        {"--tty", "ttyUSB0\rSUBSYSTEM==\"tty\", KERNEL==\"tty1\", RUN+=\"/bin/true\""},
        {"--tty", "ttyUSB0\nSUBSYSTEM==\"tty\", RUN+=\"/bin/true\""},
        {"--tty", "serial/by-id/../../x"},
        {"--tty", "serial/by-id/.hidden"},
        {"--tty", "serial/by-id/a b"},
        {"--tty", "serial/by-id/"},
        {"--tty", "serial/by-id/a*"},
        {"--tty", "serial/by-uuid/x"},
        {"--tty", "/dev/ttyUSB0"},
        {"--usb", "1209:0001", "--tty", "ttyS0|tty1"},
    };
    for (const Arguments& arguments : refused) {
        EXPECT_EQ(run(arguments), kScriptRuleRejected) << arguments.back();
        EXPECT_EQ(installed(), kOldRule);
        EXPECT_EQ(calls(), "");
        EXPECT_EQ(rule_folder_entries(), 1u);
    }
}

// The script once took a rule file: its comment lines, cut by a carriage return, hid a RUN rule
// from its check. A file is no parameter now, and its lines are no devices.
TEST_F(InstallScriptTest, ARuleFileIsNoParameter) {
    const std::string file =
        std::string(QX_TEST_DATA_DIR) + "/fixtures/udev_rule_cr_hides_run.rules";
    ASSERT_NE(file_contents(file).find("RUN+="), std::string::npos);
    EXPECT_EQ(run({file}), kScriptUsage);
    EXPECT_EQ(run({"--tty", file}), kScriptRuleRejected);
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(rule_folder_entries(), 0u);
}

TEST_F(InstallScriptTest, AFailedReloadRestoresThePreviousRule) {
    write_file(target(), kOldRule);
    fail_reload();
    EXPECT_EQ(run({"--usb", "1209:5158"}), kScriptReloadFailed);
    EXPECT_EQ(installed(), kOldRule);
    EXPECT_EQ(rule_folder_entries(), 1u);
    EXPECT_NE(errors().find("as it was"), std::string::npos);
}

TEST_F(InstallScriptTest, AFailedReloadWithoutAPreviousRuleLeavesNone) {
    fail_reload();
    EXPECT_EQ(run({"--usb", "1209:5158"}), kScriptReloadFailed);
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_EQ(rule_folder_entries(), 0u);
}

TEST_F(InstallScriptTest, MissingParametersOrRulesFolderAreFailures) {
    for (const Arguments& arguments :
         {Arguments{}, Arguments{"--usb"}, Arguments{"--usb", "1209:0001", "--tty"},
          Arguments{"--serial", "ttyUSB0"}}) {
        EXPECT_EQ(run(arguments), kScriptUsage) << arguments.size();
        EXPECT_NE(errors().find("usage"), std::string::npos);
    }
    fs::remove_all(folder_.file("rules"));
    EXPECT_EQ(run({"--usb", "1209:5158"}), kScriptRuleNotWritten);
    EXPECT_EQ(calls(), "");
}

TEST(InstallScriptFoldersTest, BothDriverFoldersHoldTheScript) {
    for (const char* folder : {kDriverX64FolderName, kDriverX86FolderName}) {
        const std::string script =
            std::string(QX_SOURCE_DATA_DIR) + "/shared/" + folder + "/" + kInstallScriptName;
        EXPECT_EQ(::access(script.c_str(), X_OK), 0) << script;
    }
}

TEST(InstallScriptFoldersTest, TheScriptRunIsTheInstallFoldersCopy) {
    testing_support::ScopedEnv install("QXPATH_INSTALL_DIR", "/opt/qxpath/share/");
    EXPECT_EQ(InstallScriptPath(kDriverX64FolderName),
              std::string("/opt/qxpath/share/shared/DriverX64/") + kInstallScriptName);
    testing_support::ScopedEnv build_tree("QXPATH_INSTALL_DIR", std::nullopt);
    EXPECT_EQ(InstallScriptPath(kDriverX86FolderName),
              std::string(QX_SOURCE_DATA_DIR) + "/shared/DriverX86/" + kInstallScriptName);
}

} // namespace
