// The conversion factors of other CAD systems' lists and the choice of their readers.

#include "mware/aperture_list_dispatch.h"

#include "Utils/aperture_lists.h"
#include "Utils/stringutils.h"

#include "usrcl/io/utils_geom.h"

#include "platform/sysutils.h"

#include <cmath>

namespace mware {

namespace {

using Request = cutils::TutilsTriple<std::string, std::string, std::string>;

bool known_cad(int cad) {
    return cad >= 0 && cad < cutils::kOtherCadCount;
}

// The reader of the system and list kind; exceptions pass on.
void read_list(const std::string& list_file, int cad, double factor, bool aperture_list,
               std::vector<cutils::TAperture>& table) {
    if (aperture_list)
        cutils::read_aperture_list(cad, list_file, factor, table);
    else
        cutils::read_drill_list(cad, list_file, factor, table);
}

} // namespace

bool ReadConvUnit(const std::string& settings_file, int cad, double& factor) {
    std::vector<Request> requests;
    if (known_cad(cad))
        requests.emplace_back(cutils::other_cad_section(cad), "CONVUNIT", "");
    cutils::ReadIniTriples(settings_file, requests);
    if (requests.empty())
        return true;
    const Request& r = requests.front();
    if (r.second != "CONVUNIT" || r.third.empty())
        return false;
    double value = 0.0;
    if (!TryStrToFloat(r.third, value) || !std::isfinite(value))
        return false;
    factor = value;
    return true;
}

int ReadOtherCadList(const std::string& list_file, int cad, const std::string& settings_file,
                     bool aperture_list, std::vector<cutils::TAperture>& table) {
    double factor = 0.0;
    if (!ReadConvUnit(settings_file, cad, factor))
        return kListNoFactor;
    if (!known_cad(cad))
        return kListRead;
    try {
        read_list(list_file, cad, factor, aperture_list, table);
    } catch (...) {
        return kListReadFailed;
    }
    return kListRead;
}

int DetectOtherCadList(const std::string& list_file, const std::string& settings_file,
                       bool aperture_list, std::vector<cutils::TAperture>& table) {
    static const int aperture_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    static const int drill_order[] = {0, 8, 4, 5, 6, 7, 1, 2, 3, 12, 13, 9, 11, 10};
    const int* order = aperture_list ? aperture_order : drill_order;
    const int count = aperture_list ? 15 : 14;
    for (int k = 0; k < count; ++k) {
        const int cad = order[k];
        double factor = 0.0;
        if (!ReadConvUnit(settings_file, cad, factor))
            return kDetectNoFactor;
        try {
            read_list(list_file, cad, factor, aperture_list, table);
        } catch (...) {
            continue;
        }
        if (!table.empty())
            return cad;
    }
    return kDetectNone;
}

} // namespace mware
