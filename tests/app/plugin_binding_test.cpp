// Plug-ins named by a mode's command definitions: loaded from the plug-in folder only, bound to
// actions, tool buttons and menu items, called with their command numbers, and gone again with
// the mode.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <sys/stat.h>

#include "app/plugin_module.h"
#include "shell_fixture.h"
#include "support/file_contents.h"

namespace {

using testing_support::file_contents;
using testing_support::write_file;

class PluginBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Install();
        Open();
    }
    // The plug-ins and the mode's definition files in the install folder.
    void Install() {
        namespace fs = std::filesystem;
        fs::copy_file(QX_TEST_PLUGIN, shell_.plugins() + "/qx_test_plugin.so");
        fs::copy_file(QX_TEST_PLUGIN_NO_ENTRY, shell_.plugins() + "/qx_no_entry.so");
        // A module among the data, where no code is loaded from.
        fs::copy_file(QX_TEST_PLUGIN, shell_.install() + "/data_plugin.so");
        // A small picture for the first command, its bottom-left pixel the transparent colour.
        fs::create_directories(shell_.install() + "/cmd");
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        picture.save(QString::fromStdString(shell_.install() + "/cmd/first.bmp"));
        write_file(shell_.install() + "/ENG/test.acl",
                   "[testplug]qx_test_plugin.so\r\n"
                   "5,0,1,0,first.bmp,Key5,First\r\n"
                   "5,7,2,0,,Key57,\"Second, same number\"\r\n"
                   "[broken]qx_no_entry.so\r\n1,0,1,0,,,Never\r\n"
                   "[outside]../qx_test_plugin.so\r\n1,0,1,0,,,Never\r\n"
                   "[indata]data_plugin.so\r\n3,0,1,0,,,InData\r\n");
        write_file(shell_.install() + "/ENG/test.atb",
                   "[PlugBar]0,0,40\r\ntestplug,5\r\nSEPARATOR,0\r\nbroken,1\r\nFileExit,1\r\n");
        write_file(shell_.install() + "/ENG/test.ami",
                   "[Plug Menu]MenuPlug\r\nMENUITEM,Run first,testplug,5\r\n"
                   "MENUITEM,More,MENUSUBITEM,0\r\nMENUSUBITEM,Run second,testplug,5\r\n"
                   "MENUITEM,-,SEPARATOR,0\r\nMENUITEM,Quit,FileExit,0\r\n");
        write_file(shell_.data_file("spln_com.ini"),
                   "[APPLICATION_INFO]\nNAME=Simplan\n[AuxialCommands]\nItems=1\n"
                   "COMMANDS_1_SECTION=S1\n[S1]\nACLFILE=test.acl\nATBFILE=test.atb\n"
                   "AMIFILE=test.ami\n");
    }
    void Open() {
        form_ = shell_.NewWindow();
        images_before_ = form_->ImageList1->Count();
        ASSERT_TRUE(form_->FirstShow());
    }

    TAction* action(const std::string& name) {
        return dynamic_cast<TAction*>(form_->FindComponent(name));
    }
    std::string calls() const { return file_contents(log_.path() + "/calls"); }

    ShellFixture shell_;
    testing_support::TempDir log_;
    testing_support::ScopedEnv log_env_{"QX_TEST_PLUGIN_LOG", log_.path() + "/calls"};
    std::unique_ptr<TForm1> form_;
    int images_before_ = 0;
};

TEST_F(PluginBindingTest, CommandsRunThroughTheirActionsWithTheirOwnParameters) {
    TAction* first = action("testplug5");
    TAction* second = action("testplug55");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Tag(), 1);
    EXPECT_EQ(first->HelpKeyword, "Key5");
    EXPECT_EQ(first->ImageIndex, images_before_);
    EXPECT_EQ(second->ImageIndex, -1);

    form_->RunAction(first);
    form_->RunAction(second);
    EXPECT_EQ(calls(), "5 0\n5 7\n");
    EXPECT_FALSE(first->Checked) << "the running mark is cleared after the call";
    EXPECT_EQ(form_->Mode->CurrentCaptionDefFile, shell_.install() + "/ENG/qx_test_plugin.def");

    // The menu and tool bar show the same actions; a click runs them as well.
    auto* bar = dynamic_cast<TToolBar*>(form_->FindComponent("PlugBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Buttons(0)->Action(), second) << "both commands match; the last one stays";
    EXPECT_EQ(bar->Buttons(0)->Style(), tbsDropDown) << "parameter 7 has bit 0 set";
    bar->Buttons(0)->Click();
    EXPECT_EQ(calls(), "5 0\n5 7\n") << "a click queues the command";
    bool done = true;
    form_->ApplicationEvents1Idle(form_.get(), done);
    EXPECT_EQ(calls(), "5 0\n5 7\n5 7\n");
}

TEST_F(PluginBindingTest, ModulesFromElsewhereOrWithoutEntryAreRefusedAndSaidSo) {
    EXPECT_EQ(action("broken1"), nullptr);
    EXPECT_EQ(action("outside1"), nullptr);
    const auto& messages = shell_.services.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].text.find("has no entry function AuxialDllFunctions"), std::string::npos);
    EXPECT_NE(messages[1].text.find("is not the name of a file in the plug-in folder"),
              std::string::npos);
    // The entry of the module that did not load gives an empty button; the program goes on.
    auto* bar = dynamic_cast<TToolBar*>(form_->FindComponent("PlugBar"));
    EXPECT_EQ(bar->Buttons(2)->Action(), nullptr);
    EXPECT_EQ(bar->Buttons(3)->Action(), form_->FileExit);
}

TEST_F(PluginBindingTest, AModuleInTheInstallFolderIsNotLoadedFromThere) {
    EXPECT_EQ(shell_.services.messages().size(), 2u) << "a module not installed is no fault";
    TAction* in_data = action("indata3");
    ASSERT_NE(in_data, nullptr) << "its commands are offered as those of a plug-in not installed";
    form_->RunAction(in_data);
    EXPECT_EQ(calls(), "") << "the copy among the data never ran";
    const auto& messages = shell_.services.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[2].text.find(shell_.plugins() + "/data_plugin.so"), std::string::npos)
        << messages[2].text;
    EXPECT_NE(messages[2].text.find("is not installed"), std::string::npos) << messages[2].text;
}

TEST(PluginModule, AFolderThatIsNoAbsolutePathIsRefused) {
    std::string error;
    for (const char* folder : {"", "plugins", "./plugins"}) {
        EXPECT_EQ(PluginModule::Load(folder, "qx_test_plugin.so", error), nullptr) << folder;
        EXPECT_NE(error.find("is not an absolute path"), std::string::npos) << error;
    }
}

// Whoever can change a plug-in file, or a folder on the way to it, chooses code that runs in
// the program: such a plug-in is refused, as sudo and ssh refuse files others can write.
class UntrustedPluginTest : public PluginBindingTest {
protected:
    void SetUp() override { Install(); }
    std::string plugin() const { return shell_.plugins() + "/qx_test_plugin.so"; }
    std::string refusal() const {
        for (const auto& message : shell_.services.messages())
            if (message.text.find(plugin() + ": ") != std::string::npos)
                return message.text;
        return "";
    }
};

TEST_F(UntrustedPluginTest, APlugInOthersCanWriteIsRefusedNamingTheFile) {
    ::chmod(plugin().c_str(), 0666);
    Open();
    EXPECT_EQ(action("testplug5"), nullptr);
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(refusal(),
              "A plug-in could not be loaded; its commands are not available.\n" + plugin() +
                  ": the plug-in is not loaded, since other users can change " + plugin() +
                  " (writable by all users). A plug-in is loaded only when no one but "
                  "the owner and the administrator can change it and the folders on "
                  "the way to it.");
}

TEST_F(UntrustedPluginTest, APlugInLinkedIntoAFolderItsGroupCanWriteIsRefused) {
    namespace fs = std::filesystem;
    const std::string shared = log_.path() + "/shared";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 0775);
    fs::rename(plugin(), shared + "/qx_test_plugin.so");
    fs::create_symlink(shared + "/qx_test_plugin.so", plugin());
    Open();
    EXPECT_EQ(action("testplug5"), nullptr);
    EXPECT_NE(refusal().find("other users can change " + shared + " (writable by its group)"),
              std::string::npos)
        << refusal();
}

TEST(UntrustedPluginText, NamesTheFileAndThePlaceInJapanese) {
    platform::FileTrust trust;
    trust.problem = platform::FileTrust::Problem::GroupWritable;
    trust.place = "/opt/qxpath/lib";
    EXPECT_EQ(UntrustedPluginText("/opt/qxpath/lib/auxdev.so", trust, true),
              "/opt/qxpath/lib/auxdev.so: このプラグインは読み込みません。/opt/qxpath/lib "
              "を他のユーザーが変更できます (グループが書き込めます)。プラグインは、そのファイル"
              "とそこに至るフォルダーを所有者と管理者だけが変更できる場合に読み込みます。");
}

TEST_F(PluginBindingTest, MenusGoInFrontOfHelpAndTheModeMenu) {
    TMenuItem* top = form_->MainMenu1->Items();
    auto* menu = dynamic_cast<TMenuItem*>(form_->FindComponent("MenuPlug"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(top->IndexOf(menu), top->Count() - 3);
    EXPECT_EQ(menu->Caption(), "PlugMenu");
    ASSERT_EQ(menu->Count(), 4);
    // The plug-in's action takes the entry's caption; the submenu holds its sub-items.
    EXPECT_EQ(menu->Items(0)->Action(), action("testplug55"));
    EXPECT_EQ(menu->Items(0)->Name(), "MenuItemSiriesName1");
    EXPECT_EQ(menu->Items(1)->Caption(), "More");
    ASSERT_EQ(menu->Items(1)->Count(), 1);
    EXPECT_EQ(menu->Items(1)->Items(0)->Name(), "MenuItemSiriesName3");
    EXPECT_EQ(action("testplug55")->Caption, "Runsecond");
    EXPECT_TRUE(menu->Items(2)->IsLine());
    EXPECT_EQ(menu->Items(3)->Action(), form_->FileExit);
}

TEST_F(PluginBindingTest, SwitchesOfWholeGroups) {
    int flags = 1 | 2 | 32; // menus, control bar, actions of tag 2 on tool buttons
    bool off = false;
    form_->Mode->SetUIPartsEnabled(flags, off);
    EXPECT_FALSE(form_->MenuFile->Enabled());
    EXPECT_FALSE(form_->MenuAppChange->Enabled());
    EXPECT_FALSE(form_->ControlBar1->Enabled());
    EXPECT_FALSE(form_->FileExit->Enabled);
    EXPECT_FALSE(action("testplug55")->Enabled);
    EXPECT_TRUE(action("testplug5")->Enabled) << "tag 1, and on no tool button";
    EXPECT_TRUE(form_->ComboBox1->Enabled());

    flags = 4;
    form_->Mode->SetUIPartsVisible(flags, off);
    EXPECT_FALSE(form_->ComboBox4->Visible());
    EXPECT_TRUE(form_->MenuFile->Visible());
}

TEST_F(PluginBindingTest, ANewModeTakesEverythingAwayAndFreesTheModules) {
    ASSERT_EQ(form_->SetupMode("Converter"), 1);
    EXPECT_EQ(action("testplug5"), nullptr);
    EXPECT_EQ(form_->FindComponent("PlugBar"), nullptr);
    EXPECT_EQ(form_->FindComponent("MenuPlug"), nullptr);
    // The new mode's own menu entries may take the serial names again, never the plug-in's
    // actions.
    for (int serial = 1; serial < 100; ++serial) {
        const auto* item = dynamic_cast<TMenuItem*>(
            form_->FindComponent("MenuItemSiriesName" + std::to_string(serial)));
        if (item && item->Action()) {
            EXPECT_NE(item->Action()->Name().rfind("testplug", 0), 0u) << serial;
        }
    }
    EXPECT_EQ(form_->ImageList1->Count(), images_before_);
    // Only the new mode's own plug-in sections are left; the old mode's modules are freed.
    for (const TCommandList& list : form_->Mode->CommandLists)
        for (const char* old : {"testplug", "broken", "outside"})
            EXPECT_NE(list.SectionName, old);
}

} // namespace
