#pragma once

// Drill lists in the engine's settings text form: an "IDR_FILE" section (the whole of a ".idr"
// file; inside a registry it is a sub-section) with the list's name under key 100, then per
// tool keyed by D code key 1000 (the D code) and 1100 (the drill record's text form,
// drill_list.h), then per tool keyed by the second number keys 2000 and 2100:
//
//   0  :IDR_FILE (
//   100:Default
//   1000:10
//   1100:normal,1,0.8,0,0,,0,0,0,0
//   1  :IDR_FILE )

#include "engine/layers/drill_list.h"

#include <cstdint>

struct setf_t;

// 1 when the file's first line that is not empty and no ';' comment opens IDR_FILE at level 0.
int32_t idr_is_file(const char* path);
// Replaces the list by the file's IDR_FILE section. A file that cannot be opened is 0xF004 and
// leaves the list as it was; null path or list: 0xF001.
[[nodiscard]] int32_t idr_load(const char* path, idr_t* list);
// Writes the list as an IDR_FILE file through a temporary file renamed over the old one, so a
// failed save keeps the old file: 0xF001 when it cannot be created, 0xF006 when it cannot be
// written whole. Null path or list: nothing, 0.
[[nodiscard]] int32_t idr_save(const char* path, const idr_t* list);

// The section whose opening line at `level` has just been read replaces the list. A record
// line (1100, 2100) fills the tool that the last 1000 or 2000 line made, and is ignored before
// any; other keys are ignored. Returns 0 at the section's end, else the read status that ended
// it (-1 at the end of the file). Null file or list: 0xF001.
[[nodiscard]] int32_t idr_read(setf_t* file, idr_t* list, int32_t level, const char* name);
[[nodiscard]] int32_t idr_write(setf_t* file, const idr_t* list, int32_t level, const char* name);

// Empties the list (releasing what it held), then, when the file is a drill-list file, loads it
// and gives 1; else 0. Null path: 0xF001.
int32_t idr_file_load(const char* path, idr_t* list);
// idr_save when the path ends in ".idr" (letter case ignored); else nothing and 0.
[[nodiscard]] int32_t idr_file_save(const char* path, const idr_t* list);
