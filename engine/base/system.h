#pragma once

// System helpers: the guarded sort, byte copies, the environment and the console.

#include <cstddef>
#include <cstdint>
#include <string>

using sys_compare_t = int (*)(const void*, const void*);

// Clears the last status, checks the arguments (each fault recorded as ST_BAD_ARG) and sorts
// with qsort only when none was found. Fewer than two elements: nothing.
void sys_sort(void* base, int32_t count, size_t size, sys_compare_t compare);
// The same checks, then the engine's own quicksort (explicit range stack, median of three,
// already ordered and reversed runs recognised once for arrays of 100 or more).
void sys_sort_own(void* base, int32_t count, size_t size, sys_compare_t compare);

void sys_copy_bytes(void* to, const void* from, size_t n);
void sys_move_bytes(void* to, const void* from, size_t n);
void sys_fill_bytes(void* to, int value, size_t n);

const char* sys_getenv(const char* name);
// 1 when the developer switch HERE_IS_KRAY is set in the environment (to any value).
int32_t sys_dev_switch();
int32_t sys_true();

void txt_print_line(const char* text);

// Where console prompts read their lines: a function that fills the line and returns 0, or a
// negative value at the end of input. Without one, every read ends the prompt.
using con_line_source_t = int32_t (*)(int32_t prompt, std::string* line);
void con_set_line_source(con_line_source_t source);
[[nodiscard]] int32_t con_read_line(int32_t prompt, std::string* out);
[[nodiscard]] int32_t con_ask_file(int32_t prompt, const char* default_ext, const char* mode, std::string* out);
[[nodiscard]] int32_t con_ask_number(int32_t prompt, int32_t* out);
