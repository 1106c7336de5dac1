#include "app/gerber_file_reading.h"

#include <filesystem>

#include <QCoreApplication>

#include "Utils/gerber274x.h"
#include "app/commands/command_context.h"
#include "app/progress_window.h"

void CopyNumberFormat(const cutils::TGerber274Param& source, cutils::TGerber274Param& target) {
    target.fs_given = source.fs_given;
    target.zero_omission = source.zero_omission;
    target.absolute = source.absolute;
    target.n_digits = source.n_digits;
    target.g_digits = source.g_digits;
    target.d_digits = source.d_digits;
    target.m_digits = source.m_digits;
    target.digits_given = source.digits_given;
    target.x_int_digits = source.x_int_digits;
    target.x_dec_digits = source.x_dec_digits;
    target.y_int_digits = source.y_int_digits;
    target.y_dec_digits = source.y_dec_digits;
}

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
