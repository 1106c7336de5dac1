#include "mware/gerber_layer_reading.h"

#include "Utils/gerber274x.h"
#include "Utils/inch_factor.h"

namespace mware {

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

// A file that states no unit is millimetre data when at least this share of its coordinate
// steps end in two digits between 0 and the threshold, else inch data.
constexpr double kSmallStepThreshold = 50.0;
constexpr double kInchStepRatio = 0.4;

} // namespace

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

bool TakeGerberApertures(cutils::TGerber274x& data, cutils::TGerber274Param& param,
                         std::vector<cutils::TAperture>& apertures) {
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

void CompleteNumberFormat(cutils::TGerber274Param& format, const cutils::TGerber274x& data,
                          const cutils::TGerber274Param& default_format, bool& carries_format) {
    carries_format = false;
    if (!format.fs_given)
        CopyNumberFormat(default_format, format);
    else if (format.digits_given) {
        carries_format = true;
        return;
    }
    const double ratio = data.SmallStepRatio(kSmallStepThreshold);
    if (ratio != 0.0 && !format.mo_given)
        format.inch = ratio < kInchStepRatio;
}

std::vector<cutils::TAperture> MergeApertureTables(const std::vector<cutils::TAperture>& base,
                                                   std::vector<cutils::TAperture> second) {
    std::vector<cutils::TAperture> out;
    out.reserve(base.size() + second.size());
    for (const cutils::TAperture& aperture : base) {
        out.push_back(aperture);
        for (auto it = second.begin(); it != second.end(); ++it) {
            if (it->number == aperture.number && it->kind != cutils::apNone) {
                second.erase(it);
                break;
            }
        }
    }
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

TGerberFigures BuildGerberFigures(cutils::TGerber274x& data, const cutils::TGerber274Param& format,
                                  const std::vector<cutils::TAperture>& apertures,
                                  const std::function<void()>& between) {
    TGerberFigures figures;
    data.SetParam(format);
    data.SetApertures(apertures);
    data.ConvertGData();
    if (between)
        between();
    data.BuildGeometry(format.inch ? cutils::kMillimetresPerInch : 1.0, figures.lists,
                       figures.pairs, true);
    return figures;
}

} // namespace mware
