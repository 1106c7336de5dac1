#pragma once

// The main window as the document and files of the commands: the file handed over for the
// next load, the folders the settings remember, the recent files, the open document's name,
// change state, backup and reset, and the conditions and machine settings of the run; and as
// the services of the file family (app/commands/files/).

#include <memory>

#include "app/commands/command_context.h"
#include "app/commands/files/file_services.h"

class TForm1;

class MainWindowCommandFiles final : public CommandFiles {
public:
    explicit MainWindowCommandFiles(TForm1& form) : form_(form) {}

    const std::string& PendingFile() const override;
    void ClearPendingFile() override;
    std::string DirectoryOr(const char* key, const std::string& fallback) override;
    void StoreDirectory(const char* key, const std::string& path) override;
    void AddRecentFile(const std::string& path) override;
    void MarkDocumentLoaded() override;
    int InquireDesing() override;
    void ResetDocument() override;
    void FinishImport(const std::string& path) override;

    const std::string& OpenDocumentPath() const override;
    void NameDocument(const std::string& path) override;
    bool DocumentChanged() const override;
    void MarkDocumentUnchanged(bool saved) override;
    std::vector<mware::TCadFolder>& BoardTemplates() override;
    void TakeDocumentConditions() override;
    void BackUpDocument(int mode) override;
    void ShowWholeDocument() override;

    void MarkConditionsChanged() override;
    void RebuildLayerTree() override;
    mware::TMachineSettings& MachineSettings() override;
    const std::string& CurrentMode() const override;

private:
    TForm1& form_;
};

std::unique_ptr<FileServices> MakeMainWindowFileServices(TForm1& form);
