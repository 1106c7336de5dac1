#include "engine/base/format_check.h"

#include <cstring>

namespace {

// Widths and precisions beyond these are no message layout but a way to make the C library
// allocate or pad gigabytes.
constexpr int kMaxWidth = 255;
constexpr int kMaxPrecision = 64;

// Reads a decimal field of at most `limit`; false when it is larger.
bool bounded_number(const char*& p, int limit) {
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        if (value > limit)
            return false;
    }
    return true;
}

// The length modifiers in the order the C library reads them: hh, h, l, ll, L, q, j, z, t.
// Returns 0 for none or h/hh (an int is passed), 1 for l, 2 for ll, L and q, 3 for j, z and t.
int length_modifier(const char*& p) {
    if (p[0] == 'h')
        return p += p[1] == 'h' ? 2 : 1, 0;
    if (p[0] == 'l')
        return p[1] == 'l' ? (p += 2, 2) : (p += 1, 1);
    if (p[0] == 'L' || p[0] == 'q')
        return ++p, 2;
    if (p[0] == 'j' || p[0] == 'z' || p[0] == 't')
        return ++p, 3;
    return 0;
}

} // namespace

// A conversion is taken exactly as the C library reads it: flags, then a width, then a dot
// and a precision, then one length modifier, then the conversion letter. Anything else, such
// as a flag after the width, would make the library take the conversion as unknown and skip
// an argument, so every later argument would land on the wrong conversion.
int32_t fmt_matches(const char* format, const char* signature) {
    if (!format || !signature)
        return 0;
    const char* expected = signature;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        if (*++p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        if (!bounded_number(p, kMaxWidth))
            return 0;
        if (*p == '.' && !bounded_number(++p, kMaxPrecision))
            return 0;
        const int longs = length_modifier(p);
        const char wanted = *expected++;
        if (!*p || !wanted)
            return 0;
        const bool integer = std::strchr("diouxXc", *p) != nullptr;
        const bool fits = (wanted == 'i' && integer && longs == 0) ||
                          (wanted == 'l' && integer && longs > 0) ||
                          (wanted == 'f' && std::strchr("eEfFgGaA", *p) && longs <= 1) ||
                          (wanted == 's' && *p == 's' && longs == 0);
        if (!fits)
            return 0;
    }
    return 1;
}
