#pragma once
// The project file (".kq2"): the whole engine database as a settings text file. "kq2_file"
// holds "kq2-roots" (the current project's name and one "kq2-root" per project); a project holds
// its current selection ("kq2-header"), view, memos, layers, colour table and the registries of
// aperture sets and drill lists.
//
// A load reads the file into a database of its own and takes its projects over only when the
// file was read whole: a file that cannot be opened, one cut short (no closing "kq2_file" line),
// one with an item that does not parse, or a load the host cancels leaves the engine's projects
// as they were. A save writes the file whole into memory and replaces the old file only then.
#include "engine/base/settings_file.h"

#include <cstdint>

struct db_t;
struct prj_t;

constexpr int32_t PFILE_VERSION = 10000;
// A file that was cut short or holds an item that does not parse.
constexpr int32_t PFILE_DAMAGED = 0xF002;
// A file whose group tree nests deeper than any real project or leads back into itself (see
// group_nesting.h): refused before anything walks the tree.
constexpr int32_t PFILE_TOO_DEEP = 0xF008;

// 0 when read (the engine's projects replaced); 0xF001 when the file cannot be opened;
// PFILE_DAMAGED; PFILE_TOO_DEEP; -3 when the host cancelled; 0x1001 when a project or its name
// cannot be stored for want of memory. The engine's projects change only on 0.
[[nodiscard]] int32_t pfile_load(const char* path);
// Reads into the given database (its projects replaced whatever the result).
[[nodiscard]] int32_t pfile_load_into(db_t* db, const char* path);
// 0; 1 when the host cancelled (the old file kept); 0xF00A when the file cannot be created,
// 0xF006 when it cannot be written whole (the old file kept).
[[nodiscard]] int32_t pfile_save(const char* path);
[[nodiscard]] int32_t pfile_save_from(db_t* db, const char* path);

// Sections of the file, each reader called right after its opening line.
[[nodiscard]] int32_t pfile_read_projects(setf_t* file, db_t* db);
[[nodiscard]] int32_t pfile_read_project(setf_t* file, prj_t* project);
[[nodiscard]] int32_t pfile_read_header(setf_t* file, prj_t* project);
[[nodiscard]] int32_t pfile_read_header_current(setf_t* file, prj_t* project);
[[nodiscard]] int32_t pfile_write_projects(setf_t* file, db_t* db);
[[nodiscard]] int32_t pfile_write_project(setf_t* file, prj_t* project);
[[nodiscard]] int32_t pfile_write_header(setf_t* file, const prj_t* project);
[[nodiscard]] int32_t pfile_write_header_current(setf_t* file, const prj_t* project);
// The first project of the name (letters without case) becomes current; none when none has it.
[[nodiscard]] int32_t pfile_select_current(db_t* db, const char* name);
// Releases every project of the database and clears its current project (a database of a
// reader's own, or the engine's). Null: 0xF001.
[[nodiscard]] int32_t db_clear_projects(db_t* db);
// pfile_read_project on the current project.
[[nodiscard]] int32_t prj_read_root_cur(setf_t* file);
