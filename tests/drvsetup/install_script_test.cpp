// The driver folder's install script, run as drvsetup runs it, on a rules folder of the test's
// own and with a stand-in for udevadm that records its calls and fails when told to.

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

const std::string kGoodRule =
    "# the machine\n\n"
    "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"1209\", ATTR{idProduct}==\"5158\", TAG+=\"uaccess\"\n";
const std::string kOldRule =
    "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"1209\", ATTR{idProduct}==\"0001\", TAG+=\"uaccess\"\n";

class InstallScriptTest : public ::testing::Test {
protected:
    InstallScriptTest()
        : rules_env_("QXPATH_UDEV_RULES_DIR", folder_.file("rules")),
          udevadm_env_("QXPATH_UDEVADM", folder_.file("udevadm")) {
        fs::create_directory(folder_.file("rules"));
        write_file(folder_.file("udevadm"), "#!/bin/sh\necho \"$*\" >> \"" + folder_.file("calls") +
                                                "\"\n[ \"$1 $2\" != \"control --reload-rules\" ] "
                                                "|| [ ! -e \"" +
                                                folder_.file("fail") + "\" ]\n");
        ::chmod(folder_.file("udevadm").c_str(), 0755);
    }

    int run(const std::string& rule_text) {
        write_file(folder_.file("rule"), rule_text);
        platform::ChildStart start;
        start.arguments = {kScript, folder_.file("rule")};
        const int errors = ::open(folder_.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        start.error = errors;
        const platform::ChildOutcome ended = platform::run_child(start);
        ::close(errors);
        return ended.exited ? ended.exit_code : -1;
    }
    std::string installed() const { return file_contents(target()); }
    std::string target() const { return folder_.file("rules/") + kRuleFileName; }
    std::string calls() const { return file_contents(folder_.file("calls")); }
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
    testing_support::ScopedEnv udevadm_env_;
};

TEST_F(InstallScriptTest, TheRuleIsInstalledReadableByAllAndApplied) {
    ASSERT_EQ(run(kGoodRule), 0) << file_contents(folder_.file("err"));
    EXPECT_EQ(installed(), kGoodRule);
    EXPECT_EQ(fs::status(target()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    EXPECT_EQ(calls(), "control --reload-rules\n"
                       "trigger --action=add --subsystem-match=usb --subsystem-match=tty\n");
    EXPECT_EQ(rule_folder_entries(), 1u);
}

TEST_F(InstallScriptTest, TheRuleThatDrvsetupWritesIsAccepted) {
    MachineDevices devices;
    devices.usb = {{"1209", "0001"}, {"abcd", "0123"}};
    devices.serial_ports = {"/dev/ttyACM0", "/dev/serial/by-id/usb-FTDI_FT232R_A9-if00-port0"};
    ASSERT_EQ(run(MachineAccessRule(devices)), 0) << file_contents(folder_.file("err"));
    EXPECT_EQ(installed(), MachineAccessRule(devices));
}

TEST_F(InstallScriptTest, ARuleThatDoesMoreThanGiveAccessIsRefusedAndNothingChanges) {
    write_file(target(), kOldRule);
    for (const std::string& rule :
         {std::string("SUBSYSTEM==\"usb\", RUN+=\"/bin/sh -c id\"\n"),
          kGoodRule + "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"1209\", MODE=\"0666\"\n",
          // A Windows line end would hide text from the check.
          std::string("SUBSYSTEM==\"usb\", ATTR{idVendor}==\"1209\", ATTR{idProduct}==\"5158\", "
                      "TAG+=\"uaccess\"\r\n"),
          std::string("SUBSYSTEM==\"tty\", KERNEL==\"tty*\", TAG+=\"uaccess\"\n"),
          std::string("# only a comment\n"), std::string()}) {
        EXPECT_EQ(run(rule), kScriptRuleRejected) << rule;
        EXPECT_EQ(installed(), kOldRule);
        EXPECT_EQ(calls(), "");
        EXPECT_EQ(rule_folder_entries(), 1u);
    }
}

TEST_F(InstallScriptTest, AFailedReloadRestoresThePreviousRule) {
    write_file(target(), kOldRule);
    fail_reload();
    EXPECT_EQ(run(kGoodRule), kScriptReloadFailed);
    EXPECT_EQ(installed(), kOldRule);
    EXPECT_EQ(rule_folder_entries(), 1u);
    EXPECT_NE(file_contents(folder_.file("err")).find("as it was"), std::string::npos);
}

TEST_F(InstallScriptTest, AFailedReloadWithoutAPreviousRuleLeavesNone) {
    fail_reload();
    EXPECT_EQ(run(kGoodRule), kScriptReloadFailed);
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_EQ(rule_folder_entries(), 0u);
}

TEST_F(InstallScriptTest, AMissingRuleFileOrRulesFolderIsAFailure) {
    platform::ChildStart start;
    start.arguments = {kScript, folder_.file("no such rule")};
    EXPECT_EQ(platform::run_child(start).exit_code, kScriptRuleRejected);
    start.arguments = {kScript};
    EXPECT_EQ(platform::run_child(start).exit_code, 1);
    fs::remove_all(folder_.file("rules"));
    EXPECT_EQ(run(kGoodRule), kScriptRuleNotWritten);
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
