#pragma once

// Path helpers: taking file names apart and building numbered names.
//
// A folder separator is '/' or, in names that come from Windows files, '\'; the name part is
// what follows the last separator. Separators that these helpers add are '/'.

#include <cstdint>
#include <string>

void path_folder(const char* path, std::string* out); // up to and including the last separator
void path_name(const char* path, std::string* out);
void path_stem(const char* path, std::string* out); // name part up to its last point
void path_ext(const char* path, std::string* out);  // from the name's last point, point included
// 0 when the path's extension equals ext, letters without case.
int32_t path_ext_differs(const char* path, const char* ext);
// The name part cut at its first point, then ext appended (a null ext: the path unchanged).
[[nodiscard]] int32_t path_replace_ext(const char* path, const char* ext, std::string* out);
[[nodiscard]] int32_t path_add_ext_if_none(const char* path, const char* ext, std::string* out);
// file_003.gbr with "_" and "001" gives file_004.gbr; file.gbr gives file_001.gbr.
[[nodiscard]] int32_t path_next_numbered(const char* path, const char* separator,
                                         const char* number_template, std::string* out);

void path_work_folder_set(const char* folder);
// The working folder when set, otherwise the process's current folder; ends in a separator.
[[nodiscard]] int32_t path_work_folder(std::string* out);
void path_in_work_folder(const char* name, std::string* out);
// The folder a text names: its first word when it has several, else its folder part, else the
// working folder.
void path_folder_of(const char* text, std::string* out);

int32_t txt_is_all_digits(const char* text);
// n zero-padded to the template's length ("%d" for an empty template).
void txt_number_width(int32_t n, const char* number_template, std::string* out);
[[nodiscard]] int32_t txt_parse_uint_n(const char* text, int32_t len, int32_t* out);
[[nodiscard]] int32_t txt_parse_hex_n(const char* text, int32_t len, int32_t* out);
