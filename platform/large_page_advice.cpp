#include "platform/large_page_advice.h"

#include <cstdio>
#include <string_view>

namespace platform::page_advice {

bool system_allows_large_pages() {
    static const bool allowed = [] {
        std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
        if (!f)
            return false;
        char text[128] = {};
        const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        const std::string_view setting(text, n);
        return setting.find("[always]") != std::string_view::npos ||
               setting.find("[madvise]") != std::string_view::npos;
    }();
    return allowed;
}

} // namespace platform::page_advice
