#pragma once

// The point mark that diagnosis layers carry as the payload of auxiliary figures: a position
// and how the view draws it there. The view draws it; the figure code only copies it.

#include "usrcl/geometric2/point2.h"

namespace Usrgeoms2 {

template <class T> struct TPointMark {
    usrcl::geometric::point2<T> point;
    int size = 0;   // half size in pixels
    int kind = 0;   // 0 to 8, the kinds the view draws (2 circle, 3 square ...)
    int colour = 0; // 0x00BBGGRR

    TPointMark() = default;
    TPointMark(const usrcl::geometric::point2<T>& point, int size, int kind, int colour)
        : point(point), size(size), kind(kind), colour(colour) {}
};

} // namespace Usrgeoms2
