#include "engine/base/number_text.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/system.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

char scratch_ring[TXT_SCRATCH_COUNT][TXT_SCRATCH_SIZE];
int32_t scratch_index = 0;

constexpr size_t filter_list_size = 2048;
char filter_list[filter_list_size];
size_t filter_list_length = 0;
bool filter_list_started = false;

template <typename... Args> char* scratch_printf(const char* format, Args... args) {
    char* text = txt_scratch();
    std::snprintf(text, TXT_SCRATCH_SIZE, format, args...);
    return text;
}

const char* fixed_trimmed(double value, int32_t digits, void (*trim)(char*)) {
    char* text = scratch_printf("%.*f", digits, value);
    trim(text);
    return text;
}

// The short rule of txt_real for -2000 <= x <= 2000.
const char* real_short(double x) {
    const bool negative = x < -1e-10;
    if (negative)
        x = -x;
    const auto n = static_cast<int32_t>(x * 1000000.0 + 0.5);
    const int32_t whole = n / 1000000;
    int32_t frac = n % 1000000;
    int32_t digits = 1;
    if (frac != 0) {
        for (int32_t divisor = 100000; divisor > 1; divisor /= 10, ++digits) {
            if (frac % divisor == 0) {
                frac /= divisor;
                break;
            }
        }
    }
    return scratch_printf(negative ? "-%d.%0*d" : "%d.%0*d", whole, digits, frac);
}

// Shared shape check of the number tests: blanks ignored, at most one leading sign, digits and
// at most `max_points` points; `need_point` asks for exactly one.
int32_t number_shape(const char* text, int32_t max_points, bool need_point) {
    if (!text)
        return 0;
    int32_t digits = 0;
    int32_t points = 0;
    bool sign_allowed = true;
    for (const char* p = text; *p; ++p) {
        if (*p == ' ' || *p == '\t')
            continue;
        if ((*p == '+' || *p == '-') && sign_allowed) {
            sign_allowed = false;
            continue;
        }
        sign_allowed = false;
        if (*p >= '0' && *p <= '9')
            ++digits;
        else if (*p == '.' && points < max_points)
            ++points;
        else
            return 0;
    }
    if (need_point && points != 1)
        return 0;
    return digits > 0 ? 1 : 0;
}

} // namespace

char* txt_scratch() {
    char* text = scratch_ring[scratch_index];
    scratch_index = (scratch_index + 1) % TXT_SCRATCH_COUNT;
    text[0] = '\0';
    return text;
}

const char* txt_int(int32_t value) {
    return scratch_printf("%d", value);
}

const char* txt_real(double value) {
    if (value > 2000.0 || value < -2000.0 || std::isnan(value))
        return fixed_trimmed(value, 6, str_trim_zeros);
    return real_short(value);
}

const char* txt_real_record(double value) {
    // The rounding of real_short: below half a millionth the value is written as zero.
    return txt_real(std::fabs(value) * 1000000.0 + 0.5 < 1.0 ? 0.0 : value);
}

const char* txt_real12(double value) {
    return fixed_trimmed(value, 12, str_trim_zeros);
}
const char* txt_real6_int(double value) {
    return fixed_trimmed(value, 6, str_trim_zeros_int);
}
const char* txt_real6_point(double value) {
    return fixed_trimmed(value, 6, str_trim_zeros_point);
}
const char* txt_real_prec_point(double value, int32_t digits) {
    return fixed_trimmed(value, digits < 0 ? 0 : (digits > 40 ? 40 : digits), str_trim_zeros_point);
}

const char* txt_split_number(const char* text, std::string* prefix, std::string* number) {
    if (prefix)
        prefix->clear();
    if (number)
        number->clear();
    if (!text || !*text)
        return nullptr;
    bool started = false;
    bool point_seen = false;
    const char* p = text;
    for (; *p; ++p) {
        if (txt_is_number_char(static_cast<unsigned char>(*p))) {
            const bool sign = *p == '+' || *p == '-';
            if ((sign && started) || (*p == '.' && point_seen))
                break;
            point_seen = point_seen || *p == '.';
            started = true;
            if (number)
                number->push_back(*p);
        } else if (started) {
            break;
        } else if (prefix) {
            prefix->push_back(*p);
        }
    }
    return p;
}

int32_t txt_is_number_char(int32_t c) {
    return txt_is_digit(c) || c == '+' || c == '-' || c == '.' ? 1 : 0;
}

int32_t txt_is_digit(int32_t c) {
    return c >= '0' && c <= '9' ? 1 : 0;
}

int32_t txt_is_int(const char* text) {
    return number_shape(text, 0, false);
}

int32_t txt_is_real_with_point(const char* text) {
    return number_shape(text, 1, true);
}

int32_t txt_is_number(const char* text) {
    return number_shape(text, 1, false);
}

int32_t txt_atoi(const char* text) {
    return text ? std::atoi(text) : 0;
}
double txt_atof(const char* text) {
    return text ? std::atof(text) : 0.0;
}

int32_t txt_int_ranges(const int32_t* values, int32_t count, int32_t size, char* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    if (size > 0)
        out[0] = '\0';
    if (count <= 0 || !values)
        return ST_OK;
    auto* sorted =
        static_cast<int32_t*>(mem_realloc(nullptr, static_cast<int32_t>(sizeof(int32_t)) * count));
    if (!sorted)
        return err_raise(ST_NO_MEMORY);
    std::memcpy(sorted, values, sizeof(int32_t) * static_cast<size_t>(count));
    sys_sort(sorted, count, sizeof(int32_t), int_cmp);
    int32_t status = ST_OK;
    size_t length = 0;
    for (int32_t i = 0; i < count;) {
        int32_t j = i;
        while (j + 1 < count && sorted[j + 1] - sorted[j] <= 1 && sorted[j + 1] >= sorted[j])
            ++j;
        char piece[40];
        const char* comma = i > 0 ? "," : "";
        if (sorted[j] == sorted[i])
            std::snprintf(piece, sizeof piece, "%s%d", comma, sorted[i]);
        else
            std::snprintf(piece, sizeof piece, "%s%d-%d", comma, sorted[i], sorted[j]);
        const size_t piece_length = std::strlen(piece);
        if (size <= 0 || length + piece_length >= static_cast<size_t>(size)) {
            status = err_raise(ST_RANGE);
            break;
        }
        std::memcpy(out + length, piece, piece_length + 1);
        length += piece_length;
        i = j + 1;
    }
    mem_release(sorted);
    return status;
}

const char* txt_file_filter(const char* description, const char* extension) {
    const char* d = str_nonnull(description);
    const char* e = str_nonnull(extension);
    if (*e && *e != '.')
        return scratch_printf("%s (%s*)|%s*|All files (*.*)|*.*||", d, e, e);
    return scratch_printf("%s (*%s)|*%s|All files (*.*)|*.*||", d, e, e);
}

void txt_filter_list_begin() {
    filter_list_length = 0;
    filter_list_started = false;
}

int32_t txt_filter_list_add(const char* description, const char* extension) {
    char pair[2][filter_list_size];
    if (extension && *extension) {
        std::snprintf(pair[0], sizeof pair[0], "%s (*%s)", str_nonnull(description), extension);
        std::snprintf(pair[1], sizeof pair[1], "*%s", extension);
    } else {
        std::snprintf(pair[0], sizeof pair[0], "%s", str_nonnull(description));
        std::snprintf(pair[1], sizeof pair[1], "*.*");
    }
    const size_t needed = std::strlen(pair[0]) + std::strlen(pair[1]) + 2;
    // The whole list has to keep room for its two closing NULs.
    if (std::strlen(pair[0]) + std::strlen(pair[1]) + 3 > filter_list_size ||
        filter_list_length + needed + 2 > filter_list_size)
        return err_raise(ST_RANGE);
    if (!filter_list_started) {
        std::memset(filter_list, 0, sizeof filter_list);
        filter_list_started = true;
    }
    for (const char* text : pair) {
        if (filter_list_length > 0)
            filter_list[filter_list_length++] = '\0';
        const size_t length = std::strlen(text);
        std::memcpy(filter_list + filter_list_length, text, length);
        filter_list_length += length;
    }
    return ST_OK;
}

const char* txt_filter_list_end() {
    if (!filter_list_started) {
        std::memset(filter_list, 0, sizeof filter_list);
        filter_list_started = true;
    }
    filter_list[filter_list_length] = '\0';
    filter_list[filter_list_length + 1] = '\0';
    return filter_list;
}

void txt_int_to_bytes(int32_t value, unsigned char bytes[4]) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t txt_int_from_bytes(const unsigned char bytes[4]) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return static_cast<int32_t>(u);
}

void sys_trace_point(const char*) {}

bool txt_fixed(char* out, size_t size, double value, int32_t decimals) {
    return txt_fixed_length(out, size, value, decimals) != 0;
}

size_t txt_fixed_length(char* out, size_t size, double value, int32_t decimals) {
    if (!out || size == 0)
        return 0;
    const auto [end, ec] =
        std::to_chars(out, out + size - 1, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return 0;
    *end = 0;
    return static_cast<size_t>(end - out);
}
