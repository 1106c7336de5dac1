#include "app/main_window_lifecycle_services.h"

#include "Utils/public_messages.h"
#include "app/commands/document_file_commands.h"
#include "app/commands/files/file_commands.h"
#include "app/commands/mode_commands.h"
#include "app/language_files.h"
#include "app/main_window.h"
#include "app/status_panel.h"
#include "app/toolbar_boxes.h"
#include "app/view_hover.h"

class MainWindowLifecycle : public ProgramLifecycleWindow {
public:
    explicit MainWindowLifecycle(TForm1& form) : form_(form) {}

    TForm& Window() override { return form_; }
    TMainMenu& MainMenu() override { return *form_.MainMenu1; }
    TStatusBar& StatusBar() override { return *form_.StatusBar1; }
    TCustomComboBox& SnapBox() override { return *form_.ComboBox2; }
    TCustomComboBox& UnitBox() override { return *form_.ComboBox1; }
    Usrvcl::TVariableLoader& CaptionLoader() override { return *form_.VariableLoader1; }
    Usrvcl::TVariableList& CaptionList() override { return *form_.VariableList1; }
    TAction& ExitAction() override { return *form_.FileExit; }

    const std::string& InstallFolder() const override { return form_.InstallFolder; }
    const std::string& DataFolder() const override { return form_.DataFolder; }
    bool IsRectiform() const override { return form_.IsRectiform; }
    bool& JapaneseUi() override { return form_.JapaneseUi; }
    void TakeLanguageFiles(const LanguageFiles& files) override {
        form_.CaptionFileName = files.caption_file;
        form_.CamCaptionFileName = files.cam_caption_file;
        form_.SystemFileName = files.system_file;
        form_.JapaneseUi = files.japanese;
    }
    const std::string& SystemFileName() const override { return form_.SystemFileName; }
    const std::string& CaptionFileName() const override { return form_.CaptionFileName; }

    ProgramSettings& Settings() override { return form_.Settings; }
    mware::mware_basis& Database() override { return form_.CadBasis; }
    std::vector<mware::TCadFolder>& CadFolders() override { return form_.CadFolders; }
    const mware::TMWConditions& Conditions() const override { return form_.Conditions; }
    const mware::TTransCondition& TransCondition() const override { return form_.TransCondition; }
    std::unique_ptr<mware::TPublicMessages>& Messages() override { return form_.Messages; }
    std::vector<std::string>& ApertureFormatNames() override { return form_.ApertureFormatNames; }
    cutils::TRecentFile& RecentFiles() override { return form_.RecentFiles; }

    bool& Ending() override { return form_.Ending; }
    bool& AbnormalEnd() override { return form_.AbnormalEnd; }

    void LoadConditionFiles() override { form_.Registry->Family<FileCommands>().Conditions.Load(); }
    void SaveConditionFiles() override {
        form_.Registry->Family<FileCommands>().Conditions.Save(form_.ConditionsChanged);
    }
    void RebuildLayerTree() override { form_.RebuildLayerTree(); }
    void TakeViewSettings() override { form_.TakeViewSettings(); }
    void ApplyAnimationStyle() override { form_.Status->ApplyAnimationStyle(); }
    void RebuildRecentFileMenu() override { form_.RebuildRecentFileMenu(); }
    void FillToolBarBoxes() override {
        form_.Boxes->FillSnapBox();
        form_.Boxes->FillUnitBox();
    }
    void SetCurrentActionName(const std::string& name) override {
        form_.Loop->CurrentActionName = name;
    }
    void EnterStartMode(const std::string& mode_name) override {
        form_.Registry->Family<ModeCommands>().EnterStartMode(mode_name);
    }
    void MarkStarted() override {
        form_.HoldActivation = false;
        form_.SavedUndoPos = -1;
        form_.SavedRedoPos = -1;
        form_.Started = true;
        form_.Hover->WatchEdges(form_.Panel3->Handle());
    }
    void OpenFiles(const std::vector<std::string>& files) override {
        form_.Registry->Family<FileCommands>().Opening.OpenCommandLineFiles(files);
    }
    void LoadBackup() override { form_.DataLoadFromBackUp(); }
    std::string BackupFilePath() const override { return form_.BackupFilePath(); }

    void WriteProcessLog(int level, const std::string& text) override {
        form_.WriteProcessLog(level, text);
    }
    ViewInteraction& Interaction() override { return form_.Interaction(); }
    void RequestStop() override { form_.Loop->StopRequest = true; }
    void QueueAction(TAction& action) override { form_.Loop->PendingActions.push_back(&action); }
    bool DocumentChanged() const override { return form_.DocumentChanged(); }
    void SaveDocument() override {
        form_.Registry->Family<DocumentFileCommands>().Save(*form_.Action("FileOut"), false);
    }
    std::string CaptionText(const std::string& key, const std::string& fallback) const override {
        return form_.CaptionText(key, fallback);
    }

private:
    TForm1& form_;
};

std::unique_ptr<ProgramLifecycleWindow> MakeMainWindowLifecycleWindow(TForm1& form) {
    return std::make_unique<MainWindowLifecycle>(form);
}

namespace {

class MainWindowOfRun final : public ProgramWindow {
public:
    MainWindowOfRun() : form_(std::make_unique<TForm1>(nullptr)) {}

    TForm1& Form() override { return *form_; }
    mware::TMachineSettings& MachineSettings() override { return form_->Machine; }
    CommandLoop& Loop() override { return *form_->Loop; }
    CadViewPanel& View() override { return *form_->CadView; }
    CommandRegistry& Commands() override { return *form_->Registry; }

    std::string MessageText(int number) const override {
        return form_->Messages ? form_->Messages->GetMessage(number) : "";
    }
    std::string CaptionFileName() const override { return form_->CaptionFileName; }
    QWidget* MainWidget() override { return form_->HandleAllocated() ? form_->Handle() : nullptr; }

    void OpenHandedFiles(const std::vector<std::string>& files) override {
        form_->Registry->Family<FileCommands>().Opening.OpenCommandLineFiles(files);
    }

    void SetOnClosed(std::function<void()> closed) override {
        form_->OnClose = [this, closed = std::move(closed)](TObject*) {
            form_->FormClose();
            closed();
        };
    }
    void Show() override { form_->Show(); }
    bool FirstShow(const std::vector<std::string>& files) override {
        return form_->FirstShow(files);
    }
    void EndProcess() override { form_->EndProcess(); }

private:
    std::unique_ptr<TForm1> form_;
};

} // namespace

std::unique_ptr<ProgramWindow> MakeProgramMainWindow() {
    return std::make_unique<MainWindowOfRun>();
}
