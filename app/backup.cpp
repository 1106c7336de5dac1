// The backup of the document: one document file in the shared data folder's Temp folder,
// written after large changes and when a command fails, deleted by a normal end and restored
// by the next start when a failed run left it behind.

#include <QDate>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/main_window.h"
#include "mware/document_file.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"

bool DocumentModified = false;

namespace {

constexpr const char* kBackupFolder = "Temp";
constexpr const char* kBackupName = "BackUp.vlb";
constexpr const char* kCadName = "Veltris Lumora 1.0";

template <std::size_t N> void put_text(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

mware::TCadFileHeader backup_header() {
    mware::TCadFileHeader header;
    const QDate today = QDate::currentDate();
    put_text(header.cad_name, kCadName);
    put_text(header.year, today.toString("yyyy").toStdString());
    put_text(header.month, today.toString("MM").toStdString());
    put_text(header.day, today.toString("dd").toStdString());
    return header;
}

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
    mware::TProp_Cad fresh;
    CadBasis.CollectProps(fresh);
    int count = 0;
    for (const auto& board : fresh.boards)
        for (const auto& layer : board.layer_props)
            count += layer.element_count;
    return count;
}

bool TForm1::WriteBackupFile() {
    const std::string path = BackupFilePath();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (FILE* probe = std::fopen(path.c_str(), "ab")) {
        std::fclose(probe);
    } else {
        if (Messages)
            Messages->ShowMessage(1063, platform::MB_OK);
        return false;
    }
    try {
        mware::SaveDocumentFile(path, backup_header(), CadBasis);
    } catch (const std::exception&) {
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

void TForm1::DataLoadFromBackUp() {
    const std::string path = BackupFilePath();
    if (!platform::file_exists(path))
        return;
    DocumentPath = path;
    mware::TCadFileHeader header;
    int result = mware::load_read_error;
    try {
        result = mware::LoadDocumentFile(path, header, CadBasis);
    } catch (const std::exception&) {
        result = mware::load_read_error;
    }
    std::remove(path.c_str());
    const int failure_message = result == mware::load_wrong_version ? 1052
                                : result == mware::load_bad_header  ? 1054
                                : result != mware::load_ok          ? 1010
                                                                    : 0;
    if (failure_message != 0) {
        if (Messages)
            Messages->ShowMessage(failure_message, platform::MB_OK);
        return;
    }
    int undo = -1;
    int redo = -1;
    CadBasis.ForgetUndoHistory(undo, redo);
    CadBasis.CollectProps(PropCad);
    UpdateCaption();
    DocumentModified = true;
    if (Messages)
        Messages->ShowMessage(1091, platform::MB_OK);
}

bool TForm1::SaveDocumentUnderItsName() {
    // A document without a name, or one restored from the backup, needs the save dialog of the
    // document commands, which this window does not offer yet.
    if (DocumentPath.empty() || DocumentPath == BackupFilePath())
        return false;
    try {
        if (mware::SaveDocumentFile(DocumentPath, backup_header(), CadBasis) != mware::save_ok)
            return false;
    } catch (const std::exception&) {
        if (Messages)
            Messages->ShowMessage(1010, platform::MB_OK);
        return false;
    }
    CadBasis.GetUndoRedoPositions(SavedUndoPos, SavedRedoPos);
    DocumentModified = false;
    return true;
}
