#pragma once

// Small readers shared by the Gerber format and table texts: items split at a separator with
// empty items kept, strict 32-bit integers, and names looked up in a null-ended list.

#include <cstdint>
#include <string>
#include <vector>

// Every item, empty ones included ("a,,b," gives four items); an empty text gives none.
std::vector<std::string> gbr_split_items(const char* text, char separator);
// 1 when the whole text (blanks around it allowed) is a decimal int32; *out is then set.
[[nodiscard]] int32_t gbr_parse_int(const char* text, int32_t* out);
// When text equals names[i] (ignoring letter case, or exactly), *out becomes base + i and the
// answer is 1; otherwise *out stays and the answer is 0. names ends with a null.
[[nodiscard]] int32_t gbr_name_index_nocase(const char* text, const char* const* names,
                                            int32_t base, int32_t* out);
[[nodiscard]] int32_t gbr_name_index_exact(const char* text, const char* const* names, int32_t base,
                                           int32_t* out);
