#include "engine/gerber_format/gbr_fields.h"

#include "engine/base/strings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using compare_t = int (*)(const char*, const char*);

int32_t name_index(const char* text, const char* const* names, int32_t base, int32_t* out,
                   compare_t compare) {
    if (!text || !names || !out)
        return 0;
    for (int32_t i = 0; names[i]; ++i) {
        if (compare(text, names[i]) == 0) {
            *out = base + i;
            return 1;
        }
    }
    return 0;
}

} // namespace

std::vector<std::string> gbr_split_items(const char* text, char separator) {
    std::vector<std::string> items;
    if (!text || !*text)
        return items;
    for (const char* p = text;;) {
        const char* end = std::strchr(p, separator);
        if (!end) {
            items.emplace_back(p);
            return items;
        }
        items.emplace_back(p, end);
        p = end + 1;
    }
}

int32_t gbr_parse_int(const char* text, int32_t* out) {
    if (!text || !out)
        return 0;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return 0;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end)
        return 0;
    *out = static_cast<int32_t>(value);
    return 1;
}

int32_t gbr_name_index_nocase(const char* text, const char* const* names, int32_t base,
                              int32_t* out) {
    return name_index(text, names, base, out, str_icmp);
}

int32_t gbr_name_index_exact(const char* text, const char* const* names, int32_t base,
                             int32_t* out) {
    return name_index(text, names, base, out, std::strcmp);
}
