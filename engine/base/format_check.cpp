#include "engine/base/format_check.h"

#include <cstring>

int32_t fmt_matches(const char* format, const char* signature) {
    if (!format || !signature)
        return 0;
    const char* expected = signature;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        if (*++p == '%')
            continue;
        while (*p && std::strchr("-+ #0123456789.", *p))
            ++p;
        int longs = 0;
        while (*p && std::strchr("hlLqjzt", *p))
            longs += *p == 'L' || *p == 'q' ? 2 : *p != 'h', ++p; // long double counts twice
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
