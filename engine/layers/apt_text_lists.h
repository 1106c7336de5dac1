#pragma once

// The simple line-oriented aperture lists that come next to plain Gerber data:
// - the plain D-code list: "10 round 0.3" (D code, keyword, sizes in mm) or "D10 0 254" (D code
//   behind a letter, form code 0 round, 1 square, 2 rectangle, 3 oblong, sizes in micrometres);
// - the "ckd" list: "20 donut 1.0 0.5", D codes from 10 up, sizes in mm;
// - "AP" lines: "APD15,CI,...,10L,..." with sizes in mm, inch ("I") or mils ("L").
// Malformed lines are skipped. The readers append to the list they are given.

#include "engine/layers/apt_list.h"

#include <cstdint>

// 1 when the first line that is not empty and no ';' comment begins with the word "ckd" (any
// letter case).
int32_t ckd_is_file(const char* path);

// A file that cannot be opened reads nothing (ckd_load: 0xF001).
[[nodiscard]] int32_t dlist_load(const char* path, apt_list_t* list);
[[nodiscard]] int32_t ckd_load(const char* path, apt_list_t* list);
[[nodiscard]] int32_t apline_load(const char* path, apt_list_t* list);

// One line of each form into the list (used by the loaders; lines that do not parse add
// nothing).
void dlist_parse_line(const char* line, apt_list_t* list);
void ckd_parse_line(const char* line, apt_list_t* list);
int32_t apline_parse_line(const char* line, apt_list_t* list);
