#pragma once

// The apertures of a file laid into a board's table that already serves other files: each
// shape of the file takes the board's first aperture of the same shape, a shape the table
// lacks is added under a D code the table does not use yet, and a macro the shapes name is
// added to the board's macros. So the figures of several files (the plots of one board, a
// plug-in's Gerber load) keep the shapes their files gave them on one board.

#include <vector>

#include "Utils/aperture.h"

namespace mware {

// Whether two apertures draw the same shape (kind, sizes, holes, vertices, macro and its
// parameters); their D codes may differ.
bool SameApertureShape(const cutils::TAperture& a, const cutils::TAperture& b);

// Lays the file's apertures (and the macros they name) into the board's table and macros;
// `place[k]` receives the index in the table of the file's aperture k. False, with the table,
// the macros and `place` left as they were, when a macro of the file has the name of a
// different macro of the board: its apertures would change their shape.
bool MergeApertureTable(std::vector<cutils::TAperture>& table, cutils::macro_table& macros,
                        const std::vector<cutils::TAperture>& file_apertures,
                        const cutils::macro_table& file_macros, std::vector<int>& place);

} // namespace mware
