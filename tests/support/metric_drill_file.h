#pragma once

// Drill files for the tests and benches of the drill layer: a file of decimal millimetres, as
// KiCad writes it, read and turned into the drill layer's figures and tool table the way the
// drill load does with a three-and-three digit format.

#include "Utils/nc_drill.h"
#include "platform/user_services.h"

#include <string>
#include <vector>

namespace testing_support {

struct decoded_drill_file {
    cutils::TDrillParam param;
    std::vector<cutils::TAperture> tools; // millimetres
    std::vector<cutils::TGeometricDatasComposite> lists;
};

// False when the file cannot be read or holds no hole; its messages go to a scripted service.
inline bool decode_metric_drill_file(const std::string& file, decoded_drill_file& decoded) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    cutils::TNCDrill data;
    std::string ignored;
    if (!data.LoadFromFile(file, ignored))
        return false;
    decoded.param = data.Param();
    decoded.param.x_int_digits = decoded.param.y_int_digits = 3;
    decoded.param.x_dec_digits = decoded.param.y_dec_digits = 3;
    data.SetParam(decoded.param);
    return data.MakeDrillLayer(1.0, decoded.lists, false, true, decoded.tools) &&
           !decoded.lists.empty() && !decoded.lists.front().figures.empty();
}

} // namespace testing_support
