/*
 * Recognises the records that state a unit, gives the factor between two units and applies such a
 * factor to an aperture. The aperture is changed in place, but the macro it names is not: its
 * scaled lines go into a new macro in the same table, and the aperture is pointed at that one.
 */
#include "Utils/gerber_unit_changes.h"

#include "Utils/gerber274x.h"
#include "Utils/gerber_artwork_tables.h"
#include "Utils/inch_factor.h"

#include <string>
#include <string_view>
#include <vector>

namespace cutils {

bool RecordStatesUnit(const TGerberData& record, bool& inch) {
    if (record.kind == gkG70 || record.kind == gkG71) {
        inch = record.kind == gkG70;
        return true;
    }
    const std::string_view text = record.text.view();
    // On false, inch keeps the value the caller passed in.
    if (record.kind != gkParameter || text.substr(0, 2) != "MO")
        return false;
    inch = text == "MOIN"; // anything else is read as millimetres
    return true;
}

double UnitChangeRatio(bool in_force_inch, bool file_inch) {
    if (in_force_inch == file_inch)
        return 1.0;
    // An aperture of 0.1 read in inches for a millimetre file becomes 0.1 * 25.4 = 2.54.
    return in_force_inch ? kMillimetresPerInch : 1.0 / kMillimetresPerInch;
}

bool BringApertureToFileUnit(TAperture& aperture, double ratio, macro_table& macros) {
    std::vector<TAperture> one{aperture};
    ScaleApertureSizes(one, ratio);
    aperture = one.front();
    for (TMacroPolygon<double>& polygon : aperture.polygons)
        for (TPolygonPoint<double>& point : polygon.points) {
            point.x *= ratio;
            point.y *= ratio;
            point.radius *= ratio;
        }
    if (aperture.kind != apMacro)
        return true;
    // The last macro of the name is the one the definition evaluated last.
    const TGBMacroAperture* source = nullptr;
    for (const TGBMacroAperture& macro : macros)
        if (macro.name == aperture.macro_name)
            source = &macro;
    // Aperture 12 on macro BOX gets D12BOX, so other apertures using BOX keep its unscaled lines.
    TGBMacroAperture copy("D" + std::to_string(aperture.number) + aperture.macro_name);
    if (source)
        for (const std::string& line : source->lines) {
            std::string scaled;
            if (!TGerber274x::ScaleMacroLine(line, scaled, ratio))
                return false;
            copy.lines.push_back(scaled);
        }
    aperture.macro_name = copy.name;
    // source points into macros, so the table grows only after its last use.
    macros.push_back(std::move(copy));
    return true;
}

} // namespace cutils
