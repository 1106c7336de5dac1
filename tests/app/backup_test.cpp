// Backups of the document: written after large changes and failed commands, kept whole when a
// write fails, and restored at the next start as a changed document that asks for a name.
#include <gtest/gtest.h>

#include <filesystem>

#include "mware/document_file.h"
#include "platform/dialogs/dialogs.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/file_contents.h"
#include "support/write_faults.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_contents;

class Backups : public StartedWindowTest {
protected:
    int add_layer(const std::string& name) {
        int layer = 0;
        const int board = form_->PropCad.boards.front().handle;
        EXPECT_TRUE(form_->CadBasis.AddLayerToBoard(board, name, layer, form_->PropCad));
        return layer;
    }
    std::vector<std::string> layer_names() {
        form_->CadBasis.CollectProps(form_->PropCad);
        std::vector<std::string> names;
        for (const auto& board : form_->PropCad.boards)
            for (const auto& layer : board.layer_props)
                names.push_back(layer.name);
        return names;
    }

    testing_support::ScriptedFileChooser files_;
};

TEST_F(Backups, ABackupComesBackAsAChangedDocumentThatAsksForAName) {
    add_layer("kept work");
    const std::vector<std::string> names = layer_names();
    form_->DataSaveToBackUp2(3);
    const std::string backup = form_->BackupFilePath();
    ASSERT_TRUE(fs::exists(backup));
    mware::TCadFileHeader header;
    ASSERT_GE(header.Read(file_contents(backup)), 0);
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.cad_name), "Veltris Lumora 1.0");
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.design_name), "");

    // The next start finds it.
    auto next = shell_.NewWindow();
    ASSERT_TRUE(next->FirstShow());
    form_ = std::move(next);
    EXPECT_EQ(layer_names(), names);
    EXPECT_FALSE(fs::exists(backup)) << "the restore deletes the backup";
    EXPECT_EQ(form_->DocumentPath, backup);
    EXPECT_TRUE(form_->DocumentChanged());
    EXPECT_EQ(shell_.services.messages().back().text, form_->Messages->GetMessage(1091));
    EXPECT_EQ(form_->RecentFiles.Entries().front(), backup);

    // Save asks for a name, as the backup is no place to keep the document.
    files_.cancel();
    form_->RunAction(form_->FileOut);
    EXPECT_EQ(files_.requests().size(), 1u);
}

TEST_F(Backups, ADamagedBackupIsReportedDeletedAndChangesNothing) {
    fs::create_directories(fs::path(form_->BackupFilePath()).parent_path());
    testing_support::write_file(form_->BackupFilePath(), "not a document at all");
    const std::vector<std::string> names = layer_names();
    form_->DataLoadFromBackUp();
    EXPECT_EQ(shell_.services.messages().back().text, form_->Messages->GetMessage(1054));
    EXPECT_FALSE(fs::exists(form_->BackupFilePath()));
    EXPECT_EQ(layer_names(), names);
    EXPECT_TRUE(form_->DocumentPath.empty());
}

TEST_F(Backups, AFailedBackupWriteKeepsThePreviousBackupAndTheBase) {
    add_layer("first");
    form_->DataSaveToBackUp2(3);
    const std::string previous = file_contents(form_->BackupFilePath());
    const int base = form_->BackupBaseCount;
    add_layer("second");
    for (const platform::write_step step : testing_support::kWriteSteps) {
        testing_support::WriteFaultAt fault(step);
        form_->DataSaveToBackUp2(3);
        EXPECT_EQ(file_contents(form_->BackupFilePath()), previous)
            << testing_support::write_step_name(step);
        EXPECT_EQ(form_->BackupBaseCount, base);
        EXPECT_EQ(shell_.services.messages().back().text, form_->Messages->GetMessage(1010));
    }
}

TEST_F(Backups, ChangesBelowTheThresholdWriteNoBackup) {
    form_->Settings.BackupCheckCount = 5; // counts as 10
    form_->DataSaveToBackUp2(1);
    EXPECT_EQ(form_->BackupBaseCount, 0);
    form_->DataSaveToBackUp2(2);
    EXPECT_FALSE(fs::exists(form_->BackupFilePath()));
    form_->Settings.BackupExe = 0;
    form_->DataSaveToBackUp2(3);
    EXPECT_TRUE(fs::exists(form_->BackupFilePath())) << "a failed command always writes one";
}

} // namespace
