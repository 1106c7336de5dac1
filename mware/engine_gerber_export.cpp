#include "mware/engine_gerber_export.h"

#include "Utils/gerber274x.h"
#include "usrcl/io/get_geoms.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace mware {

std::vector<cutils::TGeomStructure1> EnginePathList(const patterns_type& patterns) {
    std::vector<cutils::TGeomStructure1> out;
    out.reserve(patterns.size());
    std::vector<cutils::TutilsPath> paths;
    for (const db_cad2::pattern_type& pattern : patterns) {
        const Prop_Pattern& prop = pattern.prop();
        if (prop.Kind() == 3)
            continue;
        paths.clear();
        if (!get_geoms(pattern.figure(), paths))
            continue;
        const int pen = pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
        for (cutils::TutilsPath& path : paths) {
            // The figure may not carry the polarity the pattern was loaded with.
            path.positive = path.positive && prop.IsPositive();
            path.pen_index = pen;
            out.emplace_back(pen, prop.IsClosed(), path);
        }
    }
    return out;
}

cutils::TGerber274Param EngineGerberParam(const cutils::TGerber274Param& board_param, int digits,
                                          int decimals) {
    cutils::TGerber274Param param = board_param;
    param.x_int_digits = param.y_int_digits = digits;
    param.x_dec_digits = param.y_dec_digits = decimals;
    param.inch = false;
    param.absolute = true;
    param.scale_x = param.scale_y = 1.0;
    return param;
}

bool WriteEngineGerber(const std::string& path, const TEngineGerberSource& source,
                       std::string& error) {
    cutils::TGerber274x writer;
    writer.SetApertures(*source.apertures);
    writer.SetMacros(*source.macros);
    writer.SetParam(source.param);
    writer.SetLineData(*source.paths, source.layer_name);

    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    double shift_x = source.shift_x, shift_y = source.shift_y;
    writer.WriteLines(shift_x, shift_y, out);
    writer.ClearLayers();
    out.close();
    if (!out) {
        error = path + ": the file could not be written completely";
        return false;
    }
    return true;
}

} // namespace mware
