// Pending files, the mode menu and the machine mode switch, the busy animation, help and about.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "app/about_box.h"
#include "app/commands/files/file_commands.h"
#include "app/commands/help_commands.h"
#include "app/commands/mode_commands.h"
#include "app/main_window_command_user.h"
#include "app/marquee.h"
#include "app/process_log.h"
#include "app/version_strings.h"
#include "app/window_activation.h"
#include "modal_driver.h"
#include "mware/cad_file_header.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system_info.h"
#include "shell_fixture.h"
#include "support/file_contents.h"

namespace {

using testing_support::file_contents;
using testing_support::write_file;

class WindowServices : public testing::Test {
protected:
    void SetUp() override {
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
    }
    TAction* action(const std::string& name) {
        return dynamic_cast<TAction*>(form_->FindComponent(name));
    }
    // A load command that records the file it is handed and takes it (in place of the
    // window's own command of that name, when there is one).
    TAction* add_load(const std::string& name, bool takes) {
        auto* load = action(name);
        if (!load) {
            load = new TAction(form_.get());
            load->SetName(name);
        }
        load->OnExecute = [this, takes](TObject*) {
            loaded_.push_back(form_->PendingOpenFileName);
            if (takes)
                form_->PendingOpenFileName.clear();
        };
        load->SetActionList(form_->ActionManager1);
        return load;
    }

    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
    std::vector<std::string> loaded_;
};

TEST_F(WindowServices, TheCommandLineOpensTheFirstDocumentOnly) {
    add_load("FileLoad", false);
    form_->Registry->Family<FileCommands>().Opening.OpenCommandLineFiles(
        {"/tmp/a.VLT", "/tmp/b.vlt", "/tmp/c.vlt"});
    EXPECT_EQ(loaded_, (std::vector<std::string>{"/tmp/b.vlt"}));
    EXPECT_EQ(form_->PendingOpenFileName, "");
}

TEST_F(WindowServices, ARenamedDocumentOnTheCommandLineIsTakenByItsHeader) {
    add_load("FileLoad", false);
    std::string header;
    mware::TCadFileHeader().Write(header);
    const std::string notes = shell_.data_file("notes.txt");
    const std::string renamed = shell_.data_file("board.txt");
    const std::string later = shell_.data_file("later");
    write_file(notes, "Shopping list\n");
    write_file(renamed, header);
    write_file(later, header);
    form_->Registry->Family<FileCommands>().Opening.OpenCommandLineFiles(
        {notes, shell_.data(), renamed, later});
    EXPECT_EQ(loaded_, (std::vector<std::string>{renamed}))
        << "neither a text nor a folder is a document; the first document is taken";
    EXPECT_EQ(form_->PendingOpenFileName, "");
}

TEST_F(WindowServices, DroppedDocumentsEndTheDropUnknownFilesAreNamed) {
    add_load("FileLoad", false);
    std::string header;
    mware::TCadFileHeader().Write(header);
    const std::string notes = shell_.data_file("notes.txt");
    const std::string first = shell_.data_file("first.vlt");
    const std::string second = shell_.data_file("second.vlt");
    write_file(notes, "Shopping list\n");
    write_file(first, header);
    write_file(second, header);
    form_->Registry->Family<FileCommands>().Opening.DropFiles({notes, first, second});
    EXPECT_EQ(loaded_, (std::vector<std::string>{first}));
    ASSERT_EQ(shell_.services.messages().size(), 1u);
    EXPECT_EQ(shell_.services.messages()[0].text, "This file is unknow type\nShopping list\n");
    EXPECT_EQ(form_->PendingOpenFileName, "");

    // A file that is not there is named by its path.
    form_->Registry->Family<FileCommands>().Opening.DropFiles({shell_.data_file("gone.gbr")});
    ASSERT_EQ(shell_.services.messages().size(), 2u);
    EXPECT_EQ(shell_.services.messages()[1].text,
              "This file is unknow type\n" + shell_.data_file("gone.gbr"));

    // A machine mode takes documents only: the rest of the drop is skipped without a word.
    ASSERT_EQ(form_->SetupMode("ModeCAM40RS"), 1);
    loaded_.clear();
    form_->Registry->Family<FileCommands>().Opening.DropFiles({notes, first});
    EXPECT_TRUE(loaded_.empty());
    EXPECT_EQ(shell_.services.messages().size(), 2u);
}

TEST_F(WindowServices, FilesDroppedOnTheWindowGoToTheirLoadCommand) {
    add_load("FileLoad", false);
    std::string header;
    mware::TCadFileHeader().Write(header);
    const std::string document = shell_.data_file("dropped.vlt");
    write_file(document, header);
    QWidget& window = *form_->Handle();

    QMimeData data;
    data.setUrls({QUrl("https://example.com/remote.vlt"),
                  QUrl::fromLocalFile(QString::fromStdString(document))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "a drag with files is taken";
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    EXPECT_EQ(loaded_, (std::vector<std::string>{document})) << "only the local file is opened";

    // A drag without files is refused.
    QMimeData text;
    text.setText("plain words");
    QDragEnterEvent words(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    words.setAccepted(false);
    QCoreApplication::sendEvent(&window, &words);
    EXPECT_FALSE(words.isAccepted());
}

TEST_F(WindowServices, ModeMenuChecksAndTheMachineOfEachMode) {
    EXPECT_TRUE(action("ModeCAD")->Checked) << "the start mode carries the mark";
    int selections = 0;
    form_->Registry->Family<ModeCommands>().OnSelectMachine = [&](TObject*) { ++selections; };
    struct Case {
        const char* action;
        int machine_type;
        const char* checked; // nullptr: no entry checked
    };
    for (const Case& c :
         {Case{"ModeCAM40RS", 6, "ModeCAM40RS"}, Case{"ModeCAMMosaic2", 6, "ModeCAMMosaic2"},
          Case{"ModeCAMQY", 2, "ModeCAMQY"}, Case{"ModeCAMBK", 10, nullptr},
          Case{"ModeConverter", 10, "ModeConverter"}}) {
        form_->RunAction(action(c.action));
        EXPECT_EQ(form_->Registry->Family<ModeCommands>().MachineType, c.machine_type) << c.action;
        for (int i = 0; i < form_->MenuAppChange->Count(); ++i) {
            TAction* entry = form_->MenuAppChange->Items(i)->Action();
            EXPECT_EQ(entry->Checked, c.checked && entry->Name() == c.checked)
                << c.action << " " << entry->Name();
        }
    }
    EXPECT_EQ(selections, 4);
    EXPECT_EQ(form_->Registry->Family<ModeCommands>().CamModeName, "ModeCAMBK");
}

TEST_F(WindowServices, BusyAnimationNestsAndWraps) {
    MarqueeReset();
    MarqueeBegin();
    MarqueeBegin();
    MarqueeEnd();
    EXPECT_EQ(MarqueeDepth(), 1);
    const int phase = MarqueePhase();
    MarqueeStep();
    EXPECT_EQ(MarqueePhase(), (phase + 1) % 32) << "still moving at depth 1";
    for (int i = 0; i < 32; ++i)
        MarqueeStep();
    EXPECT_EQ(MarqueePhase(), (phase + 1) % 32) << "32 steps come back to the same frame";

    SetMarqueeSwitch(false);
    MarqueeStep();
    EXPECT_EQ(MarqueePhase(), (phase + 1) % 32) << "NO_WAIT_DISPLAY keeps the frame";
    SetMarqueeSwitch(true);

    form_->Settings.ProcessAnimation = true;
    {
        TScopedMarquee busy;
        EXPECT_TRUE(form_->ScrollBox1->Visible());
        {
            TScopedNoMarquee paused;
            EXPECT_EQ(MarqueeDepth(), 1);
        }
    }
    EXPECT_FALSE(form_->ScrollBox1->Visible());
    MarqueeReset();
    EXPECT_EQ(MarqueeDepth(), 0);
    EXPECT_EQ(MarqueePhase(), 0);
    MarqueeStep();
    EXPECT_EQ(MarqueePhase(), 0) << "idle: no step";
}

TEST_F(WindowServices, PumpingDropsTimerTicks) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(0);
    PumpMessages();
    EXPECT_EQ(ticks, 0);
    timer.stop();
}

TEST_F(WindowServices, HelpOpensThePageOfTheInstallFolderOrSaysItIsMissing) {
    std::vector<std::string> opened;
    form_->UserServices->OnOpenUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_EQ(form_->Registry->Family<HelpCommands>().HelpFile(),
              shell_.install() + "/qxpath_en.html");
    form_->HelpHelpExecute(form_.get());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + form_->Registry->Family<HelpCommands>().HelpFile());
    EXPECT_TRUE(shell_.services.messages().empty());

    std::filesystem::remove(form_->Registry->Family<HelpCommands>().HelpFile());
    form_->HelpHelpExecute(form_.get());
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(shell_.services.messages().size(), 2u);
    EXPECT_EQ(shell_.services.messages()[1].text,
              form_->Registry->Family<HelpCommands>().HelpFile());
}

TEST_F(WindowServices, AboutShowsTheVersionStringsAndLogsThem) {
    std::string product, version, company, extra;
    ModalDriver<TAboutBox> user([&](TAboutBox& box) {
        product = box.QX->text().toStdString();
        version = box.Version->text().toStdString();
        company = box.Company->text().toStdString();
        extra = box.Label1->text().toStdString();
        box.OKButton->click();
    });
    form_->HelpAboutExecute(form_.get());
    ASSERT_EQ(user.handled(), 1);
    const std::string version_line = "Version " + platform::suite_version() + " QX Path CAD/CAM";
    EXPECT_EQ(version, version_line);
    EXPECT_EQ(company, "Veltris Software");
    EXPECT_FALSE(product.empty());
    // The special build string is "-": the extra line stays empty.
    EXPECT_EQ(extra, "");
    EXPECT_EQ(AboutBox, nullptr);
    EXPECT_NE(file_contents(ProcessLogPath()).find(version_line + "\nQX Path CAD/CAM\n"),
              std::string::npos);
    const VersionStrings strings = GetFileVersionStrings();
    EXPECT_EQ(strings[kVersionSpecialBuild], "-");
    EXPECT_EQ(strings[kVersionFileVersion], platform::suite_version());
}

} // namespace

namespace {

TEST_F(WindowServices, ActivationFollowsTheStrategyAndIsHeldAtStart) {
    form_->Show();
    form_->Settings.ActivationStrategy = 1;
    form_->HoldActivation = true;
    EXPECT_EQ(form_->ApplicationEvents1Activate(form_.get()), nullptr);
    form_->HoldActivation = false;
    EXPECT_EQ(form_->ApplicationEvents1Activate(form_.get()), form_->Handle());
    // Only the main window is open: strategy 6 finds nothing, 0 and 7 do nothing.
    for (int strategy : {0, 6, 7}) {
        form_->Settings.ActivationStrategy = strategy;
        EXPECT_EQ(form_->ApplicationEvents1Activate(form_.get()), nullptr) << strategy;
    }
}

TEST_F(WindowServices, TheDialogPositionFollowsTheWindow) {
    form_->Show();
    form_->Handle()->move(200, 120);
    form_->FormResize(form_.get());
    EXPECT_EQ(DialogLeftPosition, form_->Handle()->x() + 10);
    EXPECT_EQ(DialogTopPosition, form_->Handle()->y() + 50);
}

// Activating the main window brings the open dialog of the dialog library forward where the
// system does not keep it in front of its owner (major version below 6); elsewhere the
// activation leaves the windows as they are.
TEST_F(WindowServices, ActivationBringsTheLibraryDialogForwardOnOlderSystems) {
    form_->Show();
    const int kept = OsMajorVersion;
    // A real dialog this time: the user's window, not a scripted answer.
    dialogs::SetScriptedOnly(false);
    for (const auto& [version, dialog_comes_up] : {std::pair{5, true}, std::pair{6, false}}) {
        OsMajorVersion = version;
        dialogs::CreateGenericAskDialogBox(form_->Handle());
        dialogs::SetGenericAskDialogBoxCaption("Ask", "one", "two", "OK", "Cancel");
        bool active = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return;
            // The user clicks the main window: it becomes the active one.
            for (int i = 0; i < 20 && QApplication::activeWindow() != form_->Handle(); ++i) {
                form_->Handle()->activateWindow();
                QApplication::processEvents();
            }
            EXPECT_EQ(QApplication::activeWindow(), form_->Handle());
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(form_->Handle(), &activate);
            QApplication::processEvents();
            active = QApplication::activeWindow() == dialog;
            dialog->close();
        });
        dialogs::ShowModalGenericAskDialogBox();
        dialogs::DeleteGenericAskDialogBox();
        EXPECT_EQ(active, dialog_comes_up) << "version " << version;
    }
    OsMajorVersion = kept;
    dialogs::SetScriptedOnly(true);
}

} // namespace
