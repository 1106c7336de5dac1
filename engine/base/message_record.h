#pragma once

// The message record and the run log: a code and a text become a log line, the codes are
// classed as errors, warnings or normal messages by configurable ranges, errors and warnings
// are counted, and each distinct line can be printed only once.

#include <cstdint>
#include <cstdio>

struct dict_node_t;

enum : int32_t { CODE_NORMAL = 0, CODE_ERROR = 0x1000, CODE_WARNING = 0x4000 };

using msgrec_handler_t = void (*)(int32_t code, const char* text);

struct msgrec_t {
    std::FILE* log;
    char* format; // the line format, or null for "%%(code)-text"
    int32_t errors;
    int32_t warnings;
    int32_t once; // 1: every distinct line only once
    dict_node_t* seen;
    msgrec_handler_t handler;
};

// Error and warning ranges of one pair, bounds included.
struct code_ranges_t {
    int32_t error_low;
    int32_t error_high;
    int32_t warning_low;
    int32_t warning_high;
};

void msgrec_init(msgrec_t* record);
void msgrec_free(msgrec_t* record);
// Formats, filters, hands on and counts one message; returns the code's class.
int32_t msgrec_report(msgrec_t* record, int32_t code, const char* text);
[[nodiscard]] int32_t msgrec_write(const msgrec_t* record, const char* line);

int32_t fmt_count_args(const char* format);
int32_t code_kind(int32_t code);
const char* code_kind_word(int32_t code);
void code_ranges_set_a(int32_t error_low, int32_t error_high, int32_t warning_low,
                       int32_t warning_high);
void code_ranges_set_b(int32_t error_low, int32_t error_high, int32_t warning_low,
                       int32_t warning_high);
void code_ranges_get_a(code_ranges_t* out);
void code_ranges_get_b(code_ranges_t* out);

// "File: <path>", "Time: <now>" and a rule of 43 '='.
void runlog_header(std::FILE* file, const char* path);
