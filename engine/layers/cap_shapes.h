#pragma once

// Shapes of custom apertures: a CUSTOM body turned item by item into flash and path items of a
// shape, and the thermal and cut-round records of the custom aperture file turned into dark
// paths through the aperture outline generator. Outlines are built about the origin; body items
// keep their own positions.

#include <cstdint>

struct cap_entry_t;
struct cbody_t;
struct citem_t;
struct shape_t;

// Every item in order. A top-level body's items stand alone; the items of a closed body (a loop
// item) append their lines and arcs to the path the loop began.
[[nodiscard]] int32_t cbody_to_shape(const cbody_t* body, shape_t* shape);
[[nodiscard]] int32_t citem_to_shape(const citem_t* item, shape_t* shape, int32_t closed);

// A THERMAL1 to THERMAL4 entry (round, offset square, square, round with a square hole; four
// gaps, on the diagonals for the square kinds) or a CUTRND entry as dark paths about the origin,
// turned by the entry's angle. The thermal kind comes from the entry or from the entry point.
[[nodiscard]] int32_t cap_thermal_shape(const cap_entry_t* entry, shape_t* shape);
[[nodiscard]] int32_t cap_thermal1_shape(const cap_entry_t* entry, shape_t* shape);
[[nodiscard]] int32_t cap_thermal2_shape(const cap_entry_t* entry, shape_t* shape);
[[nodiscard]] int32_t cap_thermal3_shape(const cap_entry_t* entry, shape_t* shape);
[[nodiscard]] int32_t cap_thermal4_shape(const cap_entry_t* entry, shape_t* shape);
[[nodiscard]] int32_t cap_cutrnd_shape(const cap_entry_t* entry, shape_t* shape);
