#include "app/gerber_file_reading.h"

#include <filesystem>

#include <QCoreApplication>

#include "Utils/gerber274x.h"
#include "app/commands/command_context.h"
#include "app/progress_window.h"

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

bool ReadGerberFile(const CommandUser& user, const std::string& path, cutils::TGerber274x& data,
                    cutils::TGerber274Param& param, std::vector<cutils::TAperture>& apertures) {
    if (!data.LoadFromFile(path, ProgressDialogCallback)) {
        data.Reset();
        return false;
    }
    if (Form12)
        Form12->SetStepText(user.CaptionText("Form12Label2", "アパーチャー情報取得中"));
    QCoreApplication::processEvents();
    if (!cutils::TakeArtworkTables(data, param, apertures)) {
        data.Reset();
        return false;
    }
    return true;
}
