#pragma once

// Character codes of Gerber and drill files: ASCII, EBCDIC (code page 037 with the Gerber
// tables' exceptions), ISO (7-bit tape code with even parity) and EIA (RS-244 tape code);
// the conversions, the detection of a file's code, and the readable form of control characters
// ("<cr>", "<lf>", "0x0D").

#include <cstdint>
#include <string>

enum : int32_t { CP_NONE = 0, CP_ASCII = 1, CP_EBCDIC = 2, CP_ISO = 3, CP_EIA = 4 };

// Byte-by-byte conversions; no terminator is written. Unmapped codes give the direction's
// default code.
void cp_to_ebcdic(const char* text, char* out);
void cp_to_ebcdic_n(const char* bytes, int32_t n, char* out);
void cp_to_ebcdic_char(int32_t code, int32_t* out);
void cp_from_ebcdic(const char* text, char* out);
void cp_from_ebcdic_n(const char* bytes, int32_t n, char* out);
void cp_from_ebcdic_inplace(char* bytes, int32_t n);
void cp_from_ebcdic_char(int32_t code, int32_t* out);
void cp_to_iso(const char* text, char* out);
void cp_to_iso_n(const char* bytes, int32_t n, char* out);
void cp_to_iso_inplace(char* bytes, int32_t n);
void cp_to_iso_char(int32_t code, int32_t* out);
void cp_from_iso(const char* text, char* out);
void cp_from_iso_n(const char* bytes, int32_t n, char* out);
void cp_from_iso_inplace(char* bytes, int32_t n);
void cp_from_iso_char(int32_t code, int32_t* out);
void cp_to_eia(const char* text, char* out);
void cp_to_eia_n(const char* bytes, int32_t n, char* out);
void cp_to_eia_inplace(char* bytes, int32_t n);
void cp_to_eia_char(int32_t code, int32_t* out);
void cp_from_eia(const char* text, char* out);
void cp_from_eia_n(const char* bytes, int32_t n, char* out);
void cp_from_eia_inplace(char* bytes, int32_t n);
void cp_from_eia_char(int32_t code, int32_t* out);

// Defaults of unmapped codes: to ASCII (shared by the three readers), and from ASCII.
void cp_set_default_ascii(int32_t code);
void cp_set_default_ebcdic(int32_t code);
void cp_set_default_iso(int32_t code);
void cp_set_default_eia(int32_t code);

void cp_visible_char(int32_t c, std::string* out);
[[nodiscard]] int32_t cp_visible_to(const char* text, std::string* out);
const char* cp_visible(const char* text);
// Reads one character of a readable form; null at the end of the text.
const char* cp_visible_next(const char* position, int32_t* code);
[[nodiscard]] int32_t cp_from_visible_to(const char* text, std::string* out);
const char* cp_from_visible(const char* text);

const char* txt_lf_to_crlf(const char* text);
const char* txt_strip_cr(const char* text);

// The code of a file: the first code whose converted head is printable enough; 0 when none.
int32_t cp_detect(const char* path);
void cp_printable_percent(const char* path, int32_t code, double* percent);
// Up to size bytes of the file, converted to ASCII for codes 2 to 4; a heap text.
char* cp_read_head(const char* path, int32_t code, int32_t size, int32_t* count);
int32_t cp_is_printable(int32_t byte);
