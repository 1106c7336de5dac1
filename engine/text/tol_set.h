#pragma once

// The smoothing tolerance set: the seven distances that govern how traced stair-step loops are
// turned into lines, arcs and whole circles and how the result is tidied afterwards. The
// outline command carries one set per run; the general settings keep the first four values as
// one comma-separated text line (fields 5 to 7 have no place there).
//
// All values are lengths in the drawing unit and never negative.

#include <cstdint>

struct tol_t {
    double line_tol;      // straight-run merging: greatest distance from the chord
    double arc_tol;       // arc fitting: greatest distance from the fitted arc
    double circle_tol;    // whole-loop circle recognition
    double arc_piece_max; // arc fitting takes only shorter pieces; 1e-6 or less: no limit
    double flat_arc_max;  // clean-up: arcs at most this high over their chord become lines
    double step_max;      // clean-up: size of the axis-parallel steps removed between arcs
    double short_max;     // clean-up: pieces no longer than this are removed
};

// The size of the buffer tol_format writes into.
constexpr int TOL_TEXT_SIZE = 256;

// Defaults 0.0001, 0.005, 0.001, 0, 0, 0, 0. A null record gives 0xF001.
[[nodiscard]] int32_t tol_init(tol_t* tol);
// Resets the record, then reads items 0 to 3 of the comma-separated line into the first four
// fields; a missing, unreadable, infinite or negative item keeps its
// default. A null record does nothing. Always 0.
void tol_parse(const char* text, tol_t* tol);
// Writes the first four fields as "a,b,c,d" in the engine's short real text into buffer (at
// least TOL_TEXT_SIZE characters). A null record writes the defaults; a null buffer does
// nothing. Always 0.
void tol_format(const tol_t* tol, char* buffer);
