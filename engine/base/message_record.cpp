#include "engine/base/message_record.h"

#include "engine/base/dates.h"
#include "engine/base/dict.h"
#include "engine/base/files.h"
#include "engine/base/format_check.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <cstring>
#include <string>

namespace {

code_ranges_t ranges_a{1000, 4999, 5000, 9000};
code_ranges_t ranges_b{10000, 49999, 50000, 90000};

bool within(int32_t code, int32_t low, int32_t high) {
    return code >= low && code <= high;
}

std::string make_line(const msgrec_t* record, int32_t code, const char* text) {
    char line[1024];
    if (!record->format) {
        std::snprintf(line, sizeof line, "%%%%(%d)-%s", code, text);
        return line;
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    const char* format = record->format;
    line[0] = '\0';
    switch (fmt_count_args(format)) {
    case 0:
    case 1:
        if (fmt_matches(format, "i"))
            std::snprintf(line, sizeof line, format, code);
        break;
    case 2:
        if (fmt_matches(format, "is"))
            std::snprintf(line, sizeof line, format, code, text);
        break;
    case 3:
        if (fmt_matches(format, "sis"))
            std::snprintf(line, sizeof line, format, code_kind_word(code), code, text);
        break;
    default:
        break;
    }
#pragma GCC diagnostic pop
    return line;
}

} // namespace

void msgrec_init(msgrec_t* record) {
    if (!record)
        return;
    *record = msgrec_t{};
    record->once = 1;
}

void msgrec_free(msgrec_t* record) {
    if (record)
        dict_free(&record->seen);
}

int32_t msgrec_report(msgrec_t* record, int32_t code, const char* text) {
    const char* message = str_nonnull(text);
    const int32_t kind = code_kind(code);
    if (!record)
        return kind;
    const std::string line = make_line(record, code, message);
    if (record->once && dict_add(&record->seen, line.c_str()) == 1)
        return kind;
    if (record->handler)
        record->handler(code, message);
    else
        // a log that cannot be written does not stop the report
        (void)msgrec_write(record, line.c_str());
    if (kind == CODE_ERROR)
        ++record->errors;
    else if (kind == CODE_WARNING)
        ++record->warnings;
    return kind;
}

int32_t msgrec_write(const msgrec_t* record, const char* line) {
    if (!record || !line)
        return err_raise(ST_BAD_ARG);
    return record->log ? file_write_line(line, record->log) : ST_OK;
}

int32_t fmt_count_args(const char* format) {
    int32_t count = 0;
    for (const char* p = str_nonnull(format); *p; ++p) {
        if (*p != '%')
            continue;
        if (p[1] == '%')
            ++p;
        else
            ++count;
    }
    return count;
}

int32_t code_kind(int32_t code) {
    if (within(code, ranges_a.warning_low, ranges_a.warning_high) ||
        within(code, ranges_b.warning_low, ranges_b.warning_high))
        return CODE_WARNING;
    if (within(code, ranges_a.error_low, ranges_a.error_high) ||
        within(code, ranges_b.error_low, ranges_b.error_high))
        return CODE_ERROR;
    return CODE_NORMAL;
}

const char* code_kind_word(int32_t code) {
    switch (code_kind(code)) {
    case CODE_ERROR:
        return "error";
    case CODE_WARNING:
        return "warning";
    default:
        return "normal";
    }
}

void code_ranges_set_a(int32_t error_low, int32_t error_high, int32_t warning_low,
                       int32_t warning_high) {
    ranges_a = {error_low, error_high, warning_low, warning_high};
}

void code_ranges_set_b(int32_t error_low, int32_t error_high, int32_t warning_low,
                       int32_t warning_high) {
    ranges_b = {error_low, error_high, warning_low, warning_high};
}

void code_ranges_get_a(code_ranges_t* out) {
    if (out)
        *out = ranges_a;
}

void code_ranges_get_b(code_ranges_t* out) {
    if (out)
        *out = ranges_b;
}

void runlog_header(std::FILE* file, const char* path) {
    if (!file)
        return;
    std::string time;
    date_text_log(&time);
    std::fprintf(file, "File: %.249s\n", str_nonnull(path));
    std::fprintf(file, "Time: %.249s\n", time.c_str());
    std::fprintf(file, "%s\n", std::string(43, '=').c_str());
}
