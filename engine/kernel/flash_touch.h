#pragma once

// Whether a round flash touches another element drawn with an aperture exactly: the gap between
// the two drawn shapes is 0 within 1e-6, neither apart nor overlapping.

#include "engine/element/apt_record.h"
#include "engine/element/kernel_base.h"

// 1 when either element is a point flashed with a round aperture that touches the other one as
// drawn with its aperture; 0 otherwise and for any null argument.
int apt_flash_touch(const elem_t* e1, const apt_t* a1, const elem_t* e2, const apt_t* a2);
// 1 when a disc of radius r about p touches the element drawn with the aperture: a flash of a
// round, square or rectangular aperture, or a line, arc or circle drawn with a round aperture.
int apt_flash_touch_elem(pt_t p, double r, const elem_t* e, const apt_t* a);
