#include "app/gerber_file_reading.h"

#include <filesystem>

#include <QCoreApplication>

#include "Utils/gerber274x.h"
#include "app/commands/command_context.h"
#include "app/progress_window.h"

namespace {

// Every macro aperture gets its own copy of its macro, named "D" + number + macro name, so
// that converting the copy for the aperture's sizes leaves the other apertures' sizes alone.
void give_macro_copies(std::vector<cutils::TAperture>& apertures, cutils::macro_table& macros) {
    for (cutils::TAperture& aperture : apertures) {
        if (aperture.kind != cutils::apMacro)
            continue;
        cutils::TGBMacroAperture copy;
        const std::size_t count = macros.size();
        for (std::size_t k = 0; k < count; ++k) {
            if (macros[k].name != aperture.macro_name)
                continue;
            aperture.macro_name = "D" + std::to_string(aperture.number) + aperture.macro_name;
            copy.name = aperture.macro_name;
            copy.lines = macros[k].lines;
        }
        macros.push_back(copy);
    }
}

} // namespace

void ScaleApertureSizes(std::vector<cutils::TAperture>& apertures, double factor) {
    for (cutils::TAperture& a : apertures) {
        a.size1 *= factor;
        if (a.kind != cutils::apPolygon)
            a.size2 *= factor;
        a.hole1 *= factor;
        a.hole2 *= factor;
        if (a.kind == cutils::apMacro)
            for (double& value : a.parameters)
                value *= factor;
    }
}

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
    data.CompleteApertures(1.0, apertures);
    param = data.Param();
    cutils::macro_table macros = data.Macros();

    if (param.mo_given && param.inch && param.ad_given) {
        ScaleApertureSizes(apertures, cutils::kMillimetresPerInch);
        give_macro_copies(apertures, macros);
        for (cutils::TGBMacroAperture& macro : macros) {
            for (std::string& line : macro.lines) {
                std::string converted;
                if (!cutils::TGerber274x::ScaleMacroLine(line, converted,
                                                         cutils::kMillimetresPerInch)) {
                    data.Reset();
                    return false;
                }
                line = converted;
            }
        }
    }
    data.SetMacros(macros);
    return true;
}
