#include "engine/layers/gap_text.h"

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/element/apt_record.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

int32_t gap_read_line(char* line, FILE* file) {
    const int32_t st = file_read_line(line, GAP_LINE_SIZE, file);
    if (st == 0) {
        const size_t n = std::strlen(line);
        if (n > 0 && line[n - 1] == '\r')
            line[n - 1] = '\0';
    }
    return st;
}

bool gap_leading_int(const char* text, int32_t* out) {
    *out = 0;
    if (!text)
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return false;
    *out = static_cast<int32_t>(value);
    return true;
}

bool gap_leading_real(const char* text, double* out) {
    *out = 0.0;
    if (!text)
        return false;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

int32_t gap_shape_type(const char* word) {
    struct Keyword {
        const char* text;
        int32_t type;
    };
    static constexpr Keyword kKeywords[] = {
        {"round", APT_ROUND},     {"square", APT_SQUARE},   {"rectangle", APT_RECTANGLE},
        {"oblong", APT_OBLONG},   {"octagon", APT_OCTAGON}, {"target", APT_TARGET},
        {"thermal", APT_THERMAL}, {"donut", APT_DONUT},
    };
    for (const Keyword& k : kKeywords)
        if (word && str_iprefix_cmp(word, k.text) == 0)
            return k.type;
    return APT_NONE;
}
