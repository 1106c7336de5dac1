#pragma once

// Aperture tables by D-code: the display names of aperture kinds and the merging of a loaded
// table into a stored one. The aperture record is the application's; these helpers use only its
// D-code `number` and its `kind` (0 no aperture defined, 1 polygon, 2 circle, 3 rectangle,
// 4 oblong, 5 macro) and copy records whole.

#include <string>
#include <vector>

namespace usrcl::io {

inline std::string ApertureKindName(int kind) {
    static const char* const names[] = {"No Aperture defined", "Polygon", "Circle",
                                        "Rectangle",           "Oblong",  "Macro"};
    return kind >= 0 && kind <= 5 ? names[kind] : "";
}

// `out` becomes the base table with each entry replaced by the first defined aperture of the
// incoming table with the same D-code, followed by the incoming entries left over. The used
// entries are taken out of `incoming`.
template <class Aperture>
void MergeApertureTables(const std::vector<Aperture>& base, std::vector<Aperture>& incoming,
                         std::vector<Aperture>& out) {
    out.clear();
    for (const Aperture& b : base) {
        auto it = incoming.begin();
        while (it != incoming.end() && !(it->number == b.number && it->kind != 0))
            ++it;
        if (it == incoming.end()) {
            out.push_back(b);
        } else {
            out.push_back(*it);
            incoming.erase(it);
        }
    }
    out.insert(out.end(), incoming.begin(), incoming.end());
}

// The same merge into `table` itself; `incoming` stays as it is.
template <class Aperture>
void UpdateApertureTable(std::vector<Aperture>& table, const std::vector<Aperture>& incoming) {
    std::vector<Aperture> rest(incoming);
    std::vector<Aperture> merged;
    MergeApertureTables(table, rest, merged);
    table.swap(merged);
}

} // namespace usrcl::io
