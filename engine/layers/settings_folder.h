#pragma once

// Section "qvs-setup-folder": the folder (keys 100 to 112) and the extension (keys 200 to 212)
// of each kind of the data-file type table, in the table's entry order. Every folder line is
// written, empty when the entry has none; extension lines only for set extensions. A read
// starts from the initialised table (the working folder, built-in extensions and descriptions)
// and stores the file's words as they stand.

#include "engine/layers/dfile_table.h"

#include <cstdint>

struct setf_t;
struct setup_t;

dfile_table_t* setup_folder();
dfile_table_t* setup_folder_of(setup_t* root);
// Every entry without texts (none freed). Null does nothing.
void setup_folder_defaults(dfile_table_t* record);
// Frees every entry's texts. Null does nothing.
void setup_folder_release(dfile_table_t* record);
// Null: 0xF001.
[[nodiscard]] int32_t setup_folder_reset(dfile_table_t* record);
// Every entry gets the working folder, its built-in extension and description (the record is
// taken as holding nothing).
[[nodiscard]] int32_t setup_folder_init(dfile_table_t* record);
// The source may be a copy of the destination itself.
void setup_folder_assign(dfile_table_t source, dfile_table_t* destination);
[[nodiscard]] int32_t setup_folder_read(setf_t* file, dfile_table_t* record);
[[nodiscard]] int32_t setup_folder_write(setf_t* file, const dfile_table_t* record);

void setup_folder_defaults_cur();
void setup_folder_release_cur();
[[nodiscard]] int32_t setup_folder_reset_cur();
[[nodiscard]] int32_t setup_folder_init_cur();
void setup_folder_assign_cur(dfile_table_t source);
[[nodiscard]] int32_t setup_folder_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_folder_write_cur(setf_t* file);
