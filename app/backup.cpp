// The backup of the document: one document file in the shared data folder's Temp folder,
// written after large changes and when a command fails, deleted by a normal end and restored
// by the next start when a failed run left it behind.

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/commands/document_file_commands.h"
#include "app/document_header.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "mware/document_file.h"
#include "mware/snapshot_refill.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"

bool DocumentModified = false;

namespace {

constexpr const char* kBackupFolder = "Temp";
constexpr const char* kBackupName = "BackUp.vlb";
// The weight (objects and outline vertices, times the copies) of a group move or copy from
// which the document is backed up before it changes.
constexpr long long kGroupBackupWeight = 2000;

} // namespace

std::string TForm1::BackupFilePath() const {
    return platform::join_path(platform::join_path(DataFolder, kBackupFolder), kBackupName);
}

bool TForm1::DocumentChanged() const {
    int undo = -1;
    int redo = -1;
    CadBasis.GetUndoRedoPositions(undo, redo);
    return undo != SavedUndoPos || redo != SavedRedoPos || DocumentModified;
}

int TForm1::DocumentElementCount() {
    return mware::CountLiveElements(CadBasis);
}

bool TForm1::WriteBackupFile() {
    const std::string path = BackupFilePath();
    // The backup replaces the previous one through a temporary file, so a failed write keeps
    // the previous backup.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!platform::make_directories(folder) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
        if (Messages)
            Messages->ShowMessage(1063, platform::MB_OK);
        return false;
    }
    TWaitCursor wait;
    CadBasis.SelectProcessModel(false);
    int result = mware::save_write_error;
    try {
        result = mware::SaveDocumentFile(path, MakeDocumentHeader(true), CadBasis);
    } catch (const std::exception&) {
        result = mware::save_write_error;
    }
    if (result != mware::save_ok) {
        if (Messages)
            Messages->ShowMessage(1010, platform::MB_OK);
        return false;
    }
    return true;
}

void TForm1::DataSaveToBackUp2(int mode) {
    if (mode == 0) {
        BackupBaseCount = 0;
        return;
    }
    if (mode != 3 && Settings.BackupExe != 1)
        return;
    const int count = DocumentElementCount();
    if (mode == 1) {
        BackupBaseCount = count;
        return;
    }
    if (mode != 3) {
        const int threshold = std::max(Settings.BackupCheckCount, 10);
        if (std::abs(count - BackupBaseCount) < threshold)
            return;
    }
    if (WriteBackupFile())
        BackupBaseCount = count;
}

bool TForm1::GroupChangeWeighsEnough(int copies, bool target_list) {
    const auto& list = target_list ? CadBasis.target_geoms : CadBasis.selected_geoms;
    long long weight = static_cast<long long>(list.size()) * copies;
    // Many objects, many copies or long outlines make the change large; the walk stops as
    // soon as that is known, so a huge selection is not walked through.
    for (std::size_t i = 0; i < list.size() && weight < kGroupBackupWeight; ++i) {
        std::vector<cutils::TGeomStructure1> paths;
        if (!CadBasis.GetSelectedPaths(i, false, paths, target_list) || paths.empty())
            continue;
        weight += (static_cast<long long>(paths.front().third.vertices.size()) - 2) * copies;
    }
    return weight >= kGroupBackupWeight;
}

void TForm1::DataSaveToBackUp(int copies, bool target_list) {
    if (GroupChangeWeighsEnough(copies, target_list))
        WriteBackupFile();
}

void TForm1::DataLoadFromBackUp() {
    const std::string path = BackupFilePath();
    if (!platform::file_exists(path))
        return;
    const bool restored = DocumentFiles->ReplaceDocumentFromFile(path);
    std::remove(path.c_str());
    if (!restored)
        return;
    // Named after the backup, the restored document counts as changed and is saved under a
    // name the user gives.
    DocumentModified = true;
    if (Messages)
        Messages->ShowMessage(1091, platform::MB_OK);
}
