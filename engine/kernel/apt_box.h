#pragma once

// The area an aperture covers about its flash point, and the end circles of an oblong.

#include "engine/element/apt_record.h"
#include "engine/element/elem_records.h"

#include <cstdint>

// The box the aperture covers around the origin, from its half sizes. The angle is applied to
// squares, rectangles and oblongs, which are drawn turned by it; other types give their unturned
// box. A null record or an unknown type gives the zero box; a null out does nothing.
void apt_box(const apt_t* apt, box_t* out);

// The centres of the two end circles of an oblong about (cx, cy): along x when it is at least as
// wide as high, else along y, then turned by the aperture's angle. Any other type, or a null
// record, gives the centre twice. Null outputs are skipped.
void apt_oblong_ends(const apt_t* apt, double cx, double cy, pt_t* first, pt_t* second);
