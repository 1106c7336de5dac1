#pragma once

// The engine's file access: guarded stream calls that report failures as status codes, a line
// reader that cuts the newline, and whole-file helpers.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Guarded C library calls: a null, zero or empty argument records ST_BAD_ARG and gives the
// failure value; otherwise the C library's result.
FILE* fio_open(const char* path, const char* mode); // mode must begin with a, r or w
[[nodiscard]] int32_t fio_close(FILE* file);
[[nodiscard]] int32_t fio_flush(FILE* file);
[[nodiscard]] int32_t fio_rewind(FILE* file);
char* fio_gets(char* buffer, int32_t size, FILE* file);
int32_t fio_puts(const char* text, FILE* file);
int32_t fio_getc(FILE* file);
int32_t fio_putc(int32_t c, FILE* file);
int32_t fio_read(void* buffer, size_t size, size_t count, FILE* file);
int32_t fio_write(const void* buffer, size_t size, size_t count, FILE* file);
[[nodiscard]] int32_t fio_seek(FILE* file, int32_t offset, int32_t origin);

// *out is the file, or null with ST_READ_OPEN (mode r...) or ST_WRITE_OPEN (other modes).
[[nodiscard]] int32_t file_open(const char* path, const char* mode, FILE** out);
[[nodiscard]] int32_t file_close(FILE* file);
// One line without its newline; -1 at the end of the file. *count: characters read.
[[nodiscard]] int32_t file_read_line_n(char* buffer, int32_t size, FILE* file, int32_t* count);
[[nodiscard]] int32_t file_read_line(char* buffer, int32_t size, FILE* file);
[[nodiscard]] int32_t file_read_line_clean(char* buffer, int32_t size, FILE* file);
[[nodiscard]] int32_t file_read_line_unescape(char* buffer, int32_t size, FILE* file);
// One line with its newline; -1 at the end of the file.
[[nodiscard]] int32_t file_read_raw_line(char* buffer, int32_t size, FILE* file);
[[nodiscard]] int32_t file_write_line(const char* text, FILE* file);
[[nodiscard]] int32_t file_write_text(const char* text, FILE* file);
int32_t file_exists(const char* path);
int32_t dir_exists(const char* path);
// The whole file as one terminated heap text (an empty text for an empty file); null when the
// file cannot be read.
char* file_read_all(const char* path);
// Copies the bytes of source over target, replacing it whole (file_replace.h).
[[nodiscard]] int32_t file_copy(const char* source, const char* target);
// *differ becomes 0 when the two files have the same bytes.
[[nodiscard]] int32_t file_compare(const char* a, const char* b, int32_t* differ);
// The size in bytes, 0 when it cannot be found.
[[nodiscard]] int32_t file_size(const char* path, int64_t* out);

// In place: removes every byte below 32 (taken as signed, so 0x80 to 0xFF too) except tab.
void txt_strip_controls(char* text);
// In place: each backslash-n becomes a carriage return and a line feed.
void txt_unescape_newlines(char* text);
