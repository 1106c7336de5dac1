#pragma once

// The signature of an element by which the pattern search matches elements: a key point, two
// sizes and an angle, chosen per kind so that equal elements in equal places have equal
// signatures (a line's angle does not depend on which way it runs).

#include "engine/element/elem_records.h"

#include <cstdint>

struct elem_sig_t {
    double x; // key point
    double y;
    double size1;
    double size2;
    double angle;
};

// Point: the point; line: midpoint, length twice, direction from its end of smaller x (of
// smaller y when the x values differ by less than 1e-6); arc: middle point, arc length, chord
// length, chord direction; circle: centre, radius twice; kinds 6 and 7: centre, height, width,
// angle; 13: position, size, text length, angle; box: centre, width, height. Other kinds: zero.
[[nodiscard]] int32_t elem_signature(const elem_t* e, elem_sig_t* out);

// The signature's routines per kind for the kernel's table (kern_kind_ops.h); `out` comes
// cleared.
namespace kind_signature {
void point(const void* data, elem_sig_t* out);
void line(const void* data, elem_sig_t* out);
void arc(const void* data, elem_sig_t* out);
void circle(const void* data, elem_sig_t* out);
void rect(const void* data, elem_sig_t* out); // both rectangle kinds
void mark(const void* data, elem_sig_t* out);
void box(const void* data, elem_sig_t* out);
} // namespace kind_signature
