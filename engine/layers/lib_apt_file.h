#pragma once

// The library form of GAPFiles of versions 2 and 3: an "*APERTURES2" ... "*END_APERTURES" block
// of rows, each a D code, a shape word, a style word and tagged values ("w:1.5", "a:45" ...).
// Plain rows become apertures of the classic types; turned squares and rectangles, chamfered
// and rounded rectangles, octagons and square donuts become custom apertures with generated
// shapes (lib_apt_shapes.h). A "*CAP_LIBRARY" block is passed over.

#include "engine/layers/apt_list.h"

#include <cstdint>
#include <cstdio>

// Length units of the tagged values.
enum : int32_t {
    APLIB_UNIT_2NM = 0,  // integers counting 2e-6 mm, as version 2 writes them
    APLIB_UNIT_MM = 1,   // reals in millimetres
    APLIB_UNIT_MILS = 2, // integers in mils
};

// Reads every line of an open file from where it stands and adds the rows of the apertures
// block to the list. Mode 2 reads lengths in unit 0; mode 3 in millimetres, or in mils after a
// "Units:" line naming "Mills" before the blocks. Null file or list: 0xF001.
[[nodiscard]] int32_t aplib_read(FILE* file, apt_list_t* list, int32_t mode);

// The unit a "Units:" line sets: mils when it names "Mills", else millimetres.
int32_t aplib_units(const char* line);

// One row of the apertures block into the list; rows of unknown shapes or styles add nothing.
[[nodiscard]] int32_t aplib_row(apt_list_t* list, const char* row, int32_t unit);

// Tagged values: the value right behind "<tag>:" in the row, 0 when the tag is missing or holds
// no number. A tag is found only as a whole word (a tag beginning with a letter must not follow
// a letter or digit), so "r:" is not read from "ur:" nor "a:" from "sa:".
double aplib_length(const char* row, const char* tag, int32_t unit);
double aplib_real(const char* row, const char* tag);
int32_t aplib_int(const char* row, const char* tag);
