#pragma once

// Null-safe helpers on zero-terminated byte texts.
//
// They accept null where the C library would fault, report a missing destination as
// ST_NO_DEST, and compare with or without ASCII letter case (only a-z and A-Z are letters;
// bytes 0x80 to 0xFF never are). Every operation that writes into a caller's buffer takes the
// buffer's size and never writes past it; a text cut to fit is reported as ST_RANGE.
// Texts that these helpers allocate are mem_realloc blocks, released with mem_release.

#include <cstddef>
#include <cstdint>

int32_t str_length(const char* s);
const char* str_nonnull(const char* s);

[[nodiscard]] int32_t str_copy(char* d, size_t size, const char* s);
// At most n bytes of s, always terminated.
[[nodiscard]] int32_t str_ncopy(char* d, size_t size, const char* s, size_t n);
// The bytes of s up to end (excluded); the whole of s when end is null.
[[nodiscard]] int32_t str_copy_span(char* d, size_t size, const char* s, const char* end);
[[nodiscard]] int32_t str_cat(char* d, size_t size, const char* s);
[[nodiscard]] int32_t str_ncat(char* d, size_t size, const char* s, size_t n);
// A new copy; null for null or an empty text.
char* str_dup(const char* s);
char* str_ndup(const char* s, size_t n);
// Grows a heap text by another text; null when it cannot grow (the old block stays).
char* str_append_dup(char* heap_text, const char* s);

const char* str_chr(const char* s, int c);
const char* str_rchr(const char* s, int c);
const char* str_str(const char* s, const char* t);
const char* str_rstr(const char* s, const char* t);
const char* str_istr(const char* s, const char* t);
const char* str_last(const char* s);
[[nodiscard]] int32_t str_upper(char* d);
[[nodiscard]] int32_t str_lower(char* d);
int chr_upper(int c);
int chr_lower(int c);
void str_reverse(char* d);
const char* str_skip_blanks(const char* s);

// Comparisons: two nulls are equal, null is less than any text.
int str_cmp(const char* a, const char* b);
int str_ncmp(const char* a, const char* b, size_t n);
int str_prefix_cmp(const char* s, const char* prefix);
int str_icmp(const char* a, const char* b);
int str_incmp(const char* a, const char* b, size_t n);
int str_iprefix_cmp(const char* s, const char* prefix);
// Natural order of names ending in a number: "sh-2" before "sh-10".
int str_num_cmp(const char* a, const char* b);
// Length of the stem before the trailing decimal digits, and their value (0 when none).
size_t str_num_suffix(const char* s, int64_t* number);
// Stem and trailing integer, negative when a '-' stands right before the digits.
[[nodiscard]] int32_t str_split_num(const char* s, char* stem, size_t stem_size, int32_t* number);

void str_rtrim(char* s);
void str_ltrim(char* s);
void str_squeeze(char* s);
void str_remove_blanks(char* s);
void str_trim_zeros(char* s);
void str_trim_zeros_int(char* s);
void str_trim_zeros_point(char* s);
// Copies s to d (size n) with tabs expanded to columns of 8; 1 when it would not fit.
[[nodiscard]] int32_t str_expand_tabs_to(char* d, size_t n, const char* s);
// The same in place through a temporary block of n bytes; 1 (text unchanged) when too long.
[[nodiscard]] int32_t str_expand_tabs(char* d, size_t n);

// Appends sep (when d is not empty) and s; 1 when a part would not fit.
[[nodiscard]] int32_t str_cat_sep(char* d, size_t size, const char* sep, const char* s);
void str_cut_at(char* s, const char* t);
int32_t str_count(const char* s, const char* t);
uint32_t u32_swap(uint32_t value);
int int_cmp(const void* a, const void* b);
