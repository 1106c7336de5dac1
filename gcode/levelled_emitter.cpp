#include "gcode/levelled_emitter.h"

#include "gcode/number_text.h"
#include "usrcl/math/pi.h"

#include <cmath>

namespace gcode {

namespace geo = usrcl::geometric;

TLevelledEmitter::TLevelledEmitter(TProgramEmitter& emit, const mware::height_map* map)
    : emit_(emit), map_(map), top_(map ? map->highest() : 0.0) {}

void TLevelledEmitter::Rapid(std::optional<double> x, std::optional<double> y,
                             std::optional<double> z) {
    if (!map_) {
        emit_.Rapid(x, y, z);
        return;
    }
    if (z)
        z_ = RoundedValue(*z);
    emit_.Rapid(x, y, z ? std::optional<double>(*z + top_) : std::nullopt);
}

mware::path_point TLevelledEmitter::Here(const mware::path_point& to) const {
    return {emit_.X().value_or(to.x), emit_.Y().value_or(to.y), z_.value_or(to.z)};
}

void TLevelledEmitter::Cut(std::optional<double> x, std::optional<double> y,
                           std::optional<double> z, double feed) {
    if (!map_) {
        emit_.Cut(x, y, z, feed);
        return;
    }
    mware::path_move move;
    move.to = {x.value_or(emit_.X().value_or(0.0)), y.value_or(emit_.Y().value_or(0.0)),
               z.value_or(z_.value_or(0.0))};
    CutLevelled(move, feed);
}

void TLevelledEmitter::Arc(double x, double y, double cx, double cy, bool clockwise, double feed) {
    if (!map_) {
        emit_.Arc(x, y, cx, cy, clockwise, feed);
        return;
    }
    mware::path_move move;
    move.to = {x, y, z_.value_or(0.0)};
    const mware::path_point from = Here(move.to);
    const double radius = std::hypot(from.x - cx, from.y - cy);
    const double a0 = std::atan2(from.y - cy, from.x - cx);
    double a1 = std::atan2(y - cy, x - cx);
    // The sweep in the arc's sense; an end on the start is a full turn.
    if (clockwise)
        while (a1 >= a0)
            a1 -= usrcl::math::kTwoPi;
    else
        while (a1 <= a0)
            a1 += usrcl::math::kTwoPi;
    move.arc = geo::darc2(geo::dpoint2(cx, cy), radius, a0, a1, geo::dpoint2(from.x, from.y),
                          geo::dpoint2(x, y));
    CutLevelled(move, feed);
}

void TLevelledEmitter::CutLevelled(const mware::path_move& move, double feed) {
    mware::machining_path path;
    path.start = Here(move.to);
    path.moves.push_back(move);
    mware::machining_path levelled;
    // The map was checked whole and the writer's coordinates are numbers: the levelling
    // cannot refuse; were it to, the cut still follows the surface at its end.
    if (mware::apply_height_map(*map_, path, {}, levelled)) {
        const double surface = map_->height_at(move.to.x, move.to.y);
        emit_.Cut(move.to.x, move.to.y, move.to.z + surface, feed);
    } else {
        for (const mware::path_move& piece : levelled.moves)
            emit_.Cut(piece.to.x, piece.to.y, piece.to.z, feed);
    }
    z_ = RoundedValue(move.to.z);
}

} // namespace gcode
