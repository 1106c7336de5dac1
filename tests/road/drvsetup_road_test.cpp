// drvsetup from a fresh install, up to its install step: the user starts it, reads the
// description of the computer, presses Next, and the installed tree's install script runs with
// the rule for the machine lines' devices. The root side is replaced where the system is
// touched: a pkexec that only runs its command (for a test that is no root), and the script's
// own overrides for the rules folder and udevadm, which here notes its calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/utsname.h>

#include "road_home.h"
#include "road_program.h"

namespace {

namespace fs = std::filesystem;
using road::Path;

struct DrvsetupTexts {
    QString title, next, description_head, reload_failed;
};

DrvsetupTexts texts_of(const road::Language& language) {
    if (language.japanese)
        return {"QX Path 加工機のアクセス設定", "次へ",
                "このコンピューター:", "udev が新しいルールを読み込めませんでした"};
    return {"QX Path machine access", "Next",
            "This computer:", "udev did not take the new rule; the system was left as it was."};
}

// The rule for a fresh shared data folder: no machine line names a device yet, so the link's
// default USB device.
const char* const kDefaultRule =
    "# Access of the logged-in user to the milling machine (QX Path drvsetup)\n"
    "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"1209\", ATTR{idProduct}==\"0001\", "
    "TAG+=\"uaccess\"\n";

std::string contents(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

void write_script(const std::string& path, const std::string& text) {
    std::ofstream(path) << "#!/bin/sh\n" << text;
    ::chmod(path.c_str(), 0755);
}

// The system's side of the install, in folders of the test.
struct StandInSystem {
    explicit StandInSystem(road::RoadHome& home, bool udev_takes_rules)
        : bin(home.Root() + "/bin"), rules(home.Root() + "/rules.d"),
          udevadm_calls(home.Root() + "/udevadm.calls") {
        fs::create_directories(bin);
        fs::create_directories(rules);
        // pkexec runs the command as it is; authentication is not what the road tests.
        write_script(bin + "/pkexec", "exec \"$@\"\n");
        write_script(bin + "/udevadm", "echo \"$*\" >> '" + udevadm_calls + "'\nexit " +
                                           (udev_takes_rules ? "0" : "1") + "\n");
    }
    std::vector<std::pair<std::string, std::string>> Environment() const {
        const char* path = std::getenv("PATH");
        return {{"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")},
                {"QXPATH_UDEV_RULES_DIR", rules}};
    }
    std::string bin, rules, udevadm_calls;
};

std::string driver_folder_name() {
    utsname system{};
    ::uname(&system);
    return std::string(system.machine) == "x86_64" ? "DriverX64" : "DriverX86";
}

class DrvsetupRoad : public ::testing::TestWithParam<road::Language> {
protected:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }

    // drvsetup started over the stand-in system, its window shown.
    std::unique_ptr<road::RoadProgram> Start(bool udev_takes_rules) {
        system_ = std::make_unique<StandInSystem>(home_, udev_takes_rules);
        auto drvsetup = std::make_unique<road::RoadProgram>(
            home_, road::ProgramStart{"drvsetup", {}, GetParam(), system_->Environment()});
        if (drvsetup->Started())
            drvsetup->WaitForWindow("Form1");
        return drvsetup;
    }

    road::RoadHome home_;
    std::unique_ptr<StandInSystem> system_;
};

TEST_P(DrvsetupRoad, NextInstallsTheRuleForTheMachineLinesDevices) {
    const DrvsetupTexts texts = texts_of(GetParam());
    const std::unique_ptr<road::RoadProgram> started = Start(true);
    road::RoadProgram& drvsetup = *started;
    ASSERT_TRUE(drvsetup.WindowShown("Form1"));
    const StandInSystem& system = *system_;
    EXPECT_TRUE(drvsetup.WaitFor([&] { return drvsetup.WindowShown(texts.title); },
                                 "the window's title is in the user's language"));
    // The description of this computer, under its heading.
    const QString description = drvsetup.TextOf("Form1", Path("Label1"));
    EXPECT_TRUE(description.startsWith(texts.description_head)) << description.toStdString();
    EXPECT_EQ(drvsetup.TextOf("Form1", Path("Button1")), texts.next);
    const std::optional<QJsonObject> next = drvsetup.Find("Form1", Path("Button1"));
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->value("enabled").toBool());
    EXPECT_TRUE(next->value("fits").toBool());

    ASSERT_TRUE(drvsetup.Click("Form1", Path("Button1")));
    // The installer ends the program once it ran.
    ASSERT_TRUE(drvsetup.WaitForExit());
    EXPECT_FALSE(drvsetup.CrashedOrKilled()) << drvsetup.Dump();

    const std::string folder = home_.SharedData() + "/" + driver_folder_name();
    // The script writes the rule itself from the devices it was given: no copy of it is left in
    // the user's folders, where another program could change it before the install.
    EXPECT_FALSE(fs::exists(folder + "/70-qxpath-machine.rules"));
    EXPECT_EQ(contents(system.rules + "/70-qxpath-machine.rules"), kDefaultRule);
    EXPECT_EQ(contents(system.udevadm_calls),
              "control --reload-rules\ntrigger --action=add --subsystem-match=usb "
              "--subsystem-match=tty\n");
    // The log begins with what the balloon told the user (the description's lines below its
    // heading), then the script's report on a line of its own.
    const std::string log = contents(folder + "/dpinst.log");
    const std::string system_lines = description.mid(description.indexOf('\n') + 1).toStdString();
    EXPECT_EQ(log.rfind(system_lines, 0), 0u) << log;
    EXPECT_NE(
        log.find("\ninstalled " + system.rules + "/70-qxpath-machine.rules:\n" + kDefaultRule),
        std::string::npos)
        << log;
}

TEST_P(DrvsetupRoad, ARuleThatUdevRefusesIsTakenBackAndTheUserIsTold) {
    const DrvsetupTexts texts = texts_of(GetParam());
    const std::unique_ptr<road::RoadProgram> started = Start(false);
    road::RoadProgram& drvsetup = *started;
    ASSERT_TRUE(drvsetup.WindowShown("Form1"));
    const StandInSystem& system = *system_;
    ASSERT_TRUE(drvsetup.Click("Form1", Path("Button1")));
    ASSERT_TRUE(drvsetup.WaitForWindow(":QMessageBox"));
    EXPECT_TRUE(drvsetup.ShowsTextContaining(":QMessageBox", texts.reload_failed));
    ASSERT_TRUE(drvsetup.Keys("Return"));
    ASSERT_TRUE(drvsetup.WaitForExit());
    EXPECT_FALSE(fs::exists(system.rules + "/70-qxpath-machine.rules"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DrvsetupRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
