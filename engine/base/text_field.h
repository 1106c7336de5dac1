#pragma once

// Encoded text fields: any text as one word of a comma- or blank-separated line.
//
// The encoding is base64 with '-' and '.' for the values 62 and 63 (no comma, blank or slash),
// '=' padding, and a '_' after every 72 characters and after the last line, so a field stays one
// word on one line. Decoding skips blanks, tabs, line breaks and '_' anywhere.

#include <cstdint>
#include <string>

// Encodes n bytes into out; returns the number of characters.
int32_t txtenc_encode(const void* bytes, int32_t n, std::string* out);
int32_t txtenc_encode_to(const char* text, std::string* out);
// The encoding in a scratch text; texts of up to 756 bytes fit.
const char* txtenc_encode_str(const char* text);
// Decodes n characters into out; returns the number of bytes. The input is not changed.
int32_t txtenc_decode(int32_t n, const char* encoded, std::string* out);
void txtenc_decode_to(const char* encoded, std::string* out);
// The decoded text in a scratch text (cut to 1023 bytes).
const char* txtenc_decode_str(const char* encoded);
