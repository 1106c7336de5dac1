#pragma once

// The motion of a program levelled by a height map: the writer gives its moves with Z
// relative to the board's surface (0 on the copper), as it always does, and this passes them
// to the emitter with the surface added. A cutting move, line or arc, goes through the one
// levelling function (mware::apply_height_map): cut into pieces at the grid lines and where
// the surface bows, each piece's end at the chosen depth below the surface there, arcs as
// chords. A rapid is lifted by the map's highest point instead, since it travels straight over
// whatever lies between its ends. Without a map every move passes unchanged.
//
// The position it answers (X, Y, Z) is the writer's: Z relative to the surface.

#include "gcode/program_emitter.h"
#include "mware/height_map_apply.h"

#include <optional>

namespace gcode {

class TLevelledEmitter {
public:
    // The map, when given, must have every point measured and outlive the emitter.
    TLevelledEmitter(TProgramEmitter& emit, const mware::height_map* map);

    void Rapid(std::optional<double> x, std::optional<double> y, std::optional<double> z);
    void Cut(std::optional<double> x, std::optional<double> y, std::optional<double> z,
             double feed);
    void Arc(double x, double y, double cx, double cy, bool clockwise, double feed);

    std::optional<double> X() const { return emit_.X(); }
    std::optional<double> Y() const { return emit_.Y(); }
    std::optional<double> Z() const { return map_ ? z_ : emit_.Z(); }
    bool At(double x, double y) const { return emit_.At(x, y); }

private:
    // Where the head is (relative Z); an axis not yet set is taken from `to`.
    mware::path_point Here(const mware::path_point& to) const;
    // Cuts along the levelled pieces of the move from here.
    void CutLevelled(const mware::path_move& move, double feed);

    TProgramEmitter& emit_;
    const mware::height_map* map_;
    double top_ = 0;          // the map's highest point: what rapids are lifted by
    std::optional<double> z_; // relative Z, rounded as the emitter rounds
};

} // namespace gcode
