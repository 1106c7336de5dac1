#pragma once

// File helpers of the writers: times, deletion, renaming, changed extensions, line-end
// conversion, and string lists read from and written to text files.

#include <cstdint>
#include <string>

struct date_t;
struct slist_t;

enum : int32_t { FILE_TIME_ACCESS = 0, FILE_TIME_CREATION = 1, FILE_TIME_MODIFICATION = 2 };

// Every line of a text file (at most 1023 characters each) appended to a fresh list.
[[nodiscard]] int32_t slist_read_file(slist_t* list, const char* path);
// The list's texts, one a line, replacing the file whole (file_replace.h).
[[nodiscard]] int32_t slist_write_file(const slist_t* list, const char* path);

[[nodiscard]] int32_t file_time(const char* path, int32_t which, date_t* out);
[[nodiscard]] int32_t file_delete(const char* path);
int32_t file_can_write(const char* path);
// Replaces an existing target; the source must exist and not be a folder.
[[nodiscard]] int32_t file_rename(const char* source, const char* target);
// A new extension (".bak") replaces the old one; any other text ("_old") goes before it.
void path_with_ext(const char* path, const char* ext, std::string* out);
[[nodiscard]] int32_t file_change_ext(const char* path, const char* ext);
void path_with_mark(const char* path, const char* mark, std::string* out);
// The lines of source with their ends written anew (CR LF when crlf), replacing target whole;
// source and target may be one file. A source that cannot be read writes nothing.
[[nodiscard]] int32_t file_copy_lines(const char* source, const char* target, int32_t crlf);
[[nodiscard]] int32_t file_to_unix_lines(const char* path);
[[nodiscard]] int32_t file_to_dos_lines(const char* path);
