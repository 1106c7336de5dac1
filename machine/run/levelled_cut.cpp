#include "machine/run/levelled_cut.h"

#include "mware/height_map_apply.h"

#include <algorithm>
#include <cmath>

namespace machine_run {

namespace {

// The steps of one piece that lies in one cell, where the surface is near enough a line.
void add_steps(const mware::height_map& map, const mware::path_point& from,
               const mware::path_point& to, std::vector<TLevelledStep>& steps) {
    const double rise = std::fabs(to.z - from.z);
    const int count = std::max(1, static_cast<int>(std::ceil(rise / kLevelledStepRise)));
    for (int i = 1; i <= count; ++i) {
        const double middle = (i - 0.5) / count, end = static_cast<double>(i) / count;
        const double mx = from.x + middle * (to.x - from.x), my = from.y + middle * (to.y - from.y);
        steps.push_back({from.x + end * (to.x - from.x), from.y + end * (to.y - from.y),
                         map.height_at(mx, my)});
    }
}

} // namespace

std::vector<TLevelledStep> LevelledCut(const mware::height_map& map, double x0, double y0,
                                       double x1, double y1) {
    mware::machining_path cut;
    cut.start = {x0, y0, 0};
    cut.moves.push_back({mware::path_move_kind::cut, {x1, y1, 0}, std::nullopt});
    mware::machining_path levelled;
    std::vector<TLevelledStep> steps;
    if (mware::apply_height_map(map, cut, {}, levelled)) {
        steps.push_back({x1, y1, map.height_at((x0 + x1) / 2, (y0 + y1) / 2)});
        return steps;
    }
    mware::path_point from = levelled.start;
    for (const mware::path_move& move : levelled.moves) {
        add_steps(map, from, move.to, steps);
        from = move.to;
    }
    // The last step ends exactly where the cut does, whatever the rounding of the pieces.
    if (!steps.empty()) {
        steps.back().x = x1;
        steps.back().y = y1;
    }
    return steps;
}

} // namespace machine_run
