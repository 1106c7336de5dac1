// Backups of the document: written after large changes and failed commands, kept whole when a
// write fails, and restored at the next start as a changed document that asks for a name.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/commands/files/file_commands.h"
#include "mware/document_file.h"
#include "mware/snapshot_refill.h"
#include "platform/dialogs/dialogs.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/file_contents.h"
#include "support/write_faults.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_contents;

// Exercises the two ways a backup gets written and the restore that follows. DataSaveToBackUp
// weighs the selected objects before a group change, while DataSaveToBackUp2 takes the outcome of
// a command and counts changes against a base. Both write to BackupFilePath, and a second window
// made from the same shell finds that file in FirstShow, which is how the tests play the next
// start. The helpers work on whatever window form_ holds, so a test that moves the restored window
// into form_ can use them on the restored document.
class Backups : public StartedWindowTest {
protected:
    int add_layer(const std::string& name) {
        int layer = 0;
        const int board = form_->CadBasis.Props().boards.front().handle;
        EXPECT_TRUE(form_->CadBasis.AddLayerToBoard(board, name, layer));
        return layer;
    }
    std::vector<std::string> layer_names() {
        mware::RefillSnapshot(form_->CadBasis);
        std::vector<std::string> names;
        for (const auto& board : form_->CadBasis.Props().boards)
            for (const auto& layer : board.layer_props)
                names.push_back(layer.name);
        return names;
    }

    // `count` open chains of `vertices` points each on a fresh layer, all selected.
    void select_chains(int count, int vertices) {
        const int board = form_->CadBasis.Props().boards.front().handle;
        // A fresh layer on each call keeps the chains of earlier cases out of the selection made
        // below.
        const int layer = add_layer("group");
        for (int c = 0; c < count; ++c) {
            std::vector<std::pair<double, double>> points;
            // The y value swings between c and c + 0.5, so neighbouring segments do not line up
            // and no chain touches the next one, which starts at c + 1.
            for (int v = 0; v < vertices; ++v)
                points.emplace_back(v, c + (v % 2) * 0.5);
            ASSERT_TRUE(form_->CadBasis.AddOpenPolyline(board, layer, points, -1));
        }
        // The selection of the previous case would otherwise be counted too, and the weight
        // depends on the number of selected objects.
        form_->CadBasis.ClearSelectedGeoms();
        form_->CadBasis.SelectAllGeoms(board, layer);
        ASSERT_EQ(form_->CadBasis.selected_geoms.size(), static_cast<std::size_t>(count));
    }

    testing_support::ScriptedFileChooser files_;
};

TEST_F(Backups, AGroupChangeIsBackedUpByItsWeightWhetherBackupsAreOnOrNot) {
    // With backups switched off, a file that still appears shows that the group backup does not
    // depend on this setting.
    form_->Settings.BackupExe = 0;
    struct Case {
        int objects, vertices, copies;
        bool written;
    };
    // Weight: objects x copies, plus (vertices of the first path - 2) x copies per object.
    const Case cases[] = {
        {1, 2, 1, false},    // one short line moved
        {10, 2, 199, false}, // 1990
        {10, 2, 200, true},  // 2000 before any outline is looked at
        {4, 500, 1, false},  // 4 + 4 x 498 = 1996
        {5, 500, 1, true},   // 5 + 5 x 498
        {3, 600, 1, false},  // 3 + 3 x 598 = 1797
    };
    for (const Case& c : cases) {
        // A file left by an earlier case would make a case that writes nothing look as if it had.
        std::filesystem::remove(form_->BackupFilePath());
        select_chains(c.objects, c.vertices);
        // Read after the chains are added, so that a difference can come from the backup call
        // alone.
        const int base = form_->Registry->Family<FileCommands>().Backup.BaseCount();
        // Reaching 2000 is enough to write. Two-vertex lines add nothing for their outline, so 10
        // x 200 gives exactly 2000, while five chains of 500 vertices give 5 + 5 x 498 = 2495.
        form_->DataSaveToBackUp(c.copies);
        EXPECT_EQ(fs::exists(form_->BackupFilePath()), c.written)
            << c.objects << " objects of " << c.vertices << " vertices, " << c.copies << " copies";
        EXPECT_EQ(form_->Registry->Family<FileCommands>().Backup.BaseCount(), base)
            << "the group backup leaves the base alone";
    }
}

TEST_F(Backups, TheGroupBackupHoldsTheDocumentBeforeTheChange) {
    // One chain weighs 1 + 2098 = 2099, so a single copy is enough for a backup.
    select_chains(1, 2100);
    form_->DataSaveToBackUp(1);
    ASSERT_TRUE(fs::exists(form_->BackupFilePath()));
    const int elements = form_->Registry->Family<FileCommands>().Backup.ElementCount();
    // Makes sure the long chain is part of the count, so the comparison with the restored window
    // is about real content.
    ASSERT_GT(elements, 2000);
    auto restored = shell_.NewWindow();
    ASSERT_TRUE(restored->FirstShow());
    EXPECT_EQ(restored->Registry->Family<FileCommands>().Backup.ElementCount(), elements);
}

TEST_F(Backups, ABackupComesBackAsAChangedDocumentThatAsksForAName) {
    add_layer("kept work");
    const std::vector<std::string> names = layer_names();
    // The value 3 stands for a failed command and writes a backup however few changes there are.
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
    // From here on layer_names and the checks read the restored window. The messages belong to the
    // shell, so those of the new window are found in the same list.
    form_ = std::move(next);
    EXPECT_EQ(layer_names(), names);
    EXPECT_FALSE(fs::exists(backup)) << "the restore deletes the backup";
    EXPECT_EQ(form_->DocumentPath, backup);
    EXPECT_TRUE(form_->DocumentChanged());
    EXPECT_EQ(shell_.services.messages().back().text, form_->Messages->GetMessage(1091));
    EXPECT_EQ(form_->RecentFiles.Entries().front(), backup);

    // Save asks for a name, as the backup is no place to keep the document.
    files_.cancel();
    form_->RunAction(form_->Action("FileOut"));
    // DocumentPath is not empty at this point, so one request to the chooser shows that the save
    // did not simply reuse that path.
    EXPECT_EQ(files_.requests().size(), 1u);
}

TEST_F(Backups, ADamagedBackupIsReportedDeletedAndChangesNothing) {
    // No backup has been written yet in this test, so the folder may not exist.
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
    const int base = form_->Registry->Family<FileCommands>().Backup.BaseCount();
    // The document now differs from the saved backup, so a write that got through in spite of the
    // fault would change the file's contents.
    add_layer("second");
    for (const platform::write_step step : testing_support::kWriteSteps) {
        // The fault lasts for one pass of the loop, so the steps of a write fail one at a time,
        // each against the same earlier backup.
        testing_support::WriteFaultAt fault(step);
        form_->DataSaveToBackUp2(3);
        EXPECT_EQ(file_contents(form_->BackupFilePath()), previous)
            << testing_support::write_step_name(step);
        // An unchanged base means the changes still count as not backed up after the failure.
        EXPECT_EQ(form_->Registry->Family<FileCommands>().Backup.BaseCount(), base);
        EXPECT_EQ(shell_.services.messages().back().text, form_->Messages->GetMessage(1010));
    }
}

TEST_F(Backups, ChangesBelowTheThresholdWriteNoBackup) {
    form_->Settings.BackupCheckCount = 5; // counts as 10
    form_->DataSaveToBackUp2(1);
    EXPECT_EQ(form_->Registry->Family<FileCommands>().Backup.BaseCount(), 0);
    // Nothing has changed since the call before, so the count stays below 10 and no file appears.
    form_->DataSaveToBackUp2(2);
    EXPECT_FALSE(fs::exists(form_->BackupFilePath()));
    // Switched off before the last call, so the file can only come from the value 3.
    form_->Settings.BackupExe = 0;
    form_->DataSaveToBackUp2(3);
    EXPECT_TRUE(fs::exists(form_->BackupFilePath())) << "a failed command always writes one";
}

} // namespace
