#include "engine/raster/ring_cuts.h"

std::vector<size_t> rcut_pick(size_t count, size_t parts, const std::function<bool(size_t)>& fits) {
    std::vector<size_t> cuts;
    if (parts < 2 || count < 2)
        return cuts;
    size_t from = 1;
    for (size_t j = 1; j < parts; ++j) {
        const size_t share = j * count / parts;
        size_t at = share > from ? share : from;
        while (at + 1 < count && !fits(at))
            ++at;
        if (at + 1 >= count)
            break;
        cuts.push_back(at);
        from = at + 1;
    }
    return cuts;
}

bool rcut_corners_at(const std::vector<rtov_cell_t>& list, size_t at) {
    if (at < 1 || at + 2 >= list.size())
        return false;
    const int32_t tag = list[at].tag;
    for (size_t k = at - 1; k <= at + 2; ++k)
        if (list[k].tag != tag)
            return false;
    return list[at].x != list[at + 1].x || list[at].y != list[at + 1].y;
}

bool rcut_source_changes_at(const std::vector<rtov_cell_t>& list, size_t start, size_t at) {
    const size_t count = list.size();
    if (at < 1 || at >= count)
        return false;
    return list[(start + at - 1) % count].tag != list[(start + at) % count].tag;
}
