#pragma once

// The three axes of a GRBL position ("1.000,-2.500,0.000"), in millimetres.

#include <string_view>

namespace grbl {

struct TAxes {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

inline TAxes operator+(const TAxes& a, const TAxes& b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
inline TAxes operator-(const TAxes& a, const TAxes& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

// The axis by its number: 0 X, 1 Y, 2 Z.
inline double Axis(const TAxes& p, int i) {
    return i == 0 ? p.X : i == 1 ? p.Y : p.Z;
}

// A whole decimal number ("-1.25", "3", "+.5"); nothing else around it.
bool ParseNumber(std::string_view text, double& value);

// Exactly `count` numbers separated by commas into values; false for anything else.
bool ParseNumbers(std::string_view text, double* values, int count);

// Exactly three numbers separated by commas; false (axes untouched) for anything else.
bool ParseAxes(std::string_view text, TAxes& axes);

} // namespace grbl
