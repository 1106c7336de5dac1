// drvsetup's window, offscreen, with the shared data folder of a temporary home (the language
// files and the machine link settings as seeded) and an install folder of its own, whose install
// scripts stand in for the real one and record how they were started.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <sys/stat.h>

#include "drvsetup/driver_installer.h"
#include "drvsetup/machine_access_rule.h"
#include "drvsetup/setup_form.h"
#include "platform/user_services.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/tray_icon.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_contents;
using testing_support::write_file;

const std::string kSharedData = std::string(QX_SOURCE_DATA_DIR) + "/shared/";

void write_program(const std::string& path, const std::string& body) {
    write_file(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

class SetupFormTest : public ::testing::Test {
protected:
    SetupFormTest()
        : documents_env_("QXPATH_COMMON_DOCUMENTS", documents_.path()),
          install_env_("QXPATH_INSTALL_DIR", install_.path()), language_env_("LC_ALL", "C"),
          services_(messages_) {
        fs::create_directories(base());
        for (const char* file : {"drvsetup_e.ini", "drvsetup_j.ini"})
            fs::copy_file(kSharedData + file, base() + file);
        for (const char* folder : {"DriverX64", "DriverX86"}) {
            fs::create_directory(base() + folder);
            fs::create_directories(install_.file("shared/") + folder);
            installer(folder, 0);
        }
    }

    std::string base() const { return documents_.file("Veltris Software/QX Path/"); }
    std::string driver(const std::string& folder, const std::string& name) const {
        return base() + folder + "/" + name;
    }
    std::string script(const std::string& folder) const {
        return install_.file("shared/") + folder + "/" + kInstallScriptName;
    }
    // A stand-in install script in the install folder: it records its arguments and working
    // folder, writes a line to each output and ends with the exit code.
    void installer(const std::string& folder, int exit_code) {
        write_program(script(folder),
                      "printf '%s\\n' \"$@\" > ran\npwd >> ran\necho 'script output'\n"
                      "echo 'script warning' >&2\nexit " +
                          std::to_string(exit_code) + "\n");
    }
    // A stand-in for pkexec: records its arguments, then ends with 126 (the user dismissed the
    // authentication) or runs the program.
    std::vector<std::string> elevation(bool dismissed) {
        const std::string program = documents_.file("pkexec");
        write_program(program, "printf '%s\\n' \"$@\" > \"" + documents_.file("pkexec.args") +
                                   "\"\n" + (dismissed ? "exit 126\n" : "exec \"$@\"\n"));
        return {program};
    }
    void line(const std::string& name, const std::string& link) {
        fs::create_directory(base() + name);
        write_file(base() + name + "/" + kLineLinkFile, link);
    }
    std::string ran(const std::string& folder) const {
        return file_contents(driver(folder, "ran"));
    }
    // The form as the user meets it, then a click on "次へ".
    std::unique_ptr<TForm1> install(const std::string& arch, std::vector<std::string> elevate) {
        auto form = std::make_unique<TForm1>();
        form->show();
        form->FOSArch = arch;
        form->Elevation = std::move(elevate);
        EXPECT_TRUE(form->Button1->isEnabled());
        form->Button1->click();
        EXPECT_FALSE(form->isVisible()) << "the window closes after the installation";
        return form;
    }
    std::string message_text(std::size_t i = 0) const {
        return i < messages_.messages().size() ? messages_.messages()[i].text : "";
    }

    testing_support::TempDir documents_;
    testing_support::ScopedEnv documents_env_;
    testing_support::TempDir install_;
    testing_support::ScopedEnv install_env_;
    testing_support::ScopedEnv language_env_;
    platform::ScriptedUserServices messages_;
    platform::ScopedUserServices services_;
};

TEST_F(SetupFormTest, TheWindowDescribesTheSystemInTheUsersLanguage) {
    TForm1 form;
    EXPECT_EQ(form.windowTitle().toStdString(), "QX Path machine access");
    EXPECT_EQ(form.Button1->text().toStdString(), "Next");
    EXPECT_TRUE(form.Button1->isEnabled());
    EXPECT_EQ(form.FDriverX64Folder, base() + "DriverX64");
    const std::string arch = form.FOSArch == "x64"
                                 ? "64-bit (x64)"
                                 : (form.FOSArch == "x86" ? "32-bit (x86)" : form.FOSMachine);
    EXPECT_EQ(form.Label1->text().toStdString(),
              "This computer:\nSystem: " + form.FOSName + "\nVersion: " + form.FOSEdition +
                  "\nKernel: " + form.FOSServicePack + "\nArchitecture: " + arch + "\n");
    EXPECT_EQ(form.TrayIcon1->Hint(), "Installing a Device Driver");
    EXPECT_TRUE(form.TrayIcon1->Visible());

    testing_support::ScopedEnv japanese("LC_ALL", "ja_JP.UTF-8");
    TForm1 japanese_form;
    EXPECT_EQ(japanese_form.Button1->text().toStdString(), "次へ");
    EXPECT_EQ(japanese_form.Label1->text().toStdString().rfind("このコンピューター:\nOS: ", 0), 0u);
}

TEST_F(SetupFormTest, AMissingLanguageFileEndsTheStart) {
    fs::remove(base() + "drvsetup_e.ini");
    EXPECT_THROW(TForm1 form, EFOpenError);
}

TEST_F(SetupFormTest, AKeyTheLanguageFileLacksGivesAnEmptyText) {
    write_file(base() + "drvsetup_e.ini", "[Form1]\nVariableList1.ARCH_X64=64-bit\n");
    TForm1 form;
    form.FOSArch = "x64";
    const std::string lines = form.SystemLines();
    EXPECT_EQ(lines.substr(lines.rfind('\n', lines.size() - 2) + 1), " 64-bit\n");
}

TEST_F(SetupFormTest, RootRunsTheScriptOfTheX64FolderWithTheDevicesAndItsOutputInTheLogs) {
    const auto form = install("x64", {});
    const std::string folder = base() + "DriverX64";
    // No machine line is set up yet: the rule names the link's default device.
    EXPECT_EQ(ran("DriverX64"), "--usb\n1209:0001\n" + folder + "\n");
    EXPECT_EQ(ran("DriverX86"), "");
    const std::string balloon = form->SystemLines() + "This can take a while.";
    // The script's report starts on a line of its own after the description.
    EXPECT_EQ(file_contents(driver("DriverX64", kInstallLogName)), balloon + "\nscript output\n");
    EXPECT_EQ(file_contents(driver("DriverX64", kInstallErrorName)), "script warning\n");
    EXPECT_EQ(form->TrayIcon1->BalloonShows(), 1);
    EXPECT_EQ(form->TrayIcon1->BalloonTitle, "Installing the machine access");
    EXPECT_EQ(form->TrayIcon1->BalloonHint, balloon);
    EXPECT_TRUE(messages_.messages().empty()) << message_text();
}

TEST_F(SetupFormTest, EveryOtherArchitectureUsesTheX86FolderAndALaterRunReplacesTheLogs) {
    for (const char* arch : {"x86", "", "x86"}) {
        install(arch, {});
        EXPECT_NE(ran("DriverX86"), "") << arch;
        EXPECT_EQ(file_contents(driver("DriverX86", kInstallErrorName)), "script warning\n");
        EXPECT_EQ(ran("DriverX64"), "");
    }
    const std::string log = file_contents(driver("DriverX86", kInstallLogName));
    EXPECT_EQ(log.find("script output"), log.rfind("script output")) << "replaced, not appended";
}

TEST_F(SetupFormTest, AUserRunsTheScriptThroughTheElevationProgram) {
    install("x64", elevation(false));
    EXPECT_EQ(file_contents(documents_.file("pkexec.args")),
              script("DriverX64") + "\n--usb\n1209:0001\n");
    EXPECT_NE(ran("DriverX64"), "");
    EXPECT_TRUE(messages_.messages().empty()) << message_text();
}

TEST_F(SetupFormTest, ADismissedAuthenticationIsToldAndNothingRuns) {
    install("x64", elevation(true));
    EXPECT_EQ(ran("DriverX64"), "");
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(message_text(), "The authentication was cancelled; nothing was installed.");
    EXPECT_EQ(messages_.messages()[0].caption, "QX Path machine access");
}

// Any program of the user can write the user's driver folder (the seeded copy of the script is
// there too) before an administrator authenticates: what runs as root is the install folder's.
TEST_F(SetupFormTest, AScriptPlantedInTheUsersDriverFolderIsNotRun) {
    write_program(driver("DriverX64", kInstallScriptName), "touch planted\n");
    install("x64", elevation(false));
    EXPECT_FALSE(fs::exists(driver("DriverX64", "planted")));
    EXPECT_EQ(file_contents(documents_.file("pkexec.args")).rfind(script("DriverX64") + "\n", 0),
              0u);
    EXPECT_NE(ran("DriverX64"), "");
    EXPECT_TRUE(messages_.messages().empty()) << message_text();
}

TEST_F(SetupFormTest, AMissingScriptIsToldBeforeAnythingIsWritten) {
    fs::remove(script("DriverX64"));
    // The user's copy is no stand-in for the missing one.
    write_program(driver("DriverX64", kInstallScriptName), "touch planted\n");
    install("x64", elevation(false));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(message_text(),
              "The install script is missing; nothing was installed.\n" + script("DriverX64"));
    EXPECT_FALSE(fs::exists(driver("DriverX64", kInstallLogName)));
    EXPECT_FALSE(fs::exists(driver("DriverX64", "planted")));
    EXPECT_FALSE(fs::exists(documents_.file("pkexec.args")));
}

TEST_F(SetupFormTest, FailuresOfTheScriptAreToldByKind) {
    struct Case {
        int exit_code;
        const char* text;
    };
    for (const Case& c :
         {Case{kScriptReloadFailed, "udev did not take the new rule"},
          Case{kScriptRuleRejected, "could not be installed"}, Case{1, "could not be installed"}}) {
        installer("DriverX64", c.exit_code);
        const auto form = install("x64", {});
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_NE(message_text().find(c.text), std::string::npos) << message_text();
        EXPECT_NE(message_text().find(kInstallErrorName), std::string::npos) << message_text();
        messages_ = platform::ScriptedUserServices();
    }
}

TEST_F(SetupFormTest, TheScriptIsGivenTheDevicesOfTheMachineLines) {
    line("qy", "[Link]\nUsbDevice=abcd:0123\n");
    line("wb", "[Link]\nPort=/dev/ttyUSB1\n");
    install("x64", {});
    EXPECT_EQ(ran("DriverX64"), "--usb\nabcd:0123\n--tty\nttyUSB1\n" + base() + "DriverX64\n");
    EXPECT_TRUE(messages_.messages().empty()) << message_text();
}

// Any program of the user can change the user's folders between the password prompt and the
// script's start: the root side is given the devices alone, never a file of the user's to read.
TEST_F(SetupFormTest, NoFileOfTheUsersFoldersReachesTheScript) {
    install("x64", elevation(false));
    const std::string arguments = file_contents(documents_.file("pkexec.args"));
    EXPECT_EQ(arguments.find(documents_.path()), std::string::npos) << arguments;
    EXPECT_FALSE(fs::exists(driver("DriverX64", kRuleFileName)));
}

TEST_F(SetupFormTest, ALineWhosePortHoldsAControlCharacterIsToldAndGetsTheDefaultDevice) {
    using namespace std::string_literals;
    line("qy", "[Link]\nPort=/dev/ttyUSB0\0\", RUN+=\"/bin/sh\n"s);
    install("x64", {});
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(message_text().rfind("The access is not given to the devices these machine lines "
                                   "name:\n" +
                                       base() + "qy/" + kLineLinkFile + ": [Link] Port: ",
                                   0),
              0u)
        << message_text();
    EXPECT_EQ(ran("DriverX64"), "--usb\n1209:0001\n" + base() + "DriverX64\n");
}

TEST_F(SetupFormTest, WithoutADeviceTheRuleCanNameNothingRuns) {
    line("qy", "[Link]\nPort=/dev/tty1\n");
    install("x64", {});
    ASSERT_EQ(messages_.messages().size(), 2u);
    EXPECT_EQ(message_text(0), "The access is not given to the devices these machine lines "
                               "name:\n" +
                                   base() + "qy/" + kLineLinkFile + ": Port=/dev/tty1");
    EXPECT_EQ(message_text(1), "No machine line names a device the access can be given to; "
                               "nothing was installed.");
    EXPECT_EQ(ran("DriverX64"), "");
}

TEST_F(SetupFormTest, CancelClosesWithoutInstalling) {
    TForm1 form;
    form.show();
    form.Button2->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ran("DriverX64"), "");
    EXPECT_EQ(form.TrayIcon1->BalloonShows(), 0);
}

} // namespace
