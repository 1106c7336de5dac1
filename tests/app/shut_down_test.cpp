// The close request and the end of the process: the save question for a changed document, a
// close during a waiting command, the condition-file question of the dialog library.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/process_log.h"
#include "app/view_interaction.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/file_contents.h"

namespace {

using testing_support::file_contents;
using testing_support::write_file;

class ShutDown : public StartedWindowTest {
protected:
    std::string log() const { return file_contents(ProcessLogPath()); }
};

TEST_F(ShutDown, AnUnchangedDocumentClosesWithoutAQuestionAndLeavesNoBackup) {
    form_->Settings.ProcessLogLevel = kTraceLogLevel;
    std::filesystem::create_directories(shell_.data_file("Temp"));
    write_file(shell_.data_file("Temp/BackUp.vlb"), "left from a change");
    ASSERT_TRUE(form_->FormCloseQuery());
    form_->FormClose();
    EXPECT_TRUE(shell_.services.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(shell_.data_file("Temp/BackUp.vlb")));
    const std::string text = log();
    EXPECT_LT(text.find("FormClose() start"), text.find("EndProcess() Start"));
    EXPECT_LT(text.find("EndProcess() End"), text.find("FormClose() End"));
}

// The closing sequence traces its steps only when the log level asks for them; the commands'
// level (the default) and level 0 keep the log free of them.
TEST_F(ShutDown, TheClosingStepsAreLoggedOnlyAtTheTraceLevel) {
    for (int level : {0, 1}) {
        form_->Settings.ProcessLogLevel = level;
        form_->Ending = false;
        form_->Interaction().candidateWait = true;
        EXPECT_FALSE(form_->FormCloseQuery());
        form_->Interaction().candidateWait = false;
        ASSERT_TRUE(form_->FormCloseQuery());
        EXPECT_EQ(log().find("FormClose()"), std::string::npos) << "level " << level;
    }
    form_->FormClose();
    const std::string text = log();
    EXPECT_EQ(text.find("EndProcess()"), std::string::npos);
    EXPECT_EQ(text.find("put_preserved_values()"), std::string::npos);
}

TEST_F(ShutDown, AChangedDocumentIsOfferedForSaving) {
    DocumentModified = true;
    shell_.services.answer_next(platform::IDCANCEL);
    EXPECT_FALSE(form_->FormCloseQuery());
    EXPECT_FALSE(form_->Ending);
    EXPECT_NE(log().find("FormClose() cancel due to push cancel button"), std::string::npos);

    // Yes on a document without a name asks for one; cancelled, the close is refused and
    // nothing is lost.
    testing_support::ScriptedFileChooser files;
    files.cancel();
    shell_.services.answer_next(platform::IDYES);
    EXPECT_FALSE(form_->FormCloseQuery());
    EXPECT_EQ(files.requests().size(), 1u);

    // Yes with a name saves it under that name.
    form_->DocumentPath = shell_.data_file("kept.vlt");
    shell_.services.answer_next(platform::IDYES);
    EXPECT_TRUE(form_->FormCloseQuery());
    EXPECT_TRUE(std::filesystem::exists(form_->DocumentPath));
    EXPECT_FALSE(DocumentModified);
    ASSERT_EQ(shell_.services.messages().size(), 3u);
    EXPECT_EQ(shell_.services.messages()[0].flags & platform::MB_BUTTONS_MASK,
              platform::MB_YESNOCANCEL);

    // No lets it go without saving.
    form_->Ending = false;
    DocumentModified = true;
    shell_.services.answer_next(platform::IDNO);
    EXPECT_TRUE(form_->FormCloseQuery());
}

TEST_F(ShutDown, ClosingWhileACommandWaitsCancelsItAndQueuesTheExit) {
    form_->Settings.ProcessLogLevel = kTraceLogLevel;
    form_->Interaction().inputState = 1;
    EXPECT_FALSE(form_->FormCloseQuery());
    EXPECT_EQ(form_->Interaction().inputState, 0);
    EXPECT_TRUE(form_->Interaction().cancelled);
    ASSERT_EQ(form_->Loop->PendingActions.size(), 1u);
    EXPECT_EQ(form_->Loop->PendingActions.front(), form_->FileExit);
    EXPECT_NE(log().find("FormClose() cancel due to command processing"), std::string::npos);

    form_->Interaction().candidateWait = true;
    EXPECT_FALSE(form_->FormCloseQuery());
    EXPECT_NE(log().find("FormClose() cancel due to select candidates"), std::string::npos);
}

TEST_F(ShutDown, TheConditionQuestionIsAskedOnceAndItsAnswerKept) {
    int saves = 0;
    form_->Lifecycle->OnSaveConditionFiles = [&](TObject*) { ++saves; };
    dialogs::QueueAnswer({1, true, {}});
    form_->EndProcess();
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(dialogs::ShownDialogs().size(), 1u);
    const dialogs::ShownDialog& shown = dialogs::ShownDialogs().front();
    EXPECT_EQ(shown.family, "GenericAsk");
    EXPECT_EQ(shown.caption, "Information");
    EXPECT_EQ(shown.left, DialogLeftPosition);
    EXPECT_EQ(shown.top, DialogTopPosition);
    EXPECT_FALSE(dialogs::AnyDialogExists()) << "deleted after the question";
    const TMemIniFile ini(shell_.data_file("qxpath.ini"));
    EXPECT_EQ(ini.ReadString("SystemDefine", "SAVE_CONDITION_FILES", ""), "1");
    EXPECT_EQ(ini.ReadString("SystemDefine", "ASK_SAVE_CONDITION_FILES", ""), "0");

    // The next run uses the stored answer without asking.
    form_.reset();
    auto next = shell_.NewWindow();
    ASSERT_TRUE(next->FirstShow());
    next->Lifecycle->OnSaveConditionFiles = [&](TObject*) { ++saves; };
    next->EndProcess();
    EXPECT_EQ(dialogs::ShownDialogs().size(), 1u);
    EXPECT_EQ(saves, 2);
}

TEST_F(ShutDown, TheEngineTemporaryFilesGoAtTheEnd) {
    for (const char* name : {"gb_in_1.gbr", "gb_out_3.gbr", "contora_log.log"})
        write_file(shell_.data_file(name), "x");
    form_->EndProcess();
    for (const char* name : {"gb_in_1.gbr", "gb_out_3.gbr", "contora_log.log"})
        EXPECT_FALSE(std::filesystem::exists(shell_.data_file(name))) << name;
}

TEST(Dialogs, TextInputAndDocumentDescriptionAnswerFromTheScript) {
    dialogs::ResetScript();
    dialogs::CreateInputATextDialog(nullptr);
    dialogs::SetInputATextDialogCaption("Layer name", "Add a layer");
    dialogs::SetLocationInputATextDialog(30, 40);
    dialogs::QueueAnswer({1, false, {"Top paste"}});
    EXPECT_EQ(dialogs::ShowInputATextDialog(), 1);
    std::string text;
    dialogs::GetInputATextDialog(text);
    EXPECT_EQ(text, "Top paste");
    dialogs::DeleteInputATextDialog();

    dialogs::CreateDefineOriginalFileInfos(nullptr);
    EXPECT_FALSE(dialogs::LoadLabelDefineOriginalFileInfos("/no/such/captions.ini"));
    dialogs::SetDefineOriginalFileInfos("a", "b", "c");
    dialogs::QueueAnswer({0, false, {"x", "y", "z"}});
    EXPECT_EQ(dialogs::ShowModalDefineOriginalFileInfos(), 0);
    dialogs::DeleteDefineOriginalFileInfos();
    EXPECT_FALSE(dialogs::AnyDialogExists());

    const auto& shown = dialogs::ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Add a layer");
    EXPECT_EQ(shown[0].texts, (std::vector<std::string>{"Layer name", ""}));
    EXPECT_EQ(shown[0].left, 30);
    EXPECT_EQ(shown[1].texts.back(), "c");
    // A deleted dialog answers cancel.
    EXPECT_EQ(dialogs::ShowInputATextDialog(), 0);
    dialogs::ResetScript();
}

} // namespace
