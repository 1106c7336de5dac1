#pragma once

// A small record of eight words kept beside a Gerber table, with a text form of eight
// comma-separated numbers in the order third, fifth, fourth, sixth, first, second, seventh,
// eighth word.

#include <cstdint>
#include <string>

struct gbr_table_extra_t {
    int32_t words[8]; // 1, 42, 0, 1, 1, 1, 0, 0
};

[[nodiscard]] int32_t gbr_table_extra_init(gbr_table_extra_t* extra);
std::string gbr_table_extra_text(const gbr_table_extra_t* extra);
// A missing or non-numeric item leaves its word unchanged.
[[nodiscard]] int32_t gbr_table_extra_parse(gbr_table_extra_t* extra, const char* text);
