#pragma once

// Settings text files: the engine's sectioned line format.
//
// An item line is the key written "%d\t:" (keys below 1000) or "%d:" and the item's text. A
// section opens with "<name>\t(" at its key k and closes with "<name>\t)" at k + 1; the lines in
// between have keys above k. Lines without a colon, comments ("//...") and negative keys are
// skipped. Long logical lines continue over physical lines that end in a backslash.
//
// Read results: 0 a line, -1 end of file, -2 the line is not part of the current section (it is
// held back for the enclosing reader), -3 cancelled by the host; other values are status codes.

#include <cstdint>
#include <cstdio>

struct date_t;
struct tbuf_t;

constexpr int32_t SETF_LINE_SIZE = 1024;
constexpr int32_t SETF_LEVELS = 32;
constexpr int32_t SETF_END_OF_FILE = -1;
constexpr int32_t SETF_END_OF_SECTION = -2;
constexpr int32_t SETF_CANCELLED = -3;

struct setf_line_t {
    char text[SETF_LINE_SIZE];
    int32_t key;
};

// A long record: the text lives in the file record's buffer until the next read.
struct setf_long_t {
    char* text;
    int32_t key;
};

struct setf_t {
    char* path;
    std::FILE* file;
    int32_t load_mode;
    int32_t no_pushback;
    int32_t write_ok;
    int32_t enabled;
    setf_line_t held;
    int32_t bytes_read;
    int32_t lines_read;
    char last_line[SETF_LINE_SIZE];
    int32_t level;
    int32_t levels[SETF_LEVELS];
    int32_t depth;
    tbuf_t* sink;
    char* held_long_text;
    int32_t held_long_key;
    int32_t chunk;
    int32_t long_cap;
    int32_t long_len;
    char* long_buf;
};

[[nodiscard]] int32_t setf_open(const char* path, const char* mode, setf_t** out);
[[nodiscard]] int32_t setf_open_progress(const char* path, const char* mode, setf_t** out,
                                         int32_t percent);
[[nodiscard]] int32_t setf_open_progress_all(const char* path, const char* mode, setf_t** out);
[[nodiscard]] int32_t setf_close(setf_t* file);
[[nodiscard]] int32_t setf_close_progress(setf_t* file);
void setf_mute(setf_t* file);
[[nodiscard]] int32_t setf_set_sink(setf_t* file, tbuf_t* sink);
void setf_clear_sink(setf_t* file);

[[nodiscard]] int32_t setf_read_raw(setf_t* file, int32_t* key, char* text);
[[nodiscard]] int32_t setf_read_any(setf_t* file, setf_line_t* line);
[[nodiscard]] int32_t setf_read(setf_t* file, setf_line_t* line);
[[nodiscard]] int32_t setf_read_step(setf_t* file, setf_line_t* line);
[[nodiscard]] int32_t setf_push_back(setf_t* file, const setf_line_t* line);
[[nodiscard]] int32_t setf_find(setf_t* file, int32_t key, const char* name);
int32_t setf_first_line_is(const char* text, int32_t key, const char* name);
int32_t setf_file_is(const char* path, int32_t key, const char* name);

[[nodiscard]] int32_t setf_push_level(setf_t* file);
[[nodiscard]] int32_t setf_pop_level(setf_t* file);
[[nodiscard]] int32_t setf_enter(setf_t* file, int32_t key, const char* name);
int32_t setf_section_key(int32_t key, const char* name);
const char* setf_section_name(int32_t key, const char* name);

int32_t setf_line_differs(const setf_line_t* line, int32_t key, const char* name);
int32_t setf_text_differs(const char* text, int32_t text_key, int32_t key, const char* name);
int32_t setf_line_key_differs(const setf_line_t* line, int32_t key);
int32_t setf_line_key_at_least(const setf_line_t* line, int32_t key);
void setf_line_copy(const setf_line_t* line, setf_line_t* to);
int32_t setf_long_key_differs(const setf_long_t* line, int32_t key);
int32_t setf_long_key_at_least(const setf_long_t* line, int32_t key);
void setf_long_copy(char* text, int32_t key, setf_long_t* to);
const char* setf_long_text(const setf_long_t* line);

// Field accessors: the n-th blank-separated word of a line's text. The _keep forms leave the
// target unchanged when the word is missing; words go into buffers of SETF_LINE_SIZE bytes.
[[nodiscard]] int32_t setf_text_word(const char* text, int32_t n, char* out);
[[nodiscard]] int32_t setf_text_word_keep(const char* text, int32_t n, char* out);
[[nodiscard]] int32_t setf_line_word(const setf_line_t* line, int32_t n, char* out);
[[nodiscard]] int32_t setf_line_word_decoded(const setf_line_t* line, int32_t n, char* out);
char* setf_text_word_dup(const char* text, int32_t n);
[[nodiscard]] int32_t setf_text_word_dup_to(const char* text, int32_t n, char** target);
[[nodiscard]] int32_t setf_line_word_decoded_dup_to(const setf_line_t* line, int32_t n,
                                                    char** target);
[[nodiscard]] int32_t setf_text_int(const char* text, int32_t n, int32_t* out);
[[nodiscard]] int32_t setf_text_int_keep(const char* text, int32_t n, int32_t* out);
[[nodiscard]] int32_t setf_line_int(const setf_line_t* line, int32_t n, int32_t* out);
// -1, 0 and 1 are stored, other values leave the target; the plain form first sets 1.
[[nodiscard]] int32_t setf_text_switch(const char* text, int32_t n, int32_t* out);
[[nodiscard]] int32_t setf_text_switch_keep(const char* text, int32_t n, int32_t* out);
[[nodiscard]] int32_t setf_text_real(const char* text, int32_t n, double* out);
[[nodiscard]] int32_t setf_text_real_keep(const char* text, int32_t n, double* out);
[[nodiscard]] int32_t setf_line_real(const setf_line_t* line, int32_t n, double* out);
[[nodiscard]] int32_t setf_text_date(const char* text, int32_t n, date_t* out);
[[nodiscard]] int32_t setf_text_date_keep(const char* text, int32_t n, date_t* out);
[[nodiscard]] int32_t setf_line_date(const setf_line_t* line, int32_t n, date_t* out);
[[nodiscard]] int32_t setf_line_date_keep(const setf_line_t* line, int32_t n, date_t* out);
[[nodiscard]] int32_t setf_text_copy(const char* text, int32_t ignored, char* out);
// The same accessors on a long record's text.
[[nodiscard]] int32_t setf_long_word(const setf_long_t* line, int32_t n, char* out);
[[nodiscard]] int32_t setf_long_word_keep(const setf_long_t* line, int32_t n, char* out);
[[nodiscard]] int32_t setf_long_word_decoded(const setf_long_t* line, int32_t n, char* out);
char* setf_long_word_dup(const setf_long_t* line, int32_t n);
[[nodiscard]] int32_t setf_long_word_dup_to(const setf_long_t* line, int32_t n, char** target);
[[nodiscard]] int32_t setf_long_word_decoded_dup_to(const setf_long_t* line, int32_t n,
                                                    char** target);
[[nodiscard]] int32_t setf_long_int(const setf_long_t* line, int32_t n, int32_t* out);
[[nodiscard]] int32_t setf_long_int_keep(const setf_long_t* line, int32_t n, int32_t* out);
[[nodiscard]] int32_t setf_long_switch(const setf_long_t* line, int32_t n, int32_t* out);
[[nodiscard]] int32_t setf_long_switch_keep(const setf_long_t* line, int32_t n, int32_t* out);
[[nodiscard]] int32_t setf_long_real(const setf_long_t* line, int32_t n, double* out);
[[nodiscard]] int32_t setf_long_real_keep(const setf_long_t* line, int32_t n, double* out);
[[nodiscard]] int32_t setf_long_date(const setf_long_t* line, int32_t n, date_t* out);
[[nodiscard]] int32_t setf_long_date_keep(const setf_long_t* line, int32_t n, date_t* out);

// Writing: a write that falls short is kept in the file and reported by setf_close, and a sink
// that runs out of memory raises ST_NO_MEMORY (which requests cancel); so the writes themselves
// return nothing.
void setf_write(setf_t* file, int32_t key, const char* text);
void setf_write_rec(setf_t* file, const setf_line_t* line);
void setf_printf(setf_t* file, int32_t key, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void setf_begin_section(setf_t* file, int32_t key, const char* name);
void setf_end_section(setf_t* file, int32_t key, const char* name);

// Long records: continued over physical lines that end in a backslash.
[[nodiscard]] int32_t setf_long_read_any(setf_t* file, setf_long_t* line);
[[nodiscard]] int32_t setf_long_read(setf_t* file, setf_long_t* line);
[[nodiscard]] int32_t setf_long_read_step(setf_t* file, setf_long_t* line);
void setf_long_push_back(setf_t* file, const setf_long_t* line);
[[nodiscard]] int32_t setf_long_find(setf_t* file, int32_t key, const char* text);
void setf_long_write(setf_t* file, int32_t key, const char* text);
