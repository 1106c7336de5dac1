#pragma once
// A project's display record, memos and colour table in the project file: "kq2-disps" (the
// current area, the 64-area history always written whole, and the display settings),
// "kq2-memos" (per named memo: name, text, date stamp, lines) and "kq2-tables" (the colour table).
#include "engine/base/settings_file.h"

#include <cstdint>

struct colours_t;
struct memo_list_t;
struct view_t;

[[nodiscard]] int32_t pfile_write_disps(setf_t* file, const view_t* view);
[[nodiscard]] int32_t pfile_write_disp_areas(setf_t* file, const view_t* view);
[[nodiscard]] int32_t pfile_write_disp_attr(setf_t* file, const view_t* view);
[[nodiscard]] int32_t pfile_write_memos(setf_t* file, const memo_list_t* memos);
[[nodiscard]] int32_t pfile_write_tables(setf_t* file, const colours_t* table);

// The view is reset first (areas zeroed, settings from the envs section); memos read are appended
// to the list; the colour table is emptied first.
[[nodiscard]] int32_t pfile_read_disps(setf_t* file, view_t* view);
[[nodiscard]] int32_t pfile_read_disp_areas(setf_t* file, view_t* view);
[[nodiscard]] int32_t pfile_read_disp_attr(setf_t* file, view_t* view);
[[nodiscard]] int32_t pfile_read_memos(setf_t* file, memo_list_t* memos);
[[nodiscard]] int32_t pfile_read_tables(setf_t* file, colours_t* table);
