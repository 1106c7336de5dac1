// The command loop of the main window: queued commands run from the idle event in order,
// bracketed in the process log; interrupting tags; a command that throws ends the program
// with the document in the backup file and the process log beside the document. The loop also
// runs over a window of the test's own, which records what the loop asks of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/process_log.h"
#include "app/program_policy.h"
#include "app/view_interaction.h"
#include "mware/document_file.h"
#include "mware/prop_cad.h"
#include "shell_fixture.h"
#include "support/file_contents.h"

namespace {

using testing_support::file_contents;
using testing_support::write_file;

TAction* add_action(TForm1& form, const std::string& name, int tag, TNotifyEvent handler) {
    // The form is given as owner, and the tests don't delete the action; the pointer they get back
    // is for setting it up and executing it.
    auto* action = new TAction(&form);
    action->SetName(name);
    action->Caption = name + " caption";
    // The tag decides whether the command interrupts a waiting one: in the tests below 1 does, 0
    // does not, and 3 does unless the order test setting is on.
    action->SetTag(tag);
    action->OnExecute = std::move(handler);
    action->SetActionList(form.ActionManager1);
    return action;
}

void run_idle(TForm1& form) {
    // The idle event takes this flag by reference; the tests need a variable to pass and don't
    // look at it afterwards.
    bool done = true;
    form.ApplicationEvents1Idle(&form, done);
}

// Positions of the texts in the log, in order; npos where one is missing or out of order.
bool in_order(const std::string& log, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const std::string& text : texts) {
        at = log.find(text, at);
        if (at == std::string::npos)
            return false;
        // The search goes on behind the text just found, so a text listed twice must occur twice,
        // and overlapping matches don't count.
        at += text.size();
    }
    return true;
}

// The fixture hides the application's class of the same name in this namespace, so the test that
// builds a loop of its own writes ::CommandLoop.
class CommandLoop : public testing::Test {
protected:
    void SetUp() override {
        form_ = shell_.NewWindow();
        // The first show is also where a backup left by an abnormal end is taken up, which is why
        // the restore tests call it on a second window.
        ASSERT_TRUE(form_->FirstShow());
    }
    std::string log() const { return file_contents(ProcessLogPath()); }

    // Declared before the window so that it is destroyed after it: the window uses the shell's
    // services and files until its own end.
    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(CommandLoop, AcceptedActionsWaitForTheIdleEventAndRunInOrder) {
    std::vector<std::string> ran;
    TAction* first = add_action(*form_, "First", 1, [&](TObject* sender) {
        EXPECT_EQ(sender, form_.get()) << "handlers get the main window as sender";
        EXPECT_EQ(form_->Loop->CurrentActionName, "First");
        ran.push_back("First");
    });
    first->HelpKeyword = "pick a point";
    // No keyword is set for this action, so its prompt is empty and must replace the first
    // command's "pick a point".
    TAction* second = add_action(*form_, "Second", 0, [&](TObject*) {
        EXPECT_EQ(form_->StaticText1->Caption(), "") << "its empty keyword is the prompt";
        ran.push_back("Second");
    });
    first->Execute();
    second->Execute();
    // Execute has only queued the two actions; the handlers run from the idle event, and a single
    // idle event empties the queue.
    EXPECT_TRUE(ran.empty());
    ASSERT_EQ(form_->Loop->PendingActions.size(), 2u);

    run_idle(*form_);
    EXPECT_EQ(ran, (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(form_->Loop->PendingActions.empty());
    EXPECT_EQ(form_->Loop->CurrentAction, nullptr);
    EXPECT_EQ(form_->StaticText1->Caption(), "");
    EXPECT_TRUE(in_order(log(), {":First caption command start", ":First caption command end",
                                 ":Second caption command start", ":Second caption command end"}));
}

TEST_F(CommandLoop, ProcessLogLevelFiltersTheCommandLines) {
    TAction* quiet = add_action(*form_, "Quiet", 0, [](TObject*) {});
    struct Case {
        int level;
        bool written;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        // The log grows from round to round. Without the removal, level 2 would find the line
        // written at level 1 and pass without writing anything itself.
        std::filesystem::remove(ProcessLogPath());
        form_->Settings.ProcessLogLevel = c.level;
        quiet->Execute();
        run_idle(*form_);
        EXPECT_EQ(log().find("Quiet caption command start") != std::string::npos, c.written)
            << "PROCESS_LOG_LEVEL=" << c.level;
    }
}

TEST_F(CommandLoop, DrawingAndFileCommandsInterruptAWaitingCommandViewCommandsDoNot) {
    form_->StaticText1->SetCaption("waiting for a point");
    // Input state 1 stands for a command waiting for a point; no real command is running in this
    // test.
    form_->Interaction().inputState = 1;
    TAction* zoom = add_action(*form_, "Zoom", 0, [](TObject*) {});
    zoom->Execute();
    EXPECT_EQ(form_->Interaction().inputState, 1) << "a view command runs inside the waiting one";
    EXPECT_FALSE(form_->Interaction().cancelled);

    TAction* draw = add_action(*form_, "Draw", 1, [](TObject*) {});
    // The interruption happens at once in Execute and not at the next idle event, which this test
    // never raises.
    draw->Execute();
    EXPECT_EQ(form_->Interaction().inputState, 0);
    EXPECT_TRUE(form_->Interaction().cancelled);
    EXPECT_TRUE(form_->Loop->StopRequest);
    // The waiting command sees the same choice as after Esc, so it can end along its cancel path.
    EXPECT_EQ(form_->Interaction().menuChoice, form_->Interaction().escapeChoice);
    EXPECT_NE(log().find(" escape key processed."), std::string::npos);

    // Information commands interrupt too, unless the order test keeps them nested.
    form_->Interaction().inputState = 1;
    // With this setting on, tag 3 leaves the input state at 1, where the drawing command before
    // had set it to 0.
    form_->Settings.CommandOrderTest = true;
    add_action(*form_, "Info", 3, [](TObject*) {})->Execute();
    EXPECT_EQ(form_->Interaction().inputState, 1);
    // Zoom, Draw and Info are all still queued: interrupting a waiting command doesn't drop the
    // commands queued before.
    EXPECT_EQ(form_->Loop->PendingActions.size(), 3u);
}

TEST_F(CommandLoop, AWindowZoomWaitingForItsRectangleSwallowsCommands) {
    // The checked mark on the zoom action is how the loop is told that the zoom still waits for
    // its rectangle.
    form_->Action("ViewZoomInRect")->Checked = true;
    add_action(*form_, "Draw", 1, [](TObject*) {})->Execute();
    // The command is dropped and not put off, so it won't run once the zoom has ended.
    EXPECT_TRUE(form_->Loop->PendingActions.empty());
}

TEST_F(CommandLoop, AFailingCommandLeavesTheBackupAndTheLogBesideTheDocument) {
    // The path also decides where the log is copied: board.vlt gives board.log in the same folder.
    const std::string document = shell_.data_file("board.vlt");
    form_->DocumentPath = document;
    form_->Settings.ProcessLogLevel = kTraceLogLevel; // the end's own lines as well
    // Taken before the failure, since an abnormal end must leave the settings file as it was.
    const std::string settings_before = file_contents(shell_.data_file("qxpath.ini"));
    int abnormal_ends = 0;
    form_->Loop->OnAbnormalEnd = [&](TObject*) { ++abnormal_ends; };
    // The interaction the command failed in is what the log tells.
    ViewInteraction& view = form_->Interaction();
    // The values are distinct so that a field logged under another's label would show. The
    // direction is logged inverted: false appears as arubcw=1.
    view.rubberKind = 5;
    view.arcDirection = false;
    view.rubberFirst = {1.5, -2};
    view.rubberSecond = {3, 4.25};
    view.releasePixel = {10, 20};
    view.pressPixel = {30, 40};
    view.elementIndex = 6;
    add_action(*form_, "Broken", 1, [](TObject*) {
        throw std::runtime_error("the engine gave up");
    })->Execute();
    // The exception must not leave the idle event; the loop catches it and carries out the
    // emergency end.
    run_idle(*form_);

    EXPECT_EQ(abnormal_ends, 1);
    EXPECT_TRUE(form_->Ending);
    EXPECT_TRUE(form_->AbnormalEnd);
    // The document went into the backup, which reads back as a document.
    const std::string backup = shell_.data_file("Temp/BackUp.vlb");
    ASSERT_TRUE(std::filesystem::exists(backup));
    mware::TCadFileHeader header;
    mware::mware_basis database;
    // Loading into a separate database shows that the backup is a complete document and not just a
    // file that exists.
    EXPECT_EQ(mware::LoadDocumentFile(backup, header, database), mware::load_ok);
    EXPECT_STREQ(header.cad_name, "Veltris Lumora 1.0");
    // The user was told; the settings were left alone.
    ASSERT_FALSE(shell_.services.messages().empty());
    EXPECT_NE(shell_.services.messages().front().text.find("backup"), std::string::npos);
    EXPECT_EQ(file_contents(shell_.data_file("qxpath.ini")), settings_before);

    const std::string copied = file_contents(shell_.data_file("board.log"));
    EXPECT_TRUE(in_order(copied,
                         {
                             ":Broken caption command start",
                             "rubtype=5/arubcw=1\nrubfx=1.5/rubfy=-2\nrubsx=3/rubsy=4.25\n",
                             "bfrupntx=10/bfrupnty=20\nbfrdpntx=30/bfrdpnty=40\n",
                             "/curpi=6\n",
                             "curbn=",
                             "Exception Catch:\n",
                             "Exception Name(from Exception) : the engine gave up\n",
                             "Exception Name(from global info) : std::runtime_error\n",
                             "Exception line number in File Name : 0\n",
                             ":Broken caption command abnormal end",
                             "EndProcess() Start",
                             "Abnormal exiting...ini files won't update.",
                             "EndProcess() End",
                         }))
        << copied;
    // The process log still gets the ordinary end line after the abnormal one, so a command's
    // start is closed in the log even when it failed.
    EXPECT_TRUE(in_order(log(), {"command abnormal end", ":Broken caption command end"}));

    // The next start restores the document from the backup and deletes it.
    form_.reset();
    auto next = shell_.NewWindow();
    ASSERT_TRUE(next->FirstShow());
    EXPECT_FALSE(std::filesystem::exists(backup));
    // The restored document keeps the backup's path although that file is now deleted, and it
    // counts as changed, so its content isn't taken for saved.
    EXPECT_EQ(next->DocumentPath, backup);
    EXPECT_TRUE(next->DocumentChanged());
    EXPECT_NE(shell_.services.messages().back().text.find("restored"), std::string::npos);
}

// A window that records the loop's requests in order; the view's interaction is a started
// window's.
class RecordingLoopWindow : public CommandLoopWindow {
public:
    // The interaction and the step list are held by reference, so both must outlive the loop that
    // owns this window.
    RecordingLoopWindow(ViewInteraction& interaction, std::vector<std::string>& steps,
                        bool undo_fails)
        : interaction_(interaction), steps_(steps), undo_fails_(undo_fails) {}

    // Answering true would make the loop swallow the command, as in the window zoom test above.
    bool ZoomRectangleWaiting() const override { return false; }
    std::string Prompt() const override { return prompt_; }
    // The text is kept as well as recorded, so the loop reads back from Prompt what it set last.
    void SetPrompt(const std::string& text) override {
        prompt_ = text;
        steps_.push_back("prompt:" + text);
    }
    void ShowCommandPanels() override { steps_.push_back("panels"); }
    ViewInteraction& Interaction() override { return interaction_; }
    void NumericBarEntry(double&, double&, std::string&) const override {}
    const mware::TProp_Cad& Props() const override { return props_; }
    void ShowTableMessage(int number) override {
        steps_.push_back("message:" + std::to_string(number));
    }
    bool Ending() const override { return false; }
    void UndoLastStep() override {
        // Recorded before the throw, so the expected steps are the same whether the undo works or
        // fails.
        steps_.push_back("undo");
        if (undo_fails_)
            throw std::runtime_error("the undo failed too");
    }
    void BackUpDocument() override { steps_.push_back("backup"); }
    void MarkAbnormalEnd() override { steps_.push_back("end marks"); }
    void EndProcess() override { steps_.push_back("end process"); }
    std::string DocumentPath() const override { return {}; }

private:
    ViewInteraction& interaction_;
    std::vector<std::string>& steps_;
    bool undo_fails_;
    std::string prompt_;
    mware::TProp_Cad props_;
};

TEST_F(CommandLoop, TheEmergencyStopTakesItsStepsInOrderAlsoWhenTheUndoFails) {
    for (const bool undo_fails : {false, true}) {
        std::vector<std::string> steps;
        ::CommandLoop loop(
            *form_, std::make_unique<RecordingLoopWindow>(form_->Interaction(), steps, undo_fails),
            form_->Settings);
        TObject* ended_by = nullptr;
        loop.OnAbnormalEnd = [&](TObject* sender) { ended_by = sender; };
        // The action of the first round still belongs to the form in the second, hence a name for
        // each round.
        TAction* broken = add_action(*form_, undo_fails ? "Twice" : "Once", 1, [&](TObject*) {
            steps.push_back("run");
            throw std::runtime_error("the engine gave up");
        });
        broken->HelpKeyword = "pick";
        // Run directly without queue or idle event, so the recorded steps come from this one
        // command.
        loop.RunAction(broken);
        // The backup and the end have to follow even a failed undo. The last entry is the prompt
        // going back to the empty text it had before "pick".
        EXPECT_EQ(steps,
                  (std::vector<std::string>{"prompt:pick", "run", "message:1011", "undo", "backup",
                                            "end marks", "end process", "prompt:"}))
            << "undo fails: " << undo_fails;
        EXPECT_EQ(ended_by, form_.get());
        EXPECT_EQ(loop.CurrentAction, nullptr);
        EXPECT_FALSE(loop.StopRequest);
    }
}

TEST_F(CommandLoop, AThrownObjectOfNoExceptionClassIsReportedByItsType) {
    // An int carries no message text, so the log gets a single name line with the type; a standard
    // exception gets one line with its text and one with its type.
    add_action(*form_, "Odd", 1, [](TObject*) { throw 42; })->Execute();
    run_idle(*form_);
    EXPECT_TRUE(in_order(
        log(), {"Exception Catch:\nException Name : int\n", ":Odd caption command abnormal end"}));
    EXPECT_TRUE(form_->AbnormalEnd);
}

TEST_F(CommandLoop, TheCalibrationProgramLogsTheAbnormalEndWithoutTheException) {
    ChooseProgram(TarsisProgram());
    add_action(*form_, "Odd", 1, [](TObject*) { throw 42; })->Execute();
    run_idle(*form_);
    const std::string written = log();
    // The chosen program is state outside the window, so it is put back as soon as the log has
    // been read.
    ChooseProgram(LumoraProgram());
    EXPECT_NE(written.find(":Odd caption command abnormal end"), std::string::npos) << written;
    EXPECT_EQ(written.find("Exception Catch:"), std::string::npos) << written;
    EXPECT_TRUE(form_->AbnormalEnd);
}

TEST_F(CommandLoop, AnUnreadableBackupIsDroppedWithItsMessage) {
    // The window from SetUp has already had its first show; it goes before the damaged backup is
    // planted, so that a new window meets the file at its start.
    form_.reset();
    std::filesystem::create_directories(shell_.data_file("Temp"));
    write_file(shell_.data_file("Temp/BackUp.vlb"), "not a document");
    auto form = shell_.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    // The unreadable file is deleted too, or the next start would stumble over it again.
    EXPECT_FALSE(std::filesystem::exists(shell_.data_file("Temp/BackUp.vlb")));
    ASSERT_FALSE(shell_.services.messages().empty());
    // Nothing was restored, so unlike after a good backup the new document counts as unchanged.
    EXPECT_FALSE(form->DocumentChanged());
}

} // namespace
