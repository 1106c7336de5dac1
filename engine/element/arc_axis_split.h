#pragma once

// Cutting an arc at the axis angles so that every piece stays within one quadrant or one half
// of its circle, and the lowest and highest points of an arc. Cut points on the axes are exact
// (no trigonometry), so neighbouring pieces agree to the last digit.
//
// Each split keeps its pieces (at most 5) in a static array of its own, valid until the next
// call of the same split.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Pieces between the multiples of pi/2; a closed arc gives the four quarters from (cx + r, cy).
// A null count or arc gives 0xF001.
[[nodiscard]] int32_t arc_split_quadrants(const arc_t* arc, int32_t* count, arc_t** out);
// Pieces between 0 and pi (halves above and below the x axis through the centre).
[[nodiscard]] int32_t arc_split_halves_x(const arc_t* arc, int32_t* count, arc_t** out);
// Pieces between pi/2 and 3pi/2 (left and right halves).
[[nodiscard]] int32_t arc_split_halves_y(const arc_t* arc, int32_t* count, arc_t** out);
// The bottom (top) of the circle when the sweep passes it, else the lower (higher) end.
void arc_lowest_point(const arc_t* arc, pt_t* out);
void arc_highest_point(const arc_t* arc, pt_t* out);
// Recomputes radius, angles and middle point from the ends, centre and direction.
[[nodiscard]] int32_t arc_rebuild(arc_t* arc);
// A static point holding the middle point of a rebuilt copy, or null for a null arc.
void arc_rebuilt_mid(const arc_t* arc, pt_t** out);
