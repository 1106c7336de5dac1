#include "app/commands/files/document_backup.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <vector>

#include "app/commands/document_file_commands.h"
#include "app/document_header.h"
#include "app/file_command_guards.h"
#include "mware/document_file.h"
#include "mware/snapshot_refill.h"
#include "platform/file_io.h"
#include "platform/folders.h"

namespace {

constexpr const char* kBackupFolder = "Temp";
constexpr const char* kBackupName = "BackUp.vlb";
// The weight (objects and outline vertices, times the copies) of a group move or copy from
// which the document is backed up before it changes.
constexpr long long kGroupBackupWeight = 2000;
constexpr int kLeastBackupStep = 10;

} // namespace

std::string DocumentBackup::FilePath() const {
    return platform::join_path(platform::join_path(context_.data_folder, kBackupFolder),
                               kBackupName);
}

int DocumentBackup::ElementCount() const {
    return mware::CountLiveElements(context_.database);
}

bool DocumentBackup::WriteFile() {
    const std::string path = FilePath();
    // The backup replaces the previous one through a temporary file, so a failed write keeps
    // the previous backup.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!platform::make_directories(folder) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
        context_.user.ShowTableMessage(1063);
        return false;
    }
    TWaitCursor wait;
    context_.database.SelectProcessModel(false);
    int result = mware::save_write_error;
    try {
        result = mware::SaveDocumentFile(path, MakeDocumentHeader(true), context_.database);
    } catch (const std::exception&) {
        result = mware::save_write_error;
    }
    if (result != mware::save_ok) {
        context_.user.ShowTableMessage(1010);
        return false;
    }
    return true;
}

void DocumentBackup::AfterChange(int mode) {
    if (mode == 0) {
        base_count_ = 0;
        return;
    }
    if (mode != 3 && context_.settings.BackupExe != 1)
        return;
    const int count = ElementCount();
    if (mode == 1) {
        base_count_ = count;
        return;
    }
    if (mode != 3) {
        const int threshold = std::max(context_.settings.BackupCheckCount, kLeastBackupStep);
        if (std::abs(count - base_count_) < threshold)
            return;
    }
    if (WriteFile())
        base_count_ = count;
}

bool DocumentBackup::GroupChangeWeighsEnough(int copies, bool target_list) const {
    mware::mware_basis& database = context_.database;
    const auto& list = target_list ? database.target_geoms : database.selected_geoms;
    long long weight = static_cast<long long>(list.size()) * copies;
    // Many objects, many copies or long outlines make the change large; the walk stops as
    // soon as that is known, so a huge selection is not walked through.
    for (std::size_t i = 0; i < list.size() && weight < kGroupBackupWeight; ++i) {
        std::vector<cutils::TGeomStructure1> paths;
        if (!database.GetSelectedPaths(i, false, paths, target_list) || paths.empty())
            continue;
        weight += (static_cast<long long>(paths.front().third.vertices.size()) - 2) * copies;
    }
    return weight >= kGroupBackupWeight;
}

void DocumentBackup::BeforeGroupChange(int copies, bool target_list) {
    if (GroupChangeWeighsEnough(copies, target_list))
        WriteFile();
}

void DocumentBackup::RestoreLeftBackup() {
    const std::string path = FilePath();
    if (!platform::file_exists(path))
        return;
    const bool restored = documents_.ReplaceDocumentFromFile(path);
    std::remove(path.c_str());
    if (!restored)
        return;
    // Named after the backup, the restored document counts as changed and is saved under a
    // name the user gives.
    context_.files.MarkDocumentLoaded();
    context_.user.ShowTableMessage(1091);
}
