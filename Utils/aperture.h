#pragma once

// The aperture records of a board: the tools of its artwork as RS-274X defines them, or the
// hole sizes of a drill board, with the outlines that macro and polygon apertures evaluate to.

#include <cstdint>
#include <string>
#include <vector>

namespace cutils {

// One vertex of an aperture outline: a corner at (x, y) when the radius is 0, else an arc of
// that radius about (x, y) from the start to the end angle (radians).
template <class T> struct TPolygonPoint {
    T x{};
    T y{};
    T radius{};
    T start_angle{};
    T end_angle{};

    TPolygonPoint() = default;
    TPolygonPoint(T x, T y, T radius, T start_angle, T end_angle)
        : x(x), y(y), radius(radius), start_angle(start_angle), end_angle(end_angle) {}
};

// One outline of an aperture: one evaluated macro primitive, or a regular polygon.
template <class T> struct TMacroPolygon {
    bool exposure = true; // false: the outline erases
    std::vector<TPolygonPoint<T>> points;
};

enum TApertureKind : std::int32_t {
    apNone = 0,
    apPolygon = 1,
    apCircle = 2,
    apRectangle = 3,
    apOblong = 4,
    apMacro = 5,
};

struct TAperture {
    std::int32_t number = 0; // D code; only numbers above 9 are defined in written Gerber
    std::int32_t kind = apNone;
    double size1 = 0.0; // diameter, size in x, or outer diameter of a polygon
    std::int32_t vertices = 0;
    double size2 = 0.0; // size in y, or the rotation of a polygon in degrees
    double hole1 = 0.0;
    double hole2 = 0.0;
    std::string macro_name;
    // The macro variables $1, $2 ... while the macro is evaluated; they start as a copy of the
    // parameters, which are what a written Gerber file defines.
    std::vector<double> variables;
    std::vector<double> parameters;
    std::vector<TMacroPolygon<double>> polygons;

    // The kind's name for the information dialogs; empty for an unknown kind.
    std::string KindName() const;
};

// An aperture macro as the Gerber file defines it.
struct TGBMacroAperture {
    std::int32_t word = 0; // carried along unread
    std::string name;
    std::vector<std::string> lines; // one primitive or variable assignment per text

    TGBMacroAperture() = default;
    explicit TGBMacroAperture(const std::string& name) : name(name) {}
};

using macro_table = std::vector<TGBMacroAperture>;

} // namespace cutils
