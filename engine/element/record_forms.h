#pragma once

// The two forms of the element records: real (pt_t, lengths in doubles) and integer (ipt_t,
// lengths in millionths). Each form is named by one traits record, so that an operation that
// works alike on both is written once, as a template over the form.

#include "engine/element/elem_records.h"
#include "engine/element/ielem_records.h"

#include <cstdint>

struct real_form {
    using point = pt_t;
    using length = double;
    using line = line_t;
    using arc = arc_t;
    using circle = circle_t;
    using rect = rect_t;
    using parray = parray_t;
    using plist = plist_t;
    using mark = mark_t;
    using box = box_t;
};

struct int_form {
    using point = ipt_t;
    using length = int32_t;
    using line = iline_t;
    using arc = iarc_t;
    using circle = icircle_t;
    using rect = irect_t;
    using parray = iparray_t;
    using plist = iplist_t;
    using mark = imark_t;
    using box = ibox_t;
};
