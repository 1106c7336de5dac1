#include "engine/base/strings.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"

#include <cstdlib>
#include <cstring>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Copies n bytes of s behind the first `at` bytes of d, cut to the size; ST_RANGE when cut.
int32_t put_at(char* d, size_t size, size_t at, const char* s, size_t n) {
    if (size == 0)
        return err_raise(ST_RANGE);
    if (at >= size)
        at = size - 1;
    const size_t room = size - 1 - at;
    const size_t taken = n < room ? n : room;
    std::memmove(d + at, s, taken);
    d[at + taken] = '\0';
    return taken < n ? err_raise(ST_RANGE) : ST_OK;
}

size_t bounded_length(const char* s, size_t n) {
    const void* end = std::memchr(s, '\0', n);
    return end ? static_cast<size_t>(static_cast<const char*>(end) - s) : n;
}

// Null order first; 2 means both are texts and the caller compares them.
int null_order(const char* a, const char* b) {
    if (!a && !b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    return 2;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

int32_t str_length(const char* s) {
    return s ? static_cast<int32_t>(std::strlen(s)) : 0;
}

const char* str_nonnull(const char* s) {
    return s ? s : "";
}

int32_t str_copy(char* d, size_t size, const char* s) {
    if (!d)
        return err_raise(ST_NO_DEST);
    return put_at(d, size, 0, str_nonnull(s), s ? std::strlen(s) : 0);
}

int32_t str_ncopy(char* d, size_t size, const char* s, size_t n) {
    if (!d)
        return err_raise(ST_NO_DEST);
    if (d == s)
        return ST_OK;
    if (!s || n == 0)
        return put_at(d, size, 0, "", 0);
    return put_at(d, size, 0, s, bounded_length(s, n));
}

int32_t str_copy_span(char* d, size_t size, const char* s, const char* end) {
    if (!d)
        return err_raise(ST_NO_DEST);
    if (!s)
        return put_at(d, size, 0, "", 0);
    if (!end)
        return put_at(d, size, 0, s, std::strlen(s));
    if (end < s)
        return err_raise(ST_BAD_ARG);
    return put_at(d, size, 0, s, static_cast<size_t>(end - s));
}

int32_t str_cat(char* d, size_t size, const char* s) {
    if (!d)
        return err_raise(ST_NO_DEST);
    if (!s)
        return ST_OK;
    return put_at(d, size, bounded_length(d, size), s, std::strlen(s));
}

int32_t str_ncat(char* d, size_t size, const char* s, size_t n) {
    if (!d)
        return err_raise(ST_NO_DEST);
    if (!s)
        return ST_OK;
    return put_at(d, size, bounded_length(d, size), s, bounded_length(s, n));
}

char* str_ndup(const char* s, size_t n) {
    if (!s || !*s)
        return nullptr;
    const size_t length = bounded_length(s, n);
    auto* copy = static_cast<char*>(mem_realloc(nullptr, static_cast<int32_t>(length + 1)));
    if (!copy)
        return nullptr;
    std::memcpy(copy, s, length);
    copy[length] = '\0';
    return copy;
}

char* str_dup(const char* s) {
    return s ? str_ndup(s, std::strlen(s)) : nullptr;
}

char* str_append_dup(char* heap_text, const char* s) {
    if (!heap_text)
        return str_dup(s);
    const size_t old_length = std::strlen(heap_text);
    const size_t added = s ? std::strlen(s) : 0;
    auto* grown =
        static_cast<char*>(mem_realloc(heap_text, static_cast<int32_t>(old_length + added + 1)));
    if (!grown)
        return nullptr;
    std::memcpy(grown + old_length, str_nonnull(s), added + 1);
    return grown;
}

const char* str_chr(const char* s, int c) {
    return s ? std::strchr(s, c) : nullptr;
}
const char* str_rchr(const char* s, int c) {
    return s ? std::strrchr(s, c) : nullptr;
}
const char* str_str(const char* s, const char* t) {
    return s && t ? std::strstr(s, t) : nullptr;
}

const char* str_rstr(const char* s, const char* t) {
    if (!s || !t)
        return nullptr;
    const char* last = nullptr;
    for (const char* p = std::strstr(s, t); p; p = *p ? std::strstr(p + 1, t) : nullptr)
        last = p;
    return last;
}

const char* str_istr(const char* s, const char* t) {
    if (!s || !t)
        return nullptr;
    for (const char* p = s;; ++p) {
        if (str_iprefix_cmp(p, t) == 0)
            return p;
        if (!*p)
            return nullptr;
    }
}

const char* str_last(const char* s) {
    if (!s)
        return nullptr;
    const size_t length = std::strlen(s);
    return length ? s + length - 1 : s;
}

int32_t str_upper(char* d) {
    if (!d)
        return err_raise(ST_BAD_ARG);
    for (; *d; ++d)
        *d = static_cast<char>(chr_upper(*d));
    return ST_OK;
}

int32_t str_lower(char* d) {
    if (!d)
        return err_raise(ST_BAD_ARG);
    for (; *d; ++d)
        *d = static_cast<char>(chr_lower(*d));
    return ST_OK;
}

int chr_upper(int c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
int chr_lower(int c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

void str_reverse(char* d) {
    if (!d)
        return;
    for (size_t i = 0, j = std::strlen(d); i + 1 < j; ++i, --j) {
        const char c = d[i];
        d[i] = d[j - 1];
        d[j - 1] = c;
    }
}

const char* str_skip_blanks(const char* s) {
    while (s && is_blank(*s))
        ++s;
    return s;
}

int str_cmp(const char* a, const char* b) {
    const int order = null_order(a, b);
    return order != 2 ? order : sign(std::strcmp(a, b));
}

int str_ncmp(const char* a, const char* b, size_t n) {
    const int order = null_order(a, b);
    if (order != 2)
        return order;
    return n == 0 ? 1 : sign(std::strncmp(a, b, n));
}

int str_prefix_cmp(const char* s, const char* prefix) {
    if (!prefix || !*prefix)
        return 1;
    return str_ncmp(s, prefix, std::strlen(prefix));
}

int str_incmp(const char* a, const char* b, size_t n) {
    if (n == 0)
        return 0;
    const int order = null_order(a, b);
    if (order != 2)
        return order;
    for (size_t i = 0; i < n; ++i) {
        if (!a[i] && !b[i])
            return 0;
        if (!a[i])
            return -1;
        if (!b[i])
            return 1;
        // Bytes compare as signed values, so 0x80 to 0xFF sort before every ASCII byte.
        const auto x = static_cast<signed char>(chr_upper(static_cast<signed char>(a[i])));
        const auto y = static_cast<signed char>(chr_upper(static_cast<signed char>(b[i])));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int str_icmp(const char* a, const char* b) {
    return str_incmp(a, b, SIZE_MAX);
}

int str_iprefix_cmp(const char* s, const char* prefix) {
    if (!prefix || !*prefix)
        return 0;
    return str_incmp(s, prefix, std::strlen(prefix));
}

size_t str_num_suffix(const char* s, int64_t* number) {
    const size_t length = s ? std::strlen(s) : 0;
    size_t stem = length;
    while (stem > 0 && s[stem - 1] >= '0' && s[stem - 1] <= '9')
        --stem;
    int64_t value = 0;
    for (size_t i = stem; i < length; ++i)
        value = value < INT64_MAX / 10 ? value * 10 + (s[i] - '0') : INT64_MAX;
    if (number)
        *number = value;
    return stem;
}

int str_num_cmp(const char* a, const char* b) {
    int64_t x = 0;
    int64_t y = 0;
    const size_t stem_a = str_num_suffix(a, &x);
    const size_t stem_b = str_num_suffix(b, &y);
    if (!a || !b || stem_a != stem_b || std::memcmp(a, b, stem_a) != 0)
        return str_cmp(a, b);
    return (x > y) - (x < y);
}

int32_t str_split_num(const char* s, char* stem, size_t stem_size, int32_t* number) {
    if (!s || !stem || !number)
        return err_raise(ST_BAD_ARG);
    int64_t value = 0;
    size_t stem_length = str_num_suffix(s, &value);
    *number = 0;
    if (stem_length == std::strlen(s))
        return str_copy(stem, stem_size, s);
    const bool negative = stem_length > 0 && s[stem_length - 1] == '-';
    if (negative)
        --stem_length;
    *number = static_cast<int32_t>(negative ? -value : value);
    return put_at(stem, stem_size, 0, s, stem_length);
}

void str_rtrim(char* s) {
    if (!s)
        return;
    size_t length = std::strlen(s);
    while (length > 0 && is_blank(s[length - 1]))
        --length;
    s[length] = '\0';
}

void str_ltrim(char* s) {
    if (!s)
        return;
    const char* start = str_skip_blanks(s);
    if (start != s)
        std::memmove(s, start, std::strlen(start) + 1);
}

void str_squeeze(char* s) {
    if (!s)
        return;
    char* out = s;
    bool in_blanks = false;
    for (const char* p = s; *p; ++p) {
        const auto c = static_cast<signed char>(*p);
        if (is_blank(*p)) {
            in_blanks = true;
            continue;
        }
        if (c < 0x20)
            continue; // control bytes, and 0x80 to 0xFF taken as signed
        if (in_blanks)
            *out++ = ' ';
        in_blanks = false;
        *out++ = *p;
    }
    if (in_blanks)
        *out++ = ' ';
    *out = '\0';
    str_ltrim(s);
    str_rtrim(s);
}

void str_remove_blanks(char* s) {
    if (!s)
        return;
    char* out = s;
    for (const char* p = s; *p; ++p)
        if (!is_blank(*p))
            *out++ = *p;
    *out = '\0';
}

void str_trim_zeros(char* s) {
    if (!s)
        return;
    const size_t length = std::strlen(s);
    if (length < 2)
        return;
    size_t point = length - 1;
    while (point > 0 && s[point - 1] != '.')
        --point;
    if (point == 0)
        return; // no point before the last character
    size_t end = length;
    while (end > point + 1 && s[end - 1] == '0')
        --end;
    s[end] = '\0';
    str_rtrim(s);
}

namespace {

// After trimming: a text of more than two characters ending in ".0" loses `drop` of them.
void drop_point_zero(char* s, size_t drop) {
    str_trim_zeros(s);
    if (!s)
        return;
    const size_t length = std::strlen(s);
    if (length > 2 && s[length - 2] == '.' && s[length - 1] == '0')
        s[length - drop] = '\0';
}

} // namespace

void str_trim_zeros_int(char* s) {
    drop_point_zero(s, 2);
}
void str_trim_zeros_point(char* s) {
    drop_point_zero(s, 1);
}

int32_t str_expand_tabs_to(char* d, size_t n, const char* s) {
    if (!d || n == 0)
        return 1;
    size_t column = 0;
    for (const char* p = str_nonnull(s); *p; ++p) {
        const size_t width = *p == '\t' ? 8 - column % 8 : 1;
        if (column + width >= n)
            return 1;
        std::memset(d + column, *p == '\t' ? ' ' : *p, width);
        column += width;
    }
    d[column] = '\0';
    return 0;
}

int32_t str_expand_tabs(char* d, size_t n) {
    if (!d || !*d)
        return 0;
    auto* buffer = static_cast<char*>(mem_realloc(nullptr, static_cast<int32_t>(n)));
    if (!buffer)
        return err_raise(ST_NO_MEMORY);
    const int32_t result = str_expand_tabs_to(buffer, n, d);
    if (result == 0) {
        str_rtrim(buffer);
        std::memcpy(d, buffer, std::strlen(buffer) + 1);
    }
    mem_release(buffer);
    return result;
}

int32_t str_cat_sep(char* d, size_t size, const char* sep, const char* s) {
    if (!d || size == 0)
        return 1;
    const size_t length = bounded_length(d, size);
    const size_t sep_length = length > 0 ? static_cast<size_t>(str_length(sep)) : 0;
    if (length + sep_length + static_cast<size_t>(str_length(s)) >= size)
        return 1;
    if (sep_length)
        std::memcpy(d + length, sep, sep_length);
    std::memcpy(d + length + sep_length, str_nonnull(s), static_cast<size_t>(str_length(s)) + 1);
    return 0;
}

void str_cut_at(char* s, const char* t) {
    if (!s || !t || !*t)
        return;
    if (char* at = std::strstr(s, t))
        *at = '\0';
}

int32_t str_count(const char* s, const char* t) {
    if (!s || !t || !*t)
        return 0;
    int32_t count = 0;
    const size_t step = std::strlen(t);
    for (const char* p = std::strstr(s, t); p; p = std::strstr(p + step, t))
        ++count;
    return count;
}

uint32_t u32_swap(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

int int_cmp(const void* a, const void* b) {
    const int32_t x = *static_cast<const int32_t*>(a);
    const int32_t y = *static_cast<const int32_t*>(b);
    return (x > y) - (x < y);
}
