#pragma once

// Whether this build runs under an address sanitizer (GCC says so by a macro, Clang by a
// feature). The sanitizer puts its own allocator in the C library's place and checks only the
// blocks that allocator handed out, so code that reads the C library's block headers or
// serves blocks of its own steps aside when it is on.

namespace platform {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitized = true;
#else
inline constexpr bool kAddressSanitized = false;
#endif
#else
inline constexpr bool kAddressSanitized = false;
#endif

} // namespace platform
