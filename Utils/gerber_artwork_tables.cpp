#include "Utils/gerber_artwork_tables.h"

#include "Utils/gerber274x.h"
#include "Utils/inch_factor.h"

#include <string>

namespace cutils {

namespace {

// Every macro aperture gets its own copy of its macro, so that an aperture's macro can be
// changed for it alone (the aperture dialogs do) without changing the others' sizes.
void give_macro_copies(std::vector<TAperture>& apertures, macro_table& macros) {
    for (TAperture& aperture : apertures) {
        if (aperture.kind != apMacro)
            continue;
        TGBMacroAperture copy;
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

void ScaleApertureSizes(std::vector<TAperture>& apertures, double factor) {
    for (TAperture& a : apertures) {
        a.size1 *= factor;
        if (a.kind != apPolygon)
            a.size2 *= factor;
        a.hole1 *= factor;
        a.hole2 *= factor;
    }
}

bool ConvertInchArtwork(std::vector<TAperture>& apertures, macro_table& macros) {
    ScaleApertureSizes(apertures, kMillimetresPerInch);
    give_macro_copies(apertures, macros);
    for (TGBMacroAperture& macro : macros) {
        for (std::string& line : macro.lines) {
            std::string converted;
            if (!TGerber274x::ScaleMacroLine(line, converted, kMillimetresPerInch))
                return false;
            line = converted;
        }
    }
    return true;
}

bool TakeArtworkTables(TGerber274x& data, TGerber274Param& param,
                       std::vector<TAperture>& apertures) {
    data.CompleteApertures(1.0, apertures);
    param = data.Param();
    macro_table macros = data.Macros();
    if (param.mo_given && param.inch && param.ad_given && !ConvertInchArtwork(apertures, macros))
        return false;
    data.SetMacros(macros);
    return true;
}

bool TakeDecidedUnit(const TGerber274Param& read, bool inch, std::vector<TAperture>& apertures,
                     macro_table& macros) {
    if (read.mo_given || !inch || !read.ad_given)
        return true;
    return ConvertInchArtwork(apertures, macros);
}

void BuildArtworkFigures(TGerber274x& data, const TGerber274Param& format,
                         const std::vector<TAperture>& apertures,
                         std::vector<TGeometricDatasComposite>& lists,
                         std::vector<TRegionPair>& pairs, const std::function<void()>& between) {
    data.SetParam(format);
    data.SetApertures(apertures);
    data.ConvertGData();
    if (between)
        between();
    data.BuildGeometry(MillimetreFactor(format.inch), lists, pairs, true);
}

} // namespace cutils
