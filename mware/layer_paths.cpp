#include "mware/layer_paths.h"

#include "usrcl/io/get_geoms.h"

namespace mware {

std::vector<cutils::TGeomStructure1> LayerPathTriples(const mware_basis& database, int board_handle,
                                                      int layer_handle) {
    std::vector<cutils::TGeomStructure1> triples;
    mware::patterns_type patterns;
    int elements = 0;
    if (!database.CopyLayerPatterns(board_handle, layer_handle, patterns, elements))
        return triples;
    std::vector<cutils::TutilsPath> paths;
    for (const auto& pattern : patterns) {
        paths.clear();
        if (!mware::get_geoms(pattern.figure(), paths))
            continue;
        for (const cutils::TutilsPath& path : paths)
            triples.emplace_back(static_cast<int>(pattern.pen_index()), pattern.prop().IsClosed(),
                                 path);
    }
    return triples;
}

} // namespace mware
