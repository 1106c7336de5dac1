#pragma once

// Closed outlines of the parametric apertures of the engine's own aperture files: thermal
// reliefs with round or square outer and inner boundaries, the offset (pinwheel) thermal, the
// cut round (a disc with two flat sides) and frames, square or rectangular borders cut by gaps.
// The outlines are loops of lines and arcs about the origin; the caller turns, moves and stores
// them as path items of a shape.
//
// Sizes are millimetres, the gap direction degrees. Gaps (spokes) are `d3` wide; gap i of a
// thermal runs in the direction angle + i * 360 / spokes. Frames take 1, 2 or else 4 gaps: across
// the sides on the axes, or, with an angle, cutting the corners along the diagonals.

#include <cstdint>

struct loops_t;

enum : int32_t {
    APT_GEOM_ROUND_THERMAL = 2,        // round outer d0, round inner d1
    APT_GEOM_SQUARE_THERMAL = 3,       // square outer d0, square inner d1
    APT_GEOM_SQUARE_FRAME = 4,         // square border: outer side d0, inner side d1
    APT_GEOM_SQUARE_ROUND_THERMAL = 5, // square outer d0, round inner d1
    APT_GEOM_RECT_FRAME = 6,           // rectangular border d0 x d1, d2 wide
    APT_GEOM_RECT_FRAME2 = 7,          // the same, asking more room of four turned gaps
    APT_GEOM_ROUND_SQUARE_THERMAL = 8, // round outer d0, square inner d1
    APT_GEOM_OFFSET_THERMAL = 9,       // square outer d0 and inner d1, gaps shifted sideways by d2
    APT_GEOM_CUT_ROUND = 10, // disc of diameter d0 cut d1 deep on the right, d2 on the left
};

// The outline request.
struct apt_geom_t {
    int32_t kind;
    double d0;      // outer size: diameter or side
    double d1;      // inner size; right cut depth of a cut round
    double d2;      // sideways gap offset (kind 9); left cut depth (kind 10)
    double d3;      // gap width
    double angle;   // direction of the first gap, degrees
    int32_t spokes; // number of gaps; below 1 the ring is cut only on the x axis (or not at all)
};

// Every field but the kind becomes zero (null: 0xF001).
[[nodiscard]] int32_t apt_geom_clear(apt_geom_t* geom);

// Sets `out` empty (it must not hold loops: nothing is freed) and appends the loops of the
// requested kind; each thermal piece between two gaps is one loop. Proportions that leave no
// outline build nothing: the list stays empty, or for kinds 9 and 10 holds empty loops. An
// unknown kind leaves the list empty. Null argument: 0xF001.
[[nodiscard]] int32_t apt_geom_loops(const apt_geom_t* geom, loops_t* out);
