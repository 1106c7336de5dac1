#pragma once

// Growing text buffers in which writers assemble long texts, and the process-wide
// accumulation buffer.

#include <cstdint>
#include <cstdio>

struct tbuf_t {
    char* data; // own, terminated
    int32_t cap;
    int32_t len;
    int32_t first_grow;
    int32_t grow;
};

[[nodiscard]] int32_t tbuf_init(tbuf_t* buffer);
[[nodiscard]] int32_t tbuf_set_growth(tbuf_t* buffer, int32_t first_grow, int32_t grow);
[[nodiscard]] int32_t tbuf_free_text(tbuf_t* buffer);
[[nodiscard]] int32_t tbuf_reset(tbuf_t* buffer);
int32_t tbuf_length(const tbuf_t* buffer);
[[nodiscard]] int32_t tbuf_add_n(tbuf_t* buffer, const char* bytes, int32_t n);
[[nodiscard]] int32_t tbuf_add(tbuf_t* buffer, const char* text);
[[nodiscard]] int32_t tbuf_add_line(tbuf_t* buffer, const char* text);
// Appends the text-field encoding of the text.
[[nodiscard]] int32_t tbuf_add_encoded(tbuf_t* buffer, const char* text);
const char* tbuf_text(const tbuf_t* buffer);
char* tbuf_dup(const tbuf_t* buffer);
// The text cut at each '\n', every piece written as one line (at most 1023 characters).
[[nodiscard]] int32_t tbuf_write_lines(const tbuf_t* buffer, std::FILE* file);

struct tacc_t {
    int32_t len;
    int32_t cap;
    char* buf;
};

void tacc_init_in(tacc_t* acc);
void tacc_free_in(tacc_t* acc);
void tacc_reset_in(tacc_t* acc);
[[nodiscard]] int32_t tacc_reserve_in(tacc_t* acc, int32_t n);
[[nodiscard]] int32_t tacc_add_in(tacc_t* acc, const char* text);
[[nodiscard]] int32_t tacc_add_word_in(tacc_t* acc, const char* text);
char* tacc_scratch_in(tacc_t* acc, int32_t n);
const char* tacc_text_in(const tacc_t* acc);
char* tacc_dup_in(const tacc_t* acc);

// The same on the process-wide accumulation buffer.
void tacc_init();
void tacc_free();
void tacc_reset();
[[nodiscard]] int32_t tacc_reserve(int32_t n);
[[nodiscard]] int32_t tacc_add(const char* text);
[[nodiscard]] int32_t tacc_add_word(const char* text);
// A scratch text for n below 1022, else the accumulation buffer with room for n characters.
char* tacc_scratch(int32_t n);
const char* tacc_text();
char* tacc_dup();
