#pragma once

// The library's own assertion. It reports programming errors, never bad data, and stays active
// in every build: a failed check tells the user the expression, the source file and the line,
// then ends the program.

namespace platform {

[[noreturn]] void assertion_failed(const char* expression, const char* file, int line);

} // namespace platform

#define QX_ASSERT(expression)                                                                      \
    ((expression) ? static_cast<void>(0)                                                           \
                  : ::platform::assertion_failed(#expression, __FILE__, __LINE__))
