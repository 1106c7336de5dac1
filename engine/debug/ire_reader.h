#pragma once

// Reading "ire-draw" debug drawings back: a line reader that turns each drawing command into a
// temporary element, keeping the pen, tag, group and position the commands set, and the test
// whether a file is a drawing file at all.
//
// Lines before the header line ("ire-draw ...", letters without case) are ignored, as are
// comments (";"), empty lines, markers ("i") and notes ("g"). The reader never fails: a line of
// any other form or with missing words yields no element or zero values.
//
// The elements live in the element model's rotating temporaries (64 slots per kind) and the
// text of the last "ss" line in one buffer shared by all readers: a caller that keeps an element
// copies it (elem_copy) before the rings wrap.

#include "engine/element/elem_records.h"

#include <cstdint>

struct ire_reader_t {
    int32_t before_header; // 1 until the header line was read
    int32_t pen;           // of the last "n" line
    int32_t pen_style;     // its second number, taken only when above 0
    int32_t pen_extra;     // its third number, taken only when 0 or above
    int32_t tag;           // of the last "t" line
    int32_t group;         // of the last "k" line; an "n" line sets -1
    elem_t* element;       // made by the last line read, null when it made none
    pt_t position;         // end of the last element made, or the point of the last "u" line
    int32_t apt_type;      // the aperture operands of the last "t" line
    double apt_dim0;
    double apt_dim1;
    const char* text; // decoded text of the last "ss" line; valid until the next one
};

[[nodiscard]] int32_t ire_reader_init(ire_reader_t* reader);
// Reads one line (without its line break).
void ire_read_line(const char* line, ire_reader_t* reader);
// 1 when the file's extension begins with ".ire" (letters without case) and its first line with
// "ire-draw" (exactly); 0 otherwise, also when it cannot be read. Names are placed as the writer
// places them (ire_path_for).
int32_t ire_is_file(const char* path);
