#pragma once

// The signature line of data files: a text file tied to a given text carries the text's
// signature ("dddd-dddd-dddd-dddd") as its first line, and is refused for any other text.

#include <cstdint>
#include <cstdio>

constexpr int32_t DSIG_SIZE = 20; // 19 characters and the terminator

void dsig_line_make(const char* text, char out[DSIG_SIZE]);
// Reading: *out is the file positioned after its signature line, or null (status 0) when the
// file does not carry the text's signature. Writing: the signature is written first.
[[nodiscard]] int32_t dsig_file_open(const char* text, const char* path, const char* mode,
                                     std::FILE** out);
