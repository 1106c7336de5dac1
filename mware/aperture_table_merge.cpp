#include "mware/aperture_table_merge.h"

#include <algorithm>

namespace mware {

namespace {

// The first D code a written Gerber file defines.
constexpr int kFirstDCode = 10;

const cutils::TGBMacroAperture* macro_named(const cutils::macro_table& macros,
                                            const std::string& name) {
    const auto found = std::find_if(macros.begin(), macros.end(),
                                    [&](const cutils::TGBMacroAperture& m) { return m.name == name; });
    return found == macros.end() ? nullptr : &*found;
}

} // namespace

bool SameApertureShape(const cutils::TAperture& a, const cutils::TAperture& b) {
    return a.kind == b.kind && a.size1 == b.size1 && a.size2 == b.size2 &&
           a.vertices == b.vertices && a.hole1 == b.hole1 && a.hole2 == b.hole2 &&
           a.macro_name == b.macro_name && a.parameters == b.parameters;
}

bool MergeApertureTable(std::vector<cutils::TAperture>& table, cutils::macro_table& macros,
                        const std::vector<cutils::TAperture>& file_apertures,
                        const cutils::macro_table& file_macros, std::vector<int>& place) {
    // The macros first: a clash changes nothing.
    cutils::macro_table merged_macros = macros;
    for (const cutils::TAperture& aperture : file_apertures) {
        if (aperture.macro_name.empty())
            continue;
        const cutils::TGBMacroAperture* own = macro_named(file_macros, aperture.macro_name);
        if (!own)
            continue; // the aperture carries its evaluated outline without a definition
        if (const cutils::TGBMacroAperture* kept = macro_named(merged_macros, own->name)) {
            if (kept->lines != own->lines)
                return false;
        } else {
            merged_macros.push_back(*own);
        }
    }
    std::vector<cutils::TAperture> merged = table;
    std::vector<int> places(file_apertures.size(), -1);
    int next_number = kFirstDCode;
    for (const cutils::TAperture& a : merged)
        next_number = std::max(next_number, a.number + 1);
    for (std::size_t k = 0; k < file_apertures.size(); ++k) {
        const auto found = std::find_if(merged.begin(), merged.end(), [&](const auto& a) {
            return SameApertureShape(a, file_apertures[k]);
        });
        if (found != merged.end()) {
            places[k] = static_cast<int>(found - merged.begin());
            continue;
        }
        merged.push_back(file_apertures[k]);
        merged.back().number = next_number++;
        places[k] = static_cast<int>(merged.size()) - 1;
    }
    table = std::move(merged);
    macros = std::move(merged_macros);
    place = std::move(places);
    return true;
}

} // namespace mware
