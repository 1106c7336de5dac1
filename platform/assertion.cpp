#include "platform/assertion.h"

#include "platform/user_services.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

void assertion_failed(const char* expression, const char* file, int line) {
    const std::string text = std::string("Assertion failed: ") + expression + ", file " + file +
                             ", line " + std::to_string(line);
    // stderr first: the user service may itself be what is broken, and a failure inside it
    // must not come back here.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    static bool reporting = false;
    if (!reporting) {
        reporting = true;
        user_services().show_message(text, "Assertion", MessageStyle::Error);
    }
    std::abort();
}

} // namespace platform
