#pragma once

// Initialisers of the aperture record by shape, and small accessors of its sizes.
//
// Every initialiser clears the whole record first: type, sizes, angle, both name pointers and
// the shape become zero. The names are not released (the record is taken as fresh), so a record
// that owns names is freed with apt_free before it is initialised again. A null record is
// 0xF001.

#include "engine/element/apt_record.h"

#include <cstdint>

struct pt_t;

[[nodiscard]] int32_t apt_init_round(apt_t* apt, double d);
[[nodiscard]] int32_t apt_init_square(apt_t* apt, double d);
[[nodiscard]] int32_t apt_init_target(apt_t* apt, double d);
[[nodiscard]] int32_t apt_init_octagon(apt_t* apt, double d);
[[nodiscard]] int32_t apt_init_rect(apt_t* apt, double a, double b);
[[nodiscard]] int32_t apt_init_thermal(apt_t* apt, double a, double b);
[[nodiscard]] int32_t apt_init_donut(apt_t* apt, double a, double b);
[[nodiscard]] int32_t apt_init_oblong(apt_t* apt, double a, double b);
// A custom aperture (type 9) referring to the shape; all sizes zero, no shape name.
[[nodiscard]] int32_t apt_init_custom(apt_t* apt, shape_t* shape);

// The sizes the classic types are made of: 1 for round, square, target, octagon and square
// line; 2 for rectangle, thermal, donut and oblong; 0 otherwise and for no record.
int32_t apt_dim_count(const apt_t* apt);

// The fourth and fifth sizes taken as one point: stored (null record or point: nothing) and
// read back (null record: the origin).
void apt_set_dim34(apt_t* apt, const pt_t* p);
pt_t apt_dim34(const apt_t* apt);

// 1 when a and b are both at least 1e-6 and b + 1e-6 < a < b (1 + sqrt 2) - 1e-6: an outer and
// an inner size that make a proper ring-like aperture.
int32_t apt_pair_valid(double a, double b);
