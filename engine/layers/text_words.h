#pragma once

// Word-based text files: a word reader that walks one line of text, its integer and real forms,
// and a whole text file read as one line. The custom aperture file is read this way: its records
// may run over any number of lines, so the file is joined first and then read word by word.

#include <cstdint>

// The longest word the readers of word-based files take (the terminator not counted).
constexpr int32_t TXT_WORD_SIZE = 256;

// Copies the next word into `word` (at most size - 1 characters, terminated) and returns the
// position just after it. Blanks and tabs separate words; a longer word is cut to fit and the
// rest of it is skipped, so it never reads as a word of its own. When only blanks are left the
// word is empty and the position is the end of the text; at the end of the text (or for a null
// text) the result is null. A null word or a size of 0 returns the text unchanged.
const char* txt_word(const char* text, int32_t size, char* word);
// The next word as an integer (atoi rules) or a real (atof rules); 0 when there is none.
const char* txt_word_int(const char* text, int32_t* value);
const char* txt_word_real(const char* text, double* value);

// The file's non-empty lines joined by single blanks into one heap text (released with
// mem_release), or null when the file is empty or cannot be read (0x1001 when out of memory).
// Line ends may be LF or CR LF; a line of any length stays in one piece. Returns 0.
[[nodiscard]] int32_t txt_file_joined(const char* path, char** result);
