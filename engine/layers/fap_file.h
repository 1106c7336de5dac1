#pragma once

// The "fap-file" aperture table: a settings text file whose "fap-apertures-table" section holds
// one aperture per line of key 1000: D code, type name ("round" ... "oblong", "laser_on",
// "laser_off"), first and second size in millimetres.

#include "engine/layers/apt_list.h"

#include <cstdint>

// 1 when the first line that is not empty and no ';' comment opens a "fap-file" (key 0).
int32_t fap_is_file(const char* path);
// Appends the table's apertures (a type name must match in full, any letter case; other lines
// are skipped). A file that cannot be opened reads nothing.
void fap_load(const char* path, apt_list_t* list);
// One table line's text into the list.
[[nodiscard]] int32_t fap_parse_line(const char* text, apt_list_t* list);
