#pragma once

// GAPFile aperture files: a line-oriented aperture list whose first line begins "! GAPFile" and
// names a version. Version 1 holds one row per aperture (D code, shape keyword, sizes in mils
// and millimetres); versions 2 and 3 hold the library form (lib_apt_file.h). Versions 1 to 3
// are read; 1.0 is written, and 0.0, which also dumps the outlines of custom apertures in a
// readable form that is not read back.

#include "engine/layers/apt_list.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The writers of gap_save.
enum : int32_t {
    GAP_WRITE_V0 = 0,   // version 0.0 with the custom apertures' outlines
    GAP_WRITE_V1 = 1,   // version 1.0
    GAP_WRITE_NONE = 2, // every other kind: the file is created empty
};

// 1 when the first line begins with "! GAPFile" (letter case ignored); 0 otherwise and for a
// file that cannot be opened.
int32_t gap_is_file(const char* path);

// The version named by the first "! GAPFile" line: the integer after the word "Version" ("1.0"
// and "1.5" give 1); 0 when there is no such line or no number behind the word. A file that
// cannot be opened gives 0xF004 and version 0.
[[nodiscard]] int32_t gap_version(const char* path, int32_t* out);

// Initialises `list` (it must hold nothing: nothing is freed) and reads the file by its
// version. Null list or path: 0xF001; a file that cannot be opened: 0xF004; a file of no known
// version (0, or above 3): 0xF002 with the list empty.
[[nodiscard]] int32_t gap_load(const char* path, apt_list_t* list);

// Reads the version 1 rows of an open file from where it stands: every line whose second word
// begins with a shape keyword and whose D code is above 9 becomes an aperture. Rows whose D
// code or used sizes are not numbers are left out.
[[nodiscard]] int32_t gap_read_rows(FILE* file, apt_list_t* list);

// Writes the list in the form `kind` names (GAP_WRITE_*), replacing the file whole: the text
// goes to a file beside it that is then renamed over it, so a failed save leaves the old file.
// Null path or list: 0xF001; the file cannot be written: 0xF005 or 0xF006.
[[nodiscard]] int32_t gap_save(const char* path, int32_t kind, const apt_list_t* list);

// The row of one aperture of the types 1 to 8 with its newline, in a static buffer that the
// next call overwrites; null for other types and for no node (null out: 0xF001).
[[nodiscard]] int32_t gap_row_text(const apt_node_t* node, const char** out);

// The whole text of a version 1.0 or 0.0 file (null list or out: 0xF001).
[[nodiscard]] int32_t gap_text_v1(const apt_list_t* list, std::string* out);
[[nodiscard]] int32_t gap_text_v0(const apt_list_t* list, std::string* out);
