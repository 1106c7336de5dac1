#pragma once

// The data-file type table: for each of the 13 kinds of data file the engine knows, a
// description, the folder files of that kind were last taken from, and the file extension. The
// section "qvs-setup-folder" stores the folders and extensions; the description and the
// extension also make the filter text of a file dialog.
//
// Kinds run from 0 to 12 (0, 1 Gerber; 9, 10 extended Gerber; 2 drill; 3 pls; 4 compressed
// ODB; 5 ODB folder; 6 table; 7 dpf; 8 dxf; 11 project; 12 mdg); other kinds have no entry and
// the operations give null or do nothing for them. Folders keep a trailing separator.

#include <cstdint>

constexpr int32_t DFILE_KINDS = 13;
// The longest folder or path the folder setters take: room for an added separator and the
// terminator in the 256 bytes the stored form allows.
constexpr int32_t DFILE_FOLDER_MAX = 254;

struct dfile_entry_t {
    char* description; // all three owned; null when unset
    char* folder;
    char* extension;
};

struct dfile_table_t {
    dfile_entry_t entries[DFILE_KINDS];
};

// The kind's place in the table (-1 for none), its built-in extension and description, and the
// settings keys of its folder and extension (0 for none).
int32_t dfile_entry_index(int32_t kind);
// The kind of the entry at a place of the table (-1 outside it).
int32_t dfile_kind_of_entry(int32_t index);
const char* dfile_builtin_extension(int32_t kind);
const char* dfile_builtin_description(int32_t kind);
int32_t dfile_folder_key(int32_t kind);
int32_t dfile_extension_key(int32_t kind);
// The Gerber kind of the two flags: extended gives 9 (first) or 10, plain gives 0 or 1.
int32_t dfile_kind_of_flags(int32_t first, int32_t extended);

// The kind's entry of a table, and of the engine's table; null for null or a kind without one.
dfile_entry_t* dfile_entry(dfile_table_t* table, int32_t kind);
dfile_entry_t* dfile_entry_cur(int32_t kind);
// The folder and extension of the engine's table (null when unset or without entry).
const char* dfile_folder(int32_t kind);
const char* dfile_extension(int32_t kind);
const char* dfile_folder_of_flags(int32_t first, int32_t extended);
const char* dfile_extension_of_flags(int32_t first, int32_t extended);
// The file-dialog filter of a kind from its description and extension, in a scratch text; a
// kind without entry gets the filter of all files. The form on the engine's table gives null
// for a kind without entry.
const char* dfile_filter(const dfile_table_t* table, int32_t kind);
const char* dfile_filter_cur(int32_t kind);

// Sets the entry's folder: null or empty leaves it unset, otherwise a separator is added when
// the folder does not end in one. A folder longer than DFILE_FOLDER_MAX is refused (0xF003)
// and the entry keeps its folder. A kind without entry or a null table: 0xF001.
[[nodiscard]] int32_t dfile_set_folder(dfile_table_t* table, int32_t kind, const char* folder);
// The same with the folder part of a path (up to its last separator), on the engine's table.
[[nodiscard]] int32_t dfile_set_folder_of_path(int32_t kind, const char* path);
// A copy of the extension; empty leaves it unset.
[[nodiscard]] int32_t dfile_set_extension(dfile_table_t* table, int32_t kind,
                                          const char* extension);
// 1 when every entry agrees in folder and extension (null equal to null); descriptions are
// not compared. 0 otherwise or for null.
int32_t dfile_tables_equal(const dfile_table_t* a, const dfile_table_t* b);

// Entry operations; each gives 0xF001 for a null entry. The setters store copies (an empty
// text as null) and free what they replace.
[[nodiscard]] int32_t dfile_entry_init(dfile_entry_t* entry);
[[nodiscard]] int32_t dfile_entry_release(dfile_entry_t* entry);
[[nodiscard]] int32_t dfile_entry_set(dfile_entry_t* entry, const char* description,
                                      const char* folder, const char* extension);
[[nodiscard]] int32_t dfile_entry_set_default(dfile_entry_t* entry, const char* folder,
                                              const char* extension);
[[nodiscard]] int32_t dfile_entry_set_folder(dfile_entry_t* entry, const char* folder);
[[nodiscard]] int32_t dfile_entry_set_ext(dfile_entry_t* entry, const char* extension);
[[nodiscard]] int32_t dfile_entry_set_description(dfile_entry_t* entry, const char* description);
