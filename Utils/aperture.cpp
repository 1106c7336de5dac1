/*
 * Maps an aperture's kind to a fixed display name; kind is a plain integer, so values outside the
 * enum must be handled too.
 */
#include "Utils/aperture.h"

namespace cutils {

std::string TAperture::KindName() const {
    switch (kind) {
    case apNone:
        return "No Aperture defined";
    case apPolygon:
        return "Polygon";
    case apCircle:
        return "Circle";
    case apRectangle:
        return "Rectangle";
    case apOblong:
        return "Oblong";
    case apMacro:
        return "Macro";
    default:
        return std::string();
    }
}

} // namespace cutils
