#pragma once

// The integer form of the element records: the same kind numbers as elem_records.h, with every
// coordinate and length an int32 in millionths of the drawing unit (angles stay radians).
// Stored graphic items keep their geometry this way to keep large drawings small.

#include "engine/element/elem_records.h"

#include <cstdint>

struct ipt_t {
    int32_t x;
    int32_t y;
};

struct iline_t {
    ipt_t start;
    ipt_t end;
};

// A negative radius marks an arc whose points do not define one.
struct iarc_t {
    ipt_t start;
    ipt_t mid;
    ipt_t end;
    ipt_t centre;
    int32_t radius;
    int32_t dir;
    double start_angle;
    double end_angle;
};

struct icircle_t {
    int32_t dir_code;
    ipt_t centre;
    int32_t radius;
};

// Kinds 6 and 7. Height comes before width, unlike the real form.
struct irect_t {
    int32_t code;
    ipt_t centre;
    int32_t height;
    int32_t width;
    double angle;
};

struct iparray_t {
    int32_t code;
    int32_t count;
    ipt_t* pts;
};

struct iplist_t {
    int32_t count;
    ipt_t* pts;
};

struct imark_t {
    ipt_t pos;
    int32_t size;
    double angle;
    char* text;
};

struct ibox_t {
    ipt_t min;
    ipt_t max;
};
